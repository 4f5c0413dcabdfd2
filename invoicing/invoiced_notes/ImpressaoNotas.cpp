// The print actions' steps without dialogs (ImpressaoNotas.h); statements in
// U_Nota_Faturada.sql.
#include "invoicing/invoiced_notes/ImpressaoNotas.h"

#include <cmath>

#include "invoicing/invoiced_notes/U_Nota_Faturada.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace notas_faturadas {

namespace sql = U_Nota_Faturada_sql;

// Splits the rows by how later statements will find them: FRIG and SOAP keys go to a list, the
// others to comma-separated text. Rows 10 (FRIG), 11 and 12 give chave0 {10} and clausulaIn
// "11,12". The electronic list is filled independently of that split.
TSelecaoNotas MontaSelecao(const std::vector<TLinhaNota>& linhas, const TAmbienteNFe& ambiente) {
    TSelecaoNotas s;
    for (const TLinhaNota& l : linhas) {
        // A cancelled row enters none of the lists and cannot set the flag either.
        if (l.Cancelada()) continue;
        if (l.frigSoap) s.chave0.push_back(l.sequencial);
        else s.clausulaIn += (s.clausulaIn.empty() ? "" : ",") + std::to_string(l.sequencial);
        // Environment 2 takes every remaining row; environment 1 takes only those with
        // geraDocSemValidade 0.
        if (ambiente.utilizaNfe == 1 &&
            (ambiente.tipoAmbiente == 2 || (ambiente.tipoAmbiente == 1 && l.geraDocSemValidade == 0)))
            s.nfe.push_back(l.sequencial);
        // One such row sets the flag for the whole selection. The row stays in its print list but
        // is absent from the electronic one.
        if (ambiente.utilizaNfe == 1 && ambiente.tipoAmbiente == 1 && l.geraDocSemValidade == 1)
            s.docSemValidade = true;
    }
    return s;
}

void GravaSelecao(const TSelecaoNotas& selecao) {
    // Clears even when chave0 is empty, so an earlier selection does not survive. The keys in
    // clausulaIn are not stored here.
    LimpaClausulaIn(0);
    for (std::int64_t k : selecao.chave0) InsereClausulaIn(0, Variant(k));
}

// Key 1 receives every row, key 0 only the FRIG and SOAP ones, and the returned text the rest.
// Unlike MontaSelecao it does not drop cancelled rows, so the caller decides what to pass.
std::string GravaSelecaoDuplicatas(const std::vector<TLinhaNota>& linhas) {
    LimpaClausulaIn(1);
    LimpaClausulaIn(0);
    std::string clausula;
    for (const TLinhaNota& l : linhas) {
        InsereClausulaIn(1, Variant(l.sequencial));
        if (l.frigSoap) InsereClausulaIn(0, Variant(l.sequencial));
        else clausula += (clausula.empty() ? "" : ",") + std::to_string(l.sequencial);
    }
    return clausula;
}

// An empty result means either that the row is not subject to the check or that both amounts
// agree.
std::optional<TDivergenciaValor> ConfereValor(const TLinhaNota& linha) {
    if (!linha.frigSoap || linha.codigoPais != "55" || linha.operacaoPedido == "B" || linha.existeTitulo == 0)
        return std::nullopt;
    auto valor = [&](const std::vector<std::string>& texto) {
        auto q = NovaQuery(texto);
        q->ParamByName("sequencial_pedido")->SetAsInteger(linha.pedido);
        q->Open();
        // A query without rows counts as a default amount, so a missing side is still compared
        // with the other.
        return q->IsEmpty() ? core::Currency() : q->FieldByName("VALOR_1")->AsCurrency();
    };
    TDivergenciaValor d{valor(sql::Q_ConferePedido), valor(sql::Q_ConfereTitulo)};
    // No tolerance is applied: any difference is reported.
    if (d.valorNota == d.valorTitulos) return std::nullopt;
    return d;
}

// First half of a message; it ends in a blank because TextoDivergencia2 continues the sentence.
std::string TextoDivergencia1(const TLinhaNota& linha, const TDivergenciaValor& d) {
    return "O Valor do Pedido " + std::to_string(linha.pedido) + " (R$ " +
           core::FormatFloat("###,###,##0.00", d.valorNota.ToDouble()) + ") não confere ";
}

// When travado is set the text closes as a statement; otherwise it ends as a question, so the
// dialog has to offer an answer.
std::string TextoDivergencia2(const TDivergenciaValor& d, bool travado) {
    return "com o valor do Título (R$ " + core::FormatFloat("###,###,##0.00", d.valorTitulos.ToDouble()) +
           (travado ? ")!" : ")! Deseja continuar?");
}

// Picks the statement by paper or electronic printing and, on paper, by the kind of company. The
// number is only read, not reserved, so ExisteNotaComNumero still has to check the one finally
// chosen.
std::int64_t NumeroSugerido(const TLinhaNota& atual, const TAmbienteNFe& ambiente, std::int64_t empresa) {
    std::unique_ptr<db::Query> q;
    if (ambiente.Papel() && atual.frigSoap) {
        // The category's series and species are bound, never written into the text.
        q = NovaQuery(sql::NumeroNotaSerie);
        q->ParamByName("serie")->SetAsString(atual.serieCategoria);
        q->ParamByName("especie")->SetAsString(atual.especieCategoria);
        q->ParamByName("codigo_empresa")->SetAsInteger(empresa);
    } else if (ambiente.Papel()) {
        q = NovaQuery(sql::NumeroNotaSequencia);
        q->ParamByName("empresa")->SetAsInteger(empresa);
    } else {
        q = NovaQuery(sql::NumeroNotaNFe);
        q->ParamByName("codigo_empresa")->SetAsInteger(empresa);
    }
    q->Open();
    if (q->IsEmpty()) return 0;
    db::Field* f = q->FieldByName("NOTA_SAIDA");
    // A row may exist with a null number, as an aggregate over no notes gives, so both cases
    // return 0 for no suggestion.
    return f->IsNull() ? 0 : f->AsInteger();
}

bool ExisteNotaComNumero(std::int64_t numero, std::int64_t empresa, const TLinhaNota& atual) {
    auto q = NovaQuery(sql::NotaComNumero);
    q->ParamByName("nota")->SetAsInteger(numero);
    q->ParamByName("codigo_empresa")->SetAsInteger(empresa);
    q->ParamByName("serie")->SetAsString(atual.serieCategoria);
    q->ParamByName("especie")->SetAsString(atual.especieCategoria);
    q->Open();
    return q->FieldByName("QUANTIDADE")->AsInteger() > 0;
}

std::optional<std::int64_t> LeNumero(const std::string& texto) {
    // The edit shows its decimals ("1235,00"): a whole number so written is that number;
    // a fraction names no form.
    std::int64_t n = 0;
    // An empty optional keeps unreadable text apart from a typed 0.
    if (core::TryStrToWhole(core::Trim(texto), n)) return n;
    return std::nullopt;
}

// Cuts the keys into rounds of at most 200, in their order: 450 notes give rounds of 200, 200 and
// 50, and no notes give no rounds.
std::vector<TRodadaNFe> RodadasNFe(const std::vector<std::int64_t>& notas) {
    std::vector<TRodadaNFe> rodadas;
    for (std::int64_t k : notas) {
        if (rodadas.empty() || rodadas.back().count == 200) rodadas.emplace_back();
        TRodadaNFe& r = rodadas.back();
        // The count is raised before it is used as the index, so the first key lands in slot 1,
        // slot 0 stays unused and a full round reaches slot 200.
        r.nronf[static_cast<std::size_t>(++r.count)] = k;
    }
    return rodadas;
}

namespace {

// The lookup alone is inside the try: a layout's own error or silent abort reaches the
// caller as it was raised.
template <entrypoints::Familia F>
bool Despacha(const char* coluna, TF_Nota_Faturada*& lista) {
    typename entrypoints::Assinatura<F>::Tipo* layout = nullptr;
    try {
        layout = entrypoints::DaConfiguracao<F>(coluna);
    } catch (const core::EAbort&) {
        // This handler must stay ahead of the general one, which would otherwise turn a silent
        // abort into a plain "no layout" result.
        throw;
    } catch (const core::Exception&) {
        // False means only that no layout could be looked up; the caller has to handle that case.
        return false;
    }
    layout(lista);
    return true;
}

}  // namespace

bool DespachaNotaSaida(TF_Nota_Faturada*& lista) {
    // The family fixes the layout's signature and the text names the setting it is read from, so
    // the two must be changed together.
    return Despacha<entrypoints::Familia::nota_saida>("imprime_nota_saida", lista);
}

bool DespachaDuplicata(TF_Nota_Faturada*& lista) {
    return Despacha<entrypoints::Familia::duplicata>("imprime_duplicata", lista);
}

}  // namespace notas_faturadas
