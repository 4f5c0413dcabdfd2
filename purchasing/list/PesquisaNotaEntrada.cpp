/*
 * Translates the search bar's field, operator and typed text into an SQL condition plus the value
 * to bind to it. MontaPesquisa validates and normalises the text, Condicao picks the pair of
 * conditions for the tab and field, and the operator decides which of the pair is used. The
 * outcome is one Pesquisa, which is empty, valid or invalid; nothing here touches a query or a
 * window.
 */
#include "purchasing/list/PesquisaNotaEntrada.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "purchasing/list/U_Nota_Entrada_Novo.sql.h"
#include "shell/GlobalSessao.h"

namespace compras {

namespace {

// Joins the lines of a statement with single spaces: "A", "B" gives "A B".
std::string Linha(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += (t.empty() ? "" : " ") + l;
    return t;
}

struct Variantes {
    const std::vector<std::string>& comparada;
    const std::vector<std::string>& padrao;
};

// [tab][field]: the compared and the pattern condition.
const Variantes& Condicao(Aba aba, Campo campo) {
    // Rows follow the order of Aba and columns that of Campo, since both enums are used as
    // indexes. MultiCte (2) with ChaveAcesso (1) gives the BuscaChaveMultiCte pair. A new tab or
    // field needs its entry at the same position.
    static const Variantes tabela[3][5] = {
        {{U_Nota_Entrada_Novo_sql::BuscaDocumentoNota, U_Nota_Entrada_Novo_sql::BuscaDocumentoNotaPadrao},
         {U_Nota_Entrada_Novo_sql::BuscaChaveNota, U_Nota_Entrada_Novo_sql::BuscaChaveNotaPadrao},
         {U_Nota_Entrada_Novo_sql::BuscaEmitenteNota, U_Nota_Entrada_Novo_sql::BuscaEmitenteNotaPadrao},
         {U_Nota_Entrada_Novo_sql::BuscaCnpjNota, U_Nota_Entrada_Novo_sql::BuscaCnpjNotaPadrao},
         {U_Nota_Entrada_Novo_sql::BuscaNomeNota, U_Nota_Entrada_Novo_sql::BuscaNomeNotaPadrao}},
        {{U_Nota_Entrada_Novo_sql::BuscaDocumentoXml, U_Nota_Entrada_Novo_sql::BuscaDocumentoXmlPadrao},
         {U_Nota_Entrada_Novo_sql::BuscaChaveXml, U_Nota_Entrada_Novo_sql::BuscaChaveXmlPadrao},
         {U_Nota_Entrada_Novo_sql::BuscaEmitenteXml, U_Nota_Entrada_Novo_sql::BuscaEmitenteXmlPadrao},
         {U_Nota_Entrada_Novo_sql::BuscaCnpjXml, U_Nota_Entrada_Novo_sql::BuscaCnpjXmlPadrao},
         {U_Nota_Entrada_Novo_sql::BuscaNomeXml, U_Nota_Entrada_Novo_sql::BuscaNomeXmlPadrao}},
        {{U_Nota_Entrada_Novo_sql::BuscaDocumentoMultiCte, U_Nota_Entrada_Novo_sql::BuscaDocumentoMultiCtePadrao},
         {U_Nota_Entrada_Novo_sql::BuscaChaveMultiCte, U_Nota_Entrada_Novo_sql::BuscaChaveMultiCtePadrao},
         {U_Nota_Entrada_Novo_sql::BuscaEmitenteMultiCte, U_Nota_Entrada_Novo_sql::BuscaEmitenteMultiCtePadrao},
         {U_Nota_Entrada_Novo_sql::BuscaCnpjMultiCte, U_Nota_Entrada_Novo_sql::BuscaCnpjMultiCtePadrao},
         {U_Nota_Entrada_Novo_sql::BuscaNomeMultiCte, U_Nota_Entrada_Novo_sql::BuscaNomeMultiCtePadrao}},
    };
    return tabela[static_cast<int>(aba)][static_cast<int>(campo)];
}

}  // namespace

const std::vector<std::string>& CaptionsCampo() {
    static const std::vector<std::string> c = {"Documento", "Chave de Acesso", "Código Emitente", "CPF/CNPJ Emitente",
                                               "Nome Emitente"};
    return c;
}

std::string SomenteDigitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

Pesquisa MontaPesquisa(Aba aba, Campo campo, Operador operador, const std::string& textoDigitado) {
    Pesquisa p;
    std::string v = core::Trim(textoDigitado);
    // Blank text leaves the default result, Vazia, which the caller treats as a search without a
    // condition.
    if (v.empty()) return p;
    const bool numero = campo == Campo::Documento || campo == Campo::CodigoEmitente;
    double n = 0;
    // Runs for pattern operators too, so a numeric field refuses letters even with Contendo. The
    // parsed n serves later for values with a fraction.
    if (numero && !core::TryStrToFloat(v, n)) {
        p.resultado = Pesquisa::Resultado::Invalida;
        p.mensagem = "Conteúdo digitado é inválido para pesquisar o campo \"" +
                     CaptionsCampo()[static_cast<int>(campo)] + "\".";
        return p;
    }
    // A key or CPF/CNPJ may be typed with its punctuation: "12.345-6" is searched as "123456".
    if (campo == Campo::ChaveAcesso || campo == Campo::CpfCnpjEmitente) v = SomenteDigitos(v);
    p.resultado = Pesquisa::Resultado::Valida;
    p.porChave = campo == Campo::ChaveAcesso;
    const Variantes& c = Condicao(aba, campo);
    // The three pattern operators leave the switch and use the padrao condition with a text value,
    // also for numeric fields: "123" with Contendo binds "%123%".
    switch (operador) {
        case Operador::Contendo: p.valorTexto = "%" + v + "%"; break;
        case Operador::Iniciado: p.valorTexto = v + "%"; break;
        case Operador::Finalizado: p.valorTexto = "%" + v; break;
        default: {
            // Indexed by Operador. The three empty entries stand for the pattern operators, so
            // Igual (3) finds "=" and Diferente (8) finds "<>".
            static const char* const ops[] = {"", "", "", "=", "<", "<=", ">", ">=", "<>"};
            p.filtro = SubstituiTexto(Linha(c.comparada), "/*OPERADOR*/", ops[static_cast<int>(operador)]);
            // Numbers compare as numbers ("written as typed"), the rest as the text.
            if (numero) {
                p.numerica = true;
                std::int64_t inteiro = 0;
                if (core::TryStrToWhole(v, inteiro)) p.valorInteiro = inteiro;
                else p.valorNumero = n;
            } else {
                p.valorTexto = v;
            }
            return p;
        }
    }
    p.filtro = Linha(c.padrao);
    return p;
}

}  // namespace compras
