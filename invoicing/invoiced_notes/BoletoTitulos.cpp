// The bank-slip window's checks and its title query (BoletoTitulos.h).
#include "invoicing/invoiced_notes/BoletoTitulos.h"

#include <set>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"

namespace boletos_nota {

// Checks whether a slip print may go ahead, picks the bank whose layout is used and fills the
// query that feeds it. Nothing is kept between calls: the first three functions read just the
// request, the last writes just the query it is given. RecusaImpressao has to pass before
// BancoDoLayout is used, because only then does a selection without a typed bank hold a single
// bank.
std::vector<std::int64_t> NotasSelecionadas(const TPedidoImpressao& p) {
    std::vector<std::int64_t> v;
    for (const TLinhaBoleto& l : p.linhas)
        if (l.selecionada && (v.empty() || v.back() != l.notaSaida)) v.push_back(l.notaSaida);
    return v;
}

// The first selected row can speak for all of them once RecusaImpressao has ruled out a second
// bank. With no typed bank and no selected row the result is 0.
std::int64_t BancoDoLayout(const TPedidoImpressao& p) {
    if (p.bancoDigitado != 0) return p.bancoDigitado;
    for (const TLinhaBoleto& l : p.linhas)
        if (l.selecionada) return l.banco;
    return 0;
}

std::optional<TRecusa> RecusaImpressao(const TPedidoImpressao& p) {
    // Tested before the confirmation, since two untouched edits are both 0 and would pass as
    // equal.
    if (p.primeiro == 0) return TRecusa{Recusa::SemNumero, "Digite o número do primeiro boleto!"};
    if (p.primeiro != p.confirmacao)
        return TRecusa{Recusa::NaoConfere, "Número do boleto não confere! Digite novamente!"};
    // The bank number of these lines of business has 11 digits.
    if (p.frigSoap && (p.primeiro < 0 || p.primeiro > 99999999999))
        return TRecusa{Recusa::NumeroInvalido, "Número de Boleto inválido!"};
    if (NotasSelecionadas(p).empty())
        return TRecusa{Recusa::SemNota, "Selecione alguma Nota para poder imprimir o boleto!!!"};
    // With every bank, one form must fit every slip: the selected rows of one bank only.
    if (p.bancoDigitado == 0) {
        // The set folds repeated banks: rows of banks 5, 5 and 8 leave two entries and are
        // refused, 5 and 5 leave one and pass.
        std::set<std::int64_t> bancos;
        for (const TLinhaBoleto& l : p.linhas)
            if (l.selecionada) bancos.insert(l.banco);
        if (bancos.size() > 1) return TRecusa{Recusa::DoisBancos, "Selecione títulos de um único banco."};
    }
    return std::nullopt;
}

void PreparaTitulos(db::Query& q, const std::vector<std::string>& sqlBase, bool chave0, const std::string& clausula,
                    std::int64_t primeiro, std::int64_t banco, core::TDateTime dataBase) {
    q.Close();
    q.SQL().Clear();
    for (const std::string& linha : sqlBase) q.SQL().Add(linha);
    // Both branches begin with "and", so sqlBase must end inside its where clause. clausula is
    // read only when chave0 is false.
    if (chave0)
        q.SQL().Add("and nota_saida.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ");
    else
        q.SQL().Add("and nota_saida.sequencial_nota_saida in (" + clausula + ")");
    q.SQL().Add(" order by titulo_receber.numero_titulo ");
    q.ParamByName("numero_primeiro_boleto")->SetAsInteger(primeiro);
    q.ParamByName("banco")->SetAsInteger(banco);
    // A dataBase of 0 stands for no date and goes to the query as null, not as day zero.
    if (dataBase == 0)
        q.ParamByName("data_base")->Clear();
    else
        q.ParamByName("data_base")->SetAsDateTime(dataBase);
}

}  // namespace boletos_nota
