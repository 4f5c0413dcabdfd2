// Stand-ins of the database functions the NF-e import text calls from its queries: the
// IBGE state code, the completed state registration, the access key, the CFOPs of a
// note, its ICMS totals (and an entry note's IPI, operation and rate), the factor of a money index and a formatted CNPJ.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/ChaveAcesso.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;

namespace {

struct Uf {
    const char* sigla;
    int codigo;
};

const Uf kUfs[] = {{"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
                   {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
                   {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
                   {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};

// The sum of one item column of an outgoing note (null when the note has no item).
db::Routine SomaItens(const char* nome, const char* coluna) {
    return builders::QueryFunction(nome, FT::Float, {{"P_SEQUENCIAL_NOTA", FT::Integer}},
                                   std::string("SELECT SUM(") + coluna +
                                       ") FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = "
                                       ":P_SEQUENCIAL_NOTA");
}

// The same for an incoming note's items.
db::Routine SomaItensEntrada(const char* nome, const char* coluna) {
    return builders::QueryFunction(nome, FT::Float, {{"P_SEQUENCIAL_NOTA", FT::Integer}},
                                   std::string("SELECT SUM(") + coluna +
                                       ") FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                       ":P_SEQUENCIAL_NOTA");
}

}  // namespace

void RegisterNFeTexto(db::RoutineRegistry& registry) {
    // One query, so the NF-e views can call it on a server engine too.
    std::string decode = "SELECT DECODE(:P_UF";
    for (const Uf& u : kUfs) decode += std::string(", '") + u.sigla + "', " + std::to_string(u.codigo);
    registry.Register(builders::QueryFunction("KORVA.CODIGO_UF_IBGE", FT::Integer, {{"P_UF", FT::String}}, decode + ") FROM DUAL"));
    // The registration as the NF-e takes it: its digits, or "ISENTO" for an exempt one;
    // a person without registration has none (null).
    registry.Register(builders::QueryFunction(
        "KORVA.COMPLETAR_IE", FT::String, {{"P_IE", FT::String}, {"P_UF", FT::String}, {"P_TIPO_PESSOA", FT::String}},
        "SELECT CASE WHEN INSTR(UPPER(:P_IE), 'ISENTO') > 0 THEN 'ISENTO' "
        "ELSE TRANSLATE(:P_IE, '0123456789' || :P_IE, '0123456789') END FROM DUAL"));
    // The 44 digits: state, emission year and month, issuer CNPJ, model 55, series, number,
    // emission form 1, the note's key as the random code, check digit. 'S' an outgoing
    // note, 'E' an incoming one; null for a note that does not exist.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.CHAVE_ACESSO_NFE", FT::String, {{"P_SEQUENCIAL", FT::Integer}, {"P_TIPO", FT::String}}, [] {
            auto parte = [](const std::string& tabela, const std::string& numero, const std::string& tipo) {
                return "SELECT " + chave::Ultimos("TO_CHAR(KORVA.CODIGO_UF_IBGE(E.UF))", 2) + " || " +
                       chave::Ultimos("TO_CHAR(N.DATA_EMISSAO, 'YYMM')", 4) + " || " +
                       chave::Ultimos("KORVA.SO_NUMERO(E.CGC)", 14) + " || '55' || " +
                       chave::Ultimos("NVL(KORVA.SO_NUMERO(N.SERIE), '1')", 3) + " || " +
                       chave::Ultimos("KORVA.SO_NUMERO(TO_CHAR(N." + numero + "))", 9) + " || '1' || " +
                       chave::Ultimos("KORVA.SO_NUMERO(TO_CHAR(:P_SEQUENCIAL))", 8) + " K FROM KORVA_MAT." + tabela +
                       " N, KORVA_FIS.EMPRESA E WHERE N.SEQUENCIAL_" + tabela + " = :P_SEQUENCIAL" +
                       " AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND " + tipo;
            };
            return chave::ComDigito(parte("NOTA_SAIDA", "NOTA_SAIDA", "NVL(:P_TIPO, 'S') <> 'E'") + " UNION ALL " +
                                    parte("NOTA_ENTRADA", "NOTA_ENTRADA", ":P_TIPO = 'E'"));
        }()));
    // The distinct CFOPs of a note's items, lowest first, joined by "/"; an item without
    // one adds nothing, and a note without any has none.
    auto cfops = [](const char* nome, const char* itens, const char* nota) {
        return builders::QueryFunction(nome, FT::String, {{"P_SEQUENCIAL_NOTA", FT::Integer}},
                                       std::string("SELECT LISTAGG(C, '/') WITHIN GROUP (ORDER BY C) FROM ") +
                                           "(SELECT DISTINCT CODIGO_NATUREZA_OPERACAO C FROM " + itens + " WHERE " +
                                           nota + " = :P_SEQUENCIAL_NOTA)");
    };
    registry.Register(cfops("KORVA_VEN.CONCATENA_CFOP_SAIDA", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA"));
    registry.Register(cfops("KORVA_MAT.CONCATENA_CFOP_ENTRADA", "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"));
    // An incoming note's ICMS totals, the same way.
    registry.Register(SomaItensEntrada("KORVA_MAT.F_BASE_ICMS", "BASE_CALCULO_ICMS"));
    registry.Register(SomaItensEntrada("KORVA_MAT.F_VALOR_ICMS", "VALOR_ICMS_NFE"));
    registry.Register(SomaItensEntrada("KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", "BASE_CALCULO_ICMS_ST"));
    registry.Register(SomaItensEntrada("KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", "VALOR_ICMS_ST"));
    registry.Register(SomaItensEntrada("KORVA_MAT.F_VALOR_IPI", "VALOR_IPI_NFE"));
    // What a return invoice prints of its entry note: the operation of its items (the
    // lowest code when they differ), the one its description is read from, and the
    // highest ICMS rate among them; null for a note without items.
    auto itemEntrada = [](const char* nome, FT tipo, const char* expressao) {
        return builders::QueryFunction(nome, tipo, {{"P_SEQUENCIAL_NOTA", FT::Integer}},
                                       std::string("SELECT ") + expressao +
                                           " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA");
    };
    registry.Register(itemEntrada("KORVA_MAT.F_NATUREZA_OPERACAO", FT::Integer, "MIN(CODIGO_NATUREZA_OPERACAO)"));
    registry.Register(itemEntrada("KORVA_MAT.NATUREZA_DEVOLUCAO", FT::Integer, "MIN(CODIGO_NATUREZA_OPERACAO)"));
    registry.Register(itemEntrada("KORVA_MAT.F_ALIQUOTA_ICMS", FT::Float, "MAX(ALIQUOTA_ICMS_NFE)"));
    // An outgoing note's ICMS totals: the sums of its items' NF-e values.
    registry.Register(SomaItens("KORVA_FIS.BASE_ICMS", "BASE_CALCULO_ICMS"));
    registry.Register(SomaItens("KORVA_FIS.VALOR_ICMS", "VALOR_ICMS_NFE"));
    registry.Register(SomaItens("KORVA_FIS.BASE_ICMS_SUBSTITUICAO", "BASE_CALCULO_ICMS_ST"));
    registry.Register(SomaItens("KORVA_FIS.VALOR_ICMS_SUBSTITUICAO", "VALOR_ICMS_ST"));
    // A CNPJ (14 digits) or CPF (11) with its punctuation; any other text as it is.
    // The digits are what TRANSLATE keeps: every other character of the text maps to
    // nothing, so the punctuation may already be there or not.
    registry.Register(builders::QueryFunction(
        "KORVA.FORMATA_CNPJ", FT::String, {{"P_CNPJ", FT::String}},
        "SELECT CASE LENGTH(D) "
        "WHEN 14 THEN SUBSTR(D, 1, 2) || '.' || SUBSTR(D, 3, 3) || '.' || SUBSTR(D, 6, 3) || '/' || "
        "SUBSTR(D, 9, 4) || '-' || SUBSTR(D, 13) "
        "WHEN 11 THEN SUBSTR(D, 1, 3) || '.' || SUBSTR(D, 4, 3) || '.' || SUBSTR(D, 7, 3) || '-' || SUBSTR(D, 10) "
        "ELSE :P_CNPJ END "
        "FROM (SELECT TRANSLATE(:P_CNPJ, '0123456789' || :P_CNPJ, '0123456789') D FROM DUAL)"));
    // The factor of a money index on a day: its last quotation on or before it; null
    // without an index or a quotation.
    registry.Register(builders::QueryFunction("KORVA_FIN.VALOR_INDICE", FT::Float,
                                              {{"P_CODIGO_INDICE", FT::Integer}, {"P_DATA", FT::Date}},
                                              "SELECT MAX(Q.VALOR) FROM KORVA_FIN.COTACAO_INDICE Q "
                                              "WHERE Q.CODIGO_INDICE = :P_CODIGO_INDICE AND Q.DATA = "
                                              "(SELECT MAX(DATA) FROM KORVA_FIN.COTACAO_INDICE "
                                              "WHERE CODIGO_INDICE = :P_CODIGO_INDICE AND DATA <= :P_DATA)"));
}

}  // namespace database
