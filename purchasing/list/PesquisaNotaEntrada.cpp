#include "purchasing/list/PesquisaNotaEntrada.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "purchasing/list/U_Nota_Entrada_Novo.sql.h"
#include "shell/GlobalSessao.h"

namespace compras {

namespace sql = U_Nota_Entrada_Novo_sql;

namespace {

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
    static const Variantes tabela[3][5] = {
        {{sql::BuscaDocumentoNota, sql::BuscaDocumentoNotaPadrao},
         {sql::BuscaChaveNota, sql::BuscaChaveNotaPadrao},
         {sql::BuscaEmitenteNota, sql::BuscaEmitenteNotaPadrao},
         {sql::BuscaCnpjNota, sql::BuscaCnpjNotaPadrao},
         {sql::BuscaNomeNota, sql::BuscaNomeNotaPadrao}},
        {{sql::BuscaDocumentoXml, sql::BuscaDocumentoXmlPadrao},
         {sql::BuscaChaveXml, sql::BuscaChaveXmlPadrao},
         {sql::BuscaEmitenteXml, sql::BuscaEmitenteXmlPadrao},
         {sql::BuscaCnpjXml, sql::BuscaCnpjXmlPadrao},
         {sql::BuscaNomeXml, sql::BuscaNomeXmlPadrao}},
        {{sql::BuscaDocumentoMultiCte, sql::BuscaDocumentoMultiCtePadrao},
         {sql::BuscaChaveMultiCte, sql::BuscaChaveMultiCtePadrao},
         {sql::BuscaEmitenteMultiCte, sql::BuscaEmitenteMultiCtePadrao},
         {sql::BuscaCnpjMultiCte, sql::BuscaCnpjMultiCtePadrao},
         {sql::BuscaNomeMultiCte, sql::BuscaNomeMultiCtePadrao}},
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
    if (v.empty()) return p;
    const bool numero = campo == Campo::Documento || campo == Campo::CodigoEmitente;
    double n = 0;
    if (numero && !core::TryStrToFloat(v, n)) {
        p.resultado = Pesquisa::Resultado::Invalida;
        p.mensagem = "Conteúdo digitado é inválido para pesquisar o campo \"" +
                     CaptionsCampo()[static_cast<int>(campo)] + "\".";
        return p;
    }
    if (campo == Campo::ChaveAcesso || campo == Campo::CpfCnpjEmitente) v = SomenteDigitos(v);
    p.resultado = Pesquisa::Resultado::Valida;
    p.porChave = campo == Campo::ChaveAcesso;
    const Variantes& c = Condicao(aba, campo);
    switch (operador) {
        case Operador::Contendo: p.valorTexto = "%" + v + "%"; break;
        case Operador::Iniciado: p.valorTexto = v + "%"; break;
        case Operador::Finalizado: p.valorTexto = "%" + v; break;
        default: {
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
