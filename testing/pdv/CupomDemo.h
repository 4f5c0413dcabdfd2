#pragma once
// A butcher's counter coupon of a meat-packing plant's shop, with the shape real coupons
// have: goods sold by weight (kilos with three decimals, prices per kilo), one by the
// unit with a discount, an item with reduced base, paid partly by card through the
// terminal and partly in cash with change. Shared by the coupon TX2 tests and the
// point-of-sale service tests.
#include <string>

#include "testing/db/DatabaseFixture.h"

namespace cupom_demo {

inline constexpr std::int64_t kCupom = 501;
inline constexpr const char* kChave = "50261212345678000195650010000012341000005016";

inline void Insere(testing_db::TestDatabase& db, const std::string& chave = kChave) {
    using V = db::Value;
    db.Insert("KORVA_PDV.CIDADE", {{"CODIGO_CIDADE", V(1)}, {"DESCRICAO", V("CAMPO GRANDE")}, {"UF", V("MS")},
                                   {"CODIGO_IBGE", V("5002704")}});
    db.Insert("KORVA_PDV.CIDADE", {{"CODIGO_CIDADE", V(2)}, {"DESCRICAO", V("SÃO GABRIEL DO OESTE")},
                                   {"UF", V("MS")}, {"CODIGO_IBGE", V("5007695")}});
    db.Insert("KORVA_PDV.CEP", {{"CEP", V("79002-000")}, {"CODIGO_CIDADE", V(1)}});
    db.Insert("KORVA_PDV.CEP", {{"CEP", V("79490-000")}, {"CODIGO_CIDADE", V(2)}});
    db.Insert("KORVA_PDV.EMPRESA", {{"CODIGO_EMPRESA", V(1)},
                                    {"RAZAO_SOCIAL", V("FRIGORIFICO BOA CARNE LTDA")},
                                    {"NOME_FANTASIA", V("Boa Carne Açougue")},
                                    {"CGC", V("12.345.678/0001-95")},
                                    {"INSCRICAO_ESTADUAL", V("28.123.456-7")},
                                    {"ENDERECO", V(" Rua 14 de Julho ")},
                                    {"NUMERO", V("1500")},
                                    {"BAIRRO", V("Centro")},
                                    {"CIDADE", V("Campo Grande")},
                                    {"UF", V("MS")},
                                    {"CEP", V("79002-000")},
                                    {"FONE", V("(67) 3321-4455")},
                                    {"REGIME_TRIBUTARIO", V(3)}});
    db.Insert("KORVA_PDV.PARAMETROS", {{"CODIGO_EMPRESA", V(1)},
                                       {"EDOC_USUARIO", V("pdv")},
                                       {"EDOC_GRUPO", V("Loja")},
                                       {"EDOC_SENHA", V("s&nha=1")},
                                       {"EDOC_DELIMITADOR", V("|")},
                                       {"EDOC_MOTIVOS_CONTINGENCIA", V("Sem internet; Servidor fora do ar ;;SEFAZ parada")},
                                       {"VERSAO_XML_NFCE", V("4.00")},
                                       {"VERSAO_XML", V("4.00")},
                                       {"IDENTIFICACAO_AMBIENTE_NFCE", V(1)},
                                       {"SAT_DELIMITADOR", V("|")},
                                       {"CNPJ_RESP_TECNICO", V("98765432000110")},
                                       {"NOME_RESP_TECNICO", V("Korva Sistemas")},
                                       {"EMAIL_RESP_TECNICO", V("fiscal@korva.com.br")},
                                       {"FONE_RESP_TECNICO", V("6733004000")}});
    db.Insert("KORVA_PDV.PARAMETRO_EMPRESA", {{"CODIGO_EMPRESA", V(1)}, {"CNPJ_SOFTWARE_HOUSE", V("98765432000110")}});
    db.Insert("KORVA_PDV.PARAMETROS_VENDA", {{"CODIGO_EMPRESA", V(1)}, {"SERIE", V("2")}});
    db.Insert("KORVA_PDV.PDV", {{"SEQUENCIAL_PDV", V(3)},
                                {"CODIGO_EMPRESA", V(1)},
                                {"ATIVO", V(1)},
                                {"MODO_INTEGRACAO", V("ONLINE")},
                                {"TIPO_EMISSAO", V("1")},
                                {"FORMA_IMPRESSAO", V("E")},
                                {"NFCE_IMPRESSORA", V("BALCAO 1")},
                                {"SERIE_NOTA", V("1")},
                                {"SAT_SERIE", V("900004019")},
                                {"SAT_VERSAO", V(" 0.07 ")},
                                {"SAT_ID_MODELO_DOCUMENTO", V(59)},
                                {"SAT_SIGN_AC", V("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT")}});
    db.Insert("KORVA_PDV.ENTIDADE", {{"ID_ENTIDADE", V(70)}, {"NAO_CONTRIBUINTE_ICMS", V(1)}});
    db.Insert("KORVA_PDV.CLIENTE", {{"CODIGO_CLIENTE", V(700)},
                                    {"ID_ENTIDADE", V(70)},
                                    {"RAZAO_SOCIAL", V("JOÃO DA SILVA")},
                                    {"TIPO_CLIENTE", V("F")},
                                    {"ENDERECO", V("Av. Afonso Pena ")},
                                    {"BAIRRO", V("Amambaí")},
                                    {"CIDADE", V("CAMPO GRANDE")},
                                    {"CEP", V("79002-000")},
                                    {"FONE", V("(67) 99911-2233")}});
    db.Insert("KORVA_PDV.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", V(65)}, {"CODIGO", V("65")}});
    db.Insert("KORVA_PDV.CLASSIFICACAO_FISCAL", {{"CODIGO_CLASSIFICACAO_FISCAL", V(1)}, {"NCM", V("0201.30.00")},
                                                 {"CEST", V("17.084.00")}});
    db.Insert("KORVA_PDV.CLASSIFICACAO_FISCAL", {{"CODIGO_CLASSIFICACAO_FISCAL", V(2)}, {"NCM", V("1601.00.00")}});
    db.Insert("KORVA_PDV.CLASSIFICACAO_FISCAL", {{"CODIGO_CLASSIFICACAO_FISCAL", V(3)}, {"NCM", V("4402.90.00")}});
    db.Insert("KORVA_PDV.PRODUTO", {{"CODIGO_PRODUTO", V(1010)}, {"DESCRICAO", V("PICANHA BOVINA RESFRIADA")},
                                    {"CODIGO_UNIDADE_MEDIDA", V("KG")}, {"CODIGO_CLASSIFICACAO_FISCAL", V(1)}});
    db.Insert("KORVA_PDV.PRODUTO", {{"CODIGO_PRODUTO", V(2020)}, {"DESCRICAO", V("LINGUIÇA TOSCANA")},
                                    {"CODIGO_UNIDADE_MEDIDA", V("KG")}, {"CODIGO_CLASSIFICACAO_FISCAL", V(2)}});
    db.Insert("KORVA_PDV.PRODUTO", {{"CODIGO_PRODUTO", V(3030)}, {"DESCRICAO", V("CARVÃO VEGETAL 5KG")},
                                    {"CODIGO_UNIDADE_MEDIDA", V("UN")}, {"CODIGO_CLASSIFICACAO_FISCAL", V(3)}});
    db.Insert("KORVA_PDV.CUPOM", {{"ID_CUPOM", V(kCupom)},
                                  {"CODIGO_EMPRESA", V(1)},
                                  {"SEQUENCIAL_PDV", V(3)},
                                  {"SITUACAO", V("D")},
                                  {"ID_MODELO_DOCUMENTO_EFD", V(65)},
                                  {"CODIGO_MODELO_DOCUMENTO", V("65")},
                                  {"TIPO_NOTA", V("NFCE")},
                                  {"CHAVE_ACESSO", V(chave)},
                                  {"SENHA_CHAVE_ACESSO", V("00000501")},
                                  {"NUMERO_CUPOM", V(1234)},
                                  {"NUMERO_DOCUMENTO", V(88)},
                                  {"SERIE", V("1")},
                                  {"SERIE_NFE", V("2")},
                                  {"CRIACAO_USER", V("CAIXA3")},
                                  {"CRIACAO_DATA", V("17/12/2026 10:15:00")},
                                  {"TIPO_EMISSAO_NFCE", V(1)},
                                  {"DATA_EMISSAO", V("17/12/2026 10:20:31")},
                                  {"CODIGO_CLIENTE", V(700)},
                                  {"CPF", V("12345678909")},
                                  {"EMAIL", V("joao.silva@example.com")},
                                  {"OBSERVACOES", V("Retirada no balcão")},
                                  {"VALOR_TROCO", V(4.42)},
                                  {"SITUACAO_CUPOM_IGNORADO", V("N")}});
    struct Item {
        int id, seq, produto;
        const char* barra;
        double quantidade, unitario, bruto, desconto;
        const char* cst;
        double base, aliquota, icms, reducao;
        const char* pis;
        double pisBase, pisValor, cofinsValor, tributos;
    };
    const Item itens[] = {
        {1, 1, 1010, "7891234500011", 1.235, 69.90, 86.33, 0, "000", 86.33, 17, 14.68, 0, "01", 86.33, 1.42, 6.56, 25.01},
        {2, 2, 2020, "7891234500028", 2.500, 24.90, 62.25, 0, "020", 41.50, 17, 7.06, 33.33, "01", 62.25, 1.03, 4.73, 18.03},
        {3, 3, 3030, "7891234500035", 1, 18.50, 18.50, 1.50, "060", 0, 0, 0, 0, "04", 0, 0, 0, 5.20},
    };
    for (const Item& i : itens) {
        testing_db::Row r{{"ID_CUPOM_ITEM", V(i.id)},
                          {"ID_CUPOM", V(kCupom)},
                          {"SEQUENCIAL_INS", V(i.seq)},
                          {"CODIGO_PRODUTO", V(i.produto)},
                          {"CODIGO_BARRA", V(i.barra)},
                          {"CODIGO_NATUREZA_OPERACAO", V(i.produto == 3030 ? "5405" : "5102")},
                          {"DESCRICAO_NATUREZA_OPERACAO", V(i.produto == 3030 ? "VENDA ST" : "VENDA CONSUMIDOR")},
                          {"QUANTIDADE", V(i.quantidade)},
                          {"VALOR_UNITARIO", V(i.unitario)},
                          {"VALOR_BRUTO", V(i.bruto)},
                          {"VALOR_TOTAL", V(i.bruto - i.desconto)},
                          {"VALOR_DESCONTO", V(i.desconto)},
                          {"ORIGEM", V(i.produto == 2020 ? 9 : 0)},
                          {"ICMS_CST", V(i.cst)},
                          {"ICMS_MODALIDADE", V(3)},
                          {"PIS_CST", V(i.pis)},
                          {"COFINS_CST", V(i.pis)},
                          {"PIS_ALIQUOTA", V(i.pisValor > 0 ? 1.65 : 0.0)},
                          {"COFINS_ALIQUOTA", V(i.pisValor > 0 ? 7.6 : 0.0)},
                          {"VALOR_APROXIMADO_TRIBUTOS", V(i.tributos)}};
        if (i.base > 0) {
            r.push_back({"ICMS_BASE_CALCULO", V(i.base)});
            r.push_back({"ICMS_ALIQUOTA", V(i.aliquota)});
            r.push_back({"ICMS_VALOR", V(i.icms)});
        }
        if (i.reducao > 0) r.push_back({"ICMS_REDUCAO_BASE", V(i.reducao)});
        if (i.pisValor > 0) {
            r.push_back({"PIS_BASE_CALCULO", V(i.pisBase)});
            r.push_back({"PIS_VALOR", V(i.pisValor)});
            r.push_back({"COFINS_BASE_CALCULO", V(i.pisBase)});
            r.push_back({"COFINS_VALOR", V(i.cofinsValor)});
        }
        db.Insert("KORVA_PDV.CUPOM_ITEM", r);
    }
    db.Insert("KORVA_PDV.FORMA_PAGAMENTO", {{"CODIGO_FORMA_PAGAMENTO", V(1)}, {"DESCRICAO", V("DINHEIRO")},
                                            {"CODIGO_FORMA_PGTO_SEFAZ", V("01")}});
    db.Insert("KORVA_PDV.FORMA_PAGAMENTO", {{"CODIGO_FORMA_PAGAMENTO", V(3)}, {"DESCRICAO", V("CARTAO CREDITO")},
                                            {"CODIGO_FORMA_PGTO_SEFAZ", V("03")}});
    db.Insert("KORVA_PDV.CARTAO_OPERADORA", {{"ID_CARTAO_OPERADORA", V(9)}, {"DESCRICAO", V("ELO MASTERCARD")},
                                             {"REDE", V("CIELO")}, {"CPF_CNPJ", V("01027058000191")}});
    // Card 100.00 through the terminal; cash 65.58 received net of the 4.42 change given.
    db.Insert("KORVA_PDV.CUPOM_RECEBIMENTO", {{"ID_CUPOM_RECEBIMENTO", V(1)}, {"ID_CUPOM", V(kCupom)},
                                              {"CODIGO_FORMA_PAGAMENTO", V(1)}, {"ORIGEM", V("M")},
                                              {"VALOR", V(65.58)}, {"RECEBIMENTO_ENVIADO", V(1)}});
    db.Insert("KORVA_PDV.CUPOM_RECEBIMENTO", {{"ID_CUPOM_RECEBIMENTO", V(2)}, {"ID_CUPOM", V(kCupom)},
                                              {"CODIGO_FORMA_PAGAMENTO", V(3)}, {"ID_CARTAO_OPERADORA", V(9)},
                                              {"ORIGEM", V("T")}, {"VALOR", V(100.00)},
                                              {"NOME_ADMINISTRADORA", V("CIELO")},
                                              {"PROTOCOLO_AUTORIZACAO", V("A1B2C3")},
                                              {"RECEBIMENTO_ENVIADO", V(1)}});
    db.Insert("KORVA_PDV.TEF_OPERACAO", {{"ID_TEF_OPERACAO", V(1)}, {"ID_CUPOM_RECEBIMENTO", V(2)},
                                         {"TEF_TIPO", V("CRT")}});
}

}  // namespace cupom_demo
