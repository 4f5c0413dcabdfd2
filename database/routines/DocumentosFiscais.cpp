// Stand-ins of the electronic-document texts the invoicing lists show: the words of a
// document's situation and of its emission form.
#include <cstdint>
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Function;
using builders::Inteiro;
using builders::Number;
using builders::Scalar;
using builders::Text;

namespace {

struct Descricao {
    const char* codigo;
    const char* texto;
};

const Descricao kSituacoes[] = {{"D", "Em Digitação"}, {"P", "Em Processamento"}, {"A", "Autorizada"},
                                {"C", "Cancelada"},    {"G", "Denegada"},         {"R", "Rejeitada"},
                                {"I", "Inutilizada"}};

const Descricao kFormasEmissao[] = {{"1", "Normal"},
                                    {"2", "Contingência FS"},
                                    {"3", "Contingência SCAN"},
                                    {"4", "Contingência DPEC"},
                                    {"5", "Contingência FS-DA"},
                                    {"6", "Contingência SVC-AN"},
                                    {"7", "Contingência SVC-RS"},
                                    {"9", "Contingência Off-Line"}};

// The CT-e's forms: its own contingencies (SVC-SP only here).
const Descricao kFormasEmissaoCTe[] = {{"1", "Normal"},
                                       {"5", "Contingência FS-DA"},
                                       {"7", "Contingência SVC-RS"},
                                       {"8", "Contingência SVC-SP"}};

// The description of a code as one query (DECODE over the table), so a server engine
// runs it per row too; null for a code the table does not hold.
template <std::size_t N>
std::string Descreve(const char* argumento, const Descricao (&tabela)[N]) {
    std::string sql = std::string("SELECT DECODE(") + argumento;
    for (const Descricao& d : tabela) sql += std::string(", '") + d.codigo + "', '" + d.texto + "'";
    return sql + ") FROM DUAL";
}

// What an outgoing invoice's NF-e carries of it: number, dates (issued at the moment it
// left when it left that day), the recipient as its customer row and its town (the CEP's
// city) hold it, the totals its items add up to (products at quantity × price, the
// discounts, freight and taxes each item states, the invoice's total: products less
// discounts plus freight and IPI, as the taxation made it), its weights, and its transport
// as its load list has it (the freight modality, no freight without one; the carrier, the
// vehicle's plate and state, the seal, the volumes).
const char* const kDadosNFe =
    "UPDATE KORVA_NFE.NOTA_FISCAL F SET (NUMERO_DOCUMENTO, SERIE, CODIGO_EMPRESA, VALOR_TOTAL, DATA_CRIACAO, "
    "DATA_EMISSAO, DATA_SAIDA_ENTRADA, ID_ENTIDADE_DEST, NOME_DEST, CPF_CNPJ_DEST, IE_DEST, INDICADOR_IE_DEST, "
    "ENDERECO_DEST, NUMERO_DEST, BAIRRO_DEST, CODIGO_MUNICIPIO_DEST, CIDADE_DEST, UF_DEST, CEP_DEST, "
    "CODIGO_PAIS_DEST, PAIS_DEST, FONE_DEST, VALOR_PRODUTOS, VALOR_DESCONTO, VALOR_FRETE, VALOR_BASE_ICMS, "
    "VALOR_ICMS, VALOR_IPI, VALOR_PIS, VALOR_COFINS, PESO_LIQUIDO, PESO_BRUTO, MODALIDADE_FRETE, CPF_CNPJ_TRANSP, "
    "NOME_TRANSP, IE_TRANSP, ENDERECO_TRANSP, CIDADE_TRANSP, UF_TRANSP, PLACA_VEICULO, UF_VEICULO, NUMERO_LACRE, "
    "QUANTIDADE_VOLUMES, ESPECIE_VOLUMES) = "
    "(SELECT N.NOTA_SAIDA, N.SERIE, "
    "N.CODIGO_EMPRESA, N.VALOR_TOTAL, N.DATA_SAIDA, "
    "CASE WHEN TRUNC(N.DATA_SAIDA) = TRUNC(N.DATA_EMISSAO) THEN N.DATA_SAIDA ELSE N.DATA_EMISSAO END, "
    "N.DATA_SAIDA, C.ID_ENTIDADE, C.RAZAO_SOCIAL, "
    "CASE WHEN C.UF = 'EX' THEN NVL(C.CGC, EN.CPF_CNPJ) ELSE KORVA.SO_NUMERO(NVL(C.CGC, EN.CPF_CNPJ)) END, "
    "CASE WHEN C.UF = 'EX' THEN NULL ELSE C.INSCRICAO_ESTADUAL END, "
    "CASE WHEN C.UF = 'EX' OR TRIM(C.INSCRICAO_ESTADUAL) IS NULL THEN 9 "
    "WHEN INSTR(UPPER(C.INSCRICAO_ESTADUAL), 'ISENTO') > 0 THEN 2 ELSE 1 END, "
    "C.ENDERECO, C.NUMERO, C.BAIRRO, CASE WHEN C.UF = 'EX' THEN 9999999 ELSE CID.CODIGO_MUNICIPIO_IBGE END, "
    "CASE WHEN C.UF = 'EX' THEN 'EXTERIOR' ELSE NVL(CID.NOME, C.CIDADE) END, C.UF, KORVA.SO_NUMERO(C.CEP), "
    "CASE WHEN C.UF = 'EX' THEN PA.CODIGO_BACEN ELSE 1058 END, "
    "CASE WHEN C.UF = 'EX' THEN UPPER(PA.NOME) ELSE 'BRASIL' END, KORVA.SO_NUMERO(C.FONE), "
    "(SELECT NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) * I.VALOR_UNITARIO, 2)), 0) "
    "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), "
    "(SELECT NVL(SUM(I.VALOR_DESCONTO), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), NVL(N.FRETE, 0), "
    "(SELECT NVL(SUM(I.BASE_CALCULO_ICMS), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), "
    "(SELECT NVL(SUM(I.VALOR_ICMS_NFE), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), NVL(N.VALOR_IPI, 0), "
    "(SELECT NVL(SUM(I.VALOR_PIS_NFE), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), "
    "(SELECT NVL(SUM(I.VALOR_COFINS_NFE), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), N.PESO_LIQUIDO, N.PESO_BRUTO, "
    "NVL(R.CODIGO_MODALIDADE_FRETE, 9), KORVA.SO_NUMERO(T.CGC), T.RAZAO_SOCIAL, T.INSCRICAO_ESTADUAL, "
    "TRIM(T.ENDERECO || ' ' || T.NUMERO), T.CIDADE, T.UF, "
    "UPPER(REPLACE(REPLACE(REPLACE(R.PLACA_VEICULO, '-', ''), ' ', ''), '.', '')), R.UF_PLACA, R.NUMERO_LACRE, "
    "N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES "
    "FROM KORVA_MAT.NOTA_SAIDA N LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
    "LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO "
    "LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA "
    "LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE "
    "LEFT JOIN KORVA_FIS.PAIS PA ON PA.CODIGO_PAIS = EN.CODIGO_PAIS "
    "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = C.CEP "
    "LEFT JOIN KORVA_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CP.CODIGO_CIDADE "
    "WHERE N.SEQUENCIAL_NOTA_SAIDA = :S), ORIGEM = 'F', SEQUENCIAL_NOTA = :S, TIPO_DOCUMENTO = 1 "
    "WHERE F.ID_NOTA_FISCAL = :ID";

// What an NF-e item carries of its invoice item: its place on the note, the product
// (code, invoicing description, the export one abroad, NCM of eight digits), the operation,
// unit, quantity and price both commercial and taxable (the kilos of an item sold by
// weight, else the count), its gross value, discount and freight, and its taxes as the
// taxation left them on the invoice item.
const char* const kDadosItemNFe =
    "UPDATE KORVA_NFE.ITEM_NOTA F SET (QUANTIDADE, UNIDADE_MEDIDA, NUMERO_ITEM, SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, "
    "CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO, VALOR_TOTAL, "
    "UNIDADE_TRIBUTAVEL, QUANTIDADE_TRIBUTAVEL, VALOR_UNITARIO_TRIBUTAVEL, VALOR_DESCONTO, VALOR_FRETE, TAG_ICMS, "
    "MODALIDADE_BASE_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, CST_IPI, ENQUADRAMENTO_IPI, BASE_IPI, ALIQUOTA_IPI, "
    "VALOR_IPI, CST_PIS, BASE_PIS, ALIQUOTA_PIS, VALOR_PIS, CST_COFINS, BASE_COFINS, ALIQUOTA_COFINS, "
    "VALOR_COFINS) = (SELECT X.Q, X.U, X.NUMERO_ITEM, X.SEQUENCIAL_PRODUTO, X.CODIGO_MATERIAL, X.CODIGO_PRODUTO, "
    "X.DESCRICAO, X.NCM, X.CODIGO_NATUREZA_OPERACAO, X.U, X.Q, X.VALOR_UNITARIO, ROUND(X.Q * X.VALOR_UNITARIO, 2), "
    "X.U, X.Q, X.VALOR_UNITARIO, X.VALOR_DESCONTO, X.VALOR_FRETE, LPAD(X.CODIGO_SITUACAO_TRIBUTARIA, 3, '0'), "
    "X.MODALIDADE_ICMS, X.BASE_CALCULO_ICMS, X.ALIQUOTA_ICMS_NFE, X.VALOR_ICMS_NFE, "
    "SUBSTR(LPAD(X.SITUACAO_TRIBUTARIA_IPI, 3, '0'), 2, 2), "
    "CASE WHEN X.SITUACAO_TRIBUTARIA_IPI IS NOT NULL THEN '999' END, X.BASE_CALCULO_IPI, X.ALIQUOTA_IPI_NFE, "
    "X.VALOR_IPI_NFE, SUBSTR(LPAD(X.SITUACAO_TRIBUTARIA_PIS, 3, '0'), 2, 2), X.BASE_CALCULO_PIS, "
    "X.ALIQUOTA_PERCENTUAL_PIS, X.VALOR_PIS_NFE, SUBSTR(LPAD(X.SITUACAO_TRIBUTARIA_COFINS, 3, '0'), 2, 2), "
    "X.BASE_CALCULO_COFINS, X.ALIQUOTA_PERCENTUAL_COFINS, X.VALOR_COFINS_NFE "
    "FROM (SELECT I.*, DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO) Q, "
    "DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', PR.UNIDADE, 'KG') U, "
    "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO O WHERE O.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
    "AND O.ID_ITEM_SAIDA_PRODUTO <= I.ID_ITEM_SAIDA_PRODUTO) NUMERO_ITEM, PR.CODIGO_MATERIAL, "
    "TRIM(PR.CODIGO_PRODUTO) CODIGO_PRODUTO, "
    "SUBSTR(NVL(CASE WHEN C.UF = 'EX' THEN NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO_FATURAMENTO) "
    "ELSE PR.DESCRICAO_FATURAMENTO END, PR.DESCRICAO), 1, 120) DESCRICAO, "
    "LPAD(REPLACE(CF.CODIGO_NCM, '.', ''), 8, '0') NCM "
    "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
    "LEFT JOIN KORVA_MAT.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL "
    "LEFT JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
    "LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
    "WHERE I.ID_ITEM_SAIDA_PRODUTO = :I) X) WHERE F.ID_ITEM_NOTA = :ID";

}  // namespace

std::int64_t GeraNFe(db::RoutineCall& c, const db::Value& sequencialNota, const std::string& origem, bool regerar,
                     std::int64_t idNovo) {
    // Only outgoing invoices have their source here; other origins keep what they have.
    if (origem != "F") return 0;
    db::Binds nota{{"S", FT::Integer, db::ParamDir::In, sequencialNota}};
    db::ExecResult r = c.engine.Execute(
        "SELECT N.ID_NOTA_FISCAL, (SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = "
        "N.ID_NOTA_FISCAL) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :S",
        nota);
    if (!r.rows || !r.rows->Next()) c.Raise(20010, "Nota Fiscal de saída " + Text(sequencialNota) + " não encontrada.");
    db::Value id = r.rows->Get(0);
    const bool existe = Number(r.rows->Get(1)) > 0;
    if (existe && !regerar) return Inteiro(id);
    if (!existe) {
        const bool ligada = !id.IsNull();
        if (!ligada)
            id = db::Value(idNovo ? idNovo
                                  : Inteiro(Scalar(
                                        c, "SELECT NVL(MAX(ID_NOTA_FISCAL), 0) + 1 FROM KORVA_NFE.NOTA_FISCAL", {})));
        db::Binds chave{{"ID", FT::Integer, db::ParamDir::In, id}};
        c.engine.Execute(
            "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (:ID, 'D', 1)", chave);
        db::Binds liga{{"ID", FT::Integer, db::ParamDir::In, id}, {"S", FT::Integer, db::ParamDir::In, sequencialNota}};
        if (!ligada)
            c.engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :ID WHERE SEQUENCIAL_NOTA_SAIDA = :S",
                             liga);
    }
    // The invoice's own data; the situation, key and protocols are the server's.
    db::Binds dados{{"S", FT::Integer, db::ParamDir::In, sequencialNota}, {"ID", FT::Integer, db::ParamDir::In, id}};
    c.engine.Execute(kDadosNFe, dados);
    return Inteiro(id);
}

void GeraItemNFe(db::RoutineCall& c, const db::Value& item, const std::string& origem, bool regerar,
                 std::int64_t idNovo) {
    if (origem != "F") return;
    db::Binds fonte{{"I", FT::Integer, db::ParamDir::In, item}};
    db::ExecResult r = c.engine.Execute(
        "SELECT N.ID_NOTA_FISCAL, (SELECT MIN(F.ID_ITEM_NOTA) FROM KORVA_NFE.ITEM_NOTA F "
        "WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND F.ID_ITEM_ORIGEM = I.ID_ITEM_SAIDA_PRODUTO) "
        "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N "
        "WHERE I.ID_ITEM_SAIDA_PRODUTO = :I AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
        fonte);
    if (!r.rows || !r.rows->Next()) c.Raise(20011, "Item de nota fiscal de saída " + Text(item) + " não encontrado.");
    const db::Value nota = r.rows->Get(0);
    db::Value id = r.rows->Get(1);
    if (nota.IsNull()) c.Raise(20012, "Nota fiscal de saída do item " + Text(item) + " sem NF-e.");
    if (!id.IsNull() && !regerar) return;
    if (id.IsNull()) {
        id = db::Value(idNovo ? idNovo
                              : Inteiro(
                                    Scalar(c, "SELECT NVL(MAX(ID_ITEM_NOTA), 0) + 1 FROM KORVA_NFE.ITEM_NOTA", {})));
        db::Binds novo{{"ID", FT::Integer, db::ParamDir::In, id},
                       {"N", FT::Integer, db::ParamDir::In, nota},
                       {"I", FT::Integer, db::ParamDir::In, item}};
        c.engine.Execute(
            "INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ID_ITEM_ORIGEM) VALUES (:ID, :N, :I)",
            novo);
    }
    // An item sold by weight goes out in its kilos, one sold by the unit in its count.
    db::Binds dados{{"I", FT::Integer, db::ParamDir::In, item}, {"ID", FT::Integer, db::ParamDir::In, id}};
    c.engine.Execute(kDadosItemNFe, dados);
}

// 1 when the text is a GTIN: 8, 12, 13 or 14 digits whose last is the check digit of
// the others (weights 3 and 1 from the right, the text read as 14 digits); else 0. One
// query, so a server engine runs it per row as well.
static std::string ValidaGtinSql() {
    std::string soma;
    for (int i = 1; i <= 13; ++i)
        soma += std::string(i > 1 ? " + " : "") + (i % 2 ? "3" : "1") + " * TO_NUMBER(SUBSTR(LPAD(:P_GTIN, 14, '0'), " +
                std::to_string(i) + ", 1))";
    return "SELECT CASE WHEN :P_GTIN IS NULL OR LENGTH(:P_GTIN) NOT IN (8, 12, 13, 14) "
           "OR NVL(LENGTH(TRANSLATE(:P_GTIN, 'x0123456789', 'x')), 0) > 0 THEN 0 "
           "WHEN MOD(10 - MOD(" +
           soma + ", 10), 10) = TO_NUMBER(SUBSTR(:P_GTIN, LENGTH(:P_GTIN), 1)) THEN 1 ELSE 0 END FROM DUAL";
}

void RegisterDocumentosFiscais(db::RoutineRegistry& registry) {
    registry.Register(builders::QueryFunction("KORVA.VALIDA_GTIN", FT::Integer, {{"P_GTIN", FT::String}},
                                              ValidaGtinSql()));
    // The map number of the early-slaughter incentive a settlement's cattle were granted.
    registry.Register(builders::QueryFunction(
        "KORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE", FT::String, {{"P_ID_ACERTO", FT::Integer}},
        "SELECT MAX(NUMERO_MAPA_INCENTIVO_PRECOCE) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :P_ID_ACERTO"));
    // (source note, origin, regenerate): the note's NF-e row made, or with regenerate 1
    // written again, from its source document.
    registry.Register(builders::Procedure(
        "KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE",
        {{"P_SEQUENCIAL_NOTA", FT::Integer},
         {"P_ORIGEM", FT::String},
         {"P_REGERAR", FT::Float, db::ParamDir::In, db::Value(0)}},
        [](db::RoutineCall& c) { GeraNFe(c, c.Arg(0), Text(c.Arg(1)), Number(c.Arg(2)) == 1, 0); }));
    // (source item, origin, regenerate): the NF-e item of a source item made, or with
    // regenerate 1 written again.
    registry.Register(builders::Procedure(
        "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE",
        {{"P_ITEM", FT::Integer}, {"P_ORIGEM", FT::String}, {"P_REGERAR", FT::Float, db::ParamDir::In, db::Value(0)}},
        [](db::RoutineCall& c) { GeraItemNFe(c, c.Arg(0), Text(c.Arg(1)), Number(c.Arg(2)) == 1, 0); }));
    registry.Register(builders::QueryFunction("KORVA_FIS.PKG_CTE.DESCRICAO_SITUACAO", FT::String,
                                              {{"P_SITUACAO", FT::String}}, Descreve(":P_SITUACAO", kSituacoes)));
    registry.Register(builders::QueryFunction("KORVA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO", FT::String,
                                              {{"P_FORMA_EMISSAO", FT::Float}},
                                              Descreve("TO_CHAR(TRUNC(:P_FORMA_EMISSAO))", kFormasEmissaoCTe)));
    // (CT-e, date, kind 'G' denied or 'C' cancelled): the CT-e leaves the authorised ones,
    // so what it consumed of its CT-e order is free again.
    registry.Register(builders::Procedure(
        "KORVA_FIS.PKG_CTE.CANCELAR_CTE", {{"P_ID_CTE", FT::Integer}, {"P_DATA", FT::DateTime}, {"P_TIPO", FT::String}},
        [](db::RoutineCall& c) {
            db::Binds b{{"T", FT::String, db::ParamDir::In, c.Arg(2)}, {"ID", FT::Integer, db::ParamDir::In, c.Arg(0)}};
            c.engine.Execute("UPDATE KORVA_FIS.CTE SET SITUACAO = :T WHERE ID_CTE = :ID", b);
        }));
    // The undo of a CT-e's invoicing (trip, CT-e): only a CT-e still in entry; the CT-e and
    // what hangs on it go, and the trip's invoices it carried are free for another CT-e.
    // A trip of 0 (the load list's own CT-e) frees them whatever trip they were on.
    auto desfaturar = [](db::RoutineCall& c, const db::Value& viagem, const db::Value& cte) {
        const db::Value situacao = Scalar(c, "SELECT NVL(SITUACAO, ' ') FROM KORVA_FIS.CTE WHERE ID_CTE = :ID",
                                          builders::Chave("ID", cte));
        if (situacao.IsNull()) c.Raise(20001, "CT-e " + Text(cte) + " não encontrado.");
        if (Text(situacao) != "D") c.Raise(20001, "O CT-e " + Text(cte) + " não está em digitação.");
        for (const char* filho : {"CTE_DOCUMENTO", "CTE_SERVICO_COMPONENTE", "CTE_CARGA", "CTE_SEGURO",
                                  "CTE_VALE_PEDAGIO", "CTE_VEICULO", "CTE_MOTORISTA", "CTE_DOCANTERIOR"})
            builders::Exec(c, std::string("DELETE FROM KORVA_FIS.") + filho + " WHERE ID_CTE = :ID",
                           builders::Chave("ID", cte));
        db::Binds b = builders::Chave("ID", cte);
        b.push_back({"V", FT::Integer, db::ParamDir::In, viagem});
        builders::Exec(c,
                       "DELETE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = :ID "
                       "AND (:V = 0 OR ID_CTE_VIAGEM = :V)",
                       b);
        builders::Exec(c, "DELETE FROM KORVA_FIS.CTE WHERE ID_CTE = :ID", builders::Chave("ID", cte));
    };
    registry.Register(builders::Procedure("KORVA_FIS.PKG_CTE.DESFATURAR_CTE",
                                          {{"P_ID_VIAGEM", FT::Integer}, {"P_ID_CTE", FT::Integer}},
                                          [desfaturar](db::RoutineCall& c) { desfaturar(c, c.Arg(0), c.Arg(1)); }));
    registry.Register(builders::Procedure("KORVA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO",
                                          {{"P_ID_VIAGEM", FT::Integer}, {"P_ID_CTE", FT::Integer}},
                                          [desfaturar](db::RoutineCall& c) { desfaturar(c, db::Value(0), c.Arg(1)); }));
    // (CT-e): the purchase note of each freight letter of the CT-e that has none yet, the
    // subcontractor's for what the letter pays, in the CT-e's company; one statement.
    registry.Register(builders::Procedure(
        "KORVA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE", {{"P_ID_CTE", FT::Integer}}, [](db::RoutineCall& c) {
            builders::Exec(c,
                           "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_EMISSAO, "
                           "DATA_ENTRADA, ID_ENTIDADE, VALOR_SERVICO, VALOR_TOTAL, SEQUENCIAL_CARTA_FRETE) "
                           "SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL, C.CODIGO_EMPRESA, TRUNC(SYSDATE), TRUNC(SYSDATE), "
                           "EN.ID_ENTIDADE, CF.VALOR_FRETE, CF.VALOR_FRETE, CF.SEQUENCIAL_CARTA_FRETE "
                           "FROM KORVA_FIS.CTE_CARTA_FRETE CF JOIN KORVA_FIS.CTE C ON C.ID_CTE = CF.ID_CTE "
                           "LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.CODIGO_ENTIDADE = CF.CODIGO_SUBCONTRATADO "
                           "WHERE CF.ID_CTE = :ID AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA NE "
                           "WHERE NE.SEQUENCIAL_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE)",
                           builders::Chave("ID", c.Arg(0)));
        }));
    // Null for a situation it does not know.
    registry.Register(builders::QueryFunction("KORVA_NFE.DESCRICAO_SITUACAO", FT::String,
                                              {{"P_SITUACAO", FT::String}}, Descreve(":P_SITUACAO", kSituacoes)));
    // The form is a number: its whole part's text is the code.
    registry.Register(builders::QueryFunction("KORVA_NFE.DESCRICAO_FORMA_EMISSAO", FT::String,
                                              {{"P_FORMA_EMISSAO", FT::Float}},
                                              Descreve("TO_CHAR(TRUNC(:P_FORMA_EMISSAO))", kFormasEmissao)));
    // From when a technical note applies: the company's own row, else the general one;
    // null when the note is not known for that model, version and environment.
    registry.Register(builders::QueryFunction(
        "KORVA_PDV.DATAVIGENCIANOTATECNICA", FT::Date,
        {{"P_CODIGO", FT::String},
         {"P_EMPRESA", FT::Integer},
         {"P_MODELO_DOCUMENTO", FT::String},
         {"P_VERSAO", FT::Float},
         {"P_AMBIENTE", FT::String}},
        "SELECT NVL(MAX(CASE WHEN CODIGO_EMPRESA = :P_EMPRESA THEN DATA_VIGENCIA END), "
        "MAX(CASE WHEN CODIGO_EMPRESA IS NULL THEN DATA_VIGENCIA END)) FROM KORVA_PDV.NOTA_TECNICA "
        "WHERE CODIGO = :P_CODIGO AND MODELO_DOCUMENTO = :P_MODELO_DOCUMENTO AND VERSAO = :P_VERSAO "
        "AND AMBIENTE = :P_AMBIENTE"));
    // The typed line of a note's boleto: that of its first title that has one (the titles
    // of one invoice share the line's bank and agreement, the first is what the DANFE
    // prints); null without one.
    registry.Register(builders::QueryFunction(
        "KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", FT::String, {{"P_SEQUENCIAL_NOTA", FT::Integer}},
        "SELECT MIN(T.LINHA_DIGITAVEL) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "AND R.SEQUENCIAL_NOTA_SAIDA = :P_SEQUENCIAL_NOTA AND T.LINHA_DIGITAVEL IS NOT NULL"));
}

}  // namespace database
