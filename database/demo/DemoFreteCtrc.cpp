// Road freight bills from the invoiced notes, by SQL alone after every draw (no draw): the
// natures of cargo (with and without a payable title, one inactive), the freight prices per
// tonne of the frigorífico (1) and of the agribusiness company (3), and the agribusiness
// company's freight set-up: its own fleet, under its CNPJ, as the freight supplier, so a bill
// it pays is between companies of the group, and receivable titles for outside payers; the
// vehicles' makes and the carriers' RNTRC the bill prints, and a carrier that takes the
// subcontract remark.
#include <string>

#include "database/demo/DemoSql.h"

namespace demo {

void FretesCtrc(db::Engine& e) {
    const struct {
        const char* descricao;
        const char* situacao;
        int titulo;
        int empenhoPagar, empenhoReceber;  // 0: the title dialog's choice
    } naturezas[] = {
        {"CARNE BOVINA RESFRIADA", "A", 1, 0, 0},
        {"SEBO BOVINO INDUSTRIAL", "A", 0, 0, 0},
        {"FARINHA DE CARNE E OSSOS", "A", 1, 1003, 1001},
        {"MIUDOS BOVINOS CONGELADOS", "I", 0, 0, 0},
    };
    for (const auto& n : naturezas)
        Executa(e,
                "INSERT INTO KORVA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO, INCLUI_TITULO_PAGAR, "
                "CODIGO_EMPENHO_PAGAR, CODIGO_EMPENHO_RECEBER) VALUES (KORVA_PEC.SQ_NATUREZA_CARGA.NEXTVAL, :D, :S, :T, " +
                    std::string(n.empenhoPagar ? std::to_string(n.empenhoPagar) : "NULL") + ", " +
                    (n.empenhoReceber ? std::to_string(n.empenhoReceber) : "NULL") + ")",
                {BindTexto("D", n.descricao), BindTexto("S", n.situacao), BindNumero("T", n.titulo)});

    // Per tonne ('1' meat, '2' meal, '3' tallow), with the toll of the route.
    const struct {
        int empresa;
        const char* destino;
        const char* tipo;
        double valor, pedagio, aliquota;  // aliquota 0: none
    } precos[] = {
        {1, "INTERIOR DE SP", "1", 80.00, 12.50, 0},
        {1, "INTERIOR DE SP", "3", 65.00, 12.50, 12},
        {1, "CAPITAL SP", "1", 95.00, 18.40, 12},
        {3, "INTERIOR DE MT", "2", 70.00, 9.80, 12},
    };
    for (const auto& p : precos)
        Executa(e,
                "INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, COMPLEMENTO_CIDADE, TIPO_FRETE, "
                "VALOR_FRETE, VALOR_PEDAGIO, ALIQUOTA_FRETE) VALUES (KORVA_PEC.SQ_PRECO_FRETE.NEXTVAL, :E, :D, :T, :V, "
                ":P, " + std::string(p.aliquota > 0 ? std::to_string(int(p.aliquota)) : "NULL") + ")",
                {BindNumero("E", p.empresa), BindTexto("D", p.destino), BindTexto("T", p.tipo), BindNumero("V", p.valor),
                 BindNumero("P", p.pedagio)});

    // What the bill prints of the vehicle and the carrier (only where the draws left none).
    Executa(e, "UPDATE KORVA_FRO.EQUIPAMENTO SET MARCA = CASE WHEN DESCRICAO LIKE '%FORD%' THEN 'FORD' "
               "WHEN DESCRICAO LIKE '%VW%' THEN 'VOLKSWAGEN' WHEN DESCRICAO LIKE '%MERCEDES%' THEN 'MERCEDES-BENZ' "
               "WHEN DESCRICAO LIKE '%FACCHINI%' THEN 'FACCHINI' WHEN DESCRICAO LIKE '%RANDON%' THEN 'RANDON' "
               "ELSE 'LIBRELATO' END WHERE MARCA IS NULL");
    Executa(e, "UPDATE KORVA_VEN.TRANSPORTADORA SET RNTRC = TO_CHAR(40100000 + SEQUENCIAL_TRANSPORTADORA * 731) "
               "WHERE RNTRC IS NULL");
    Executa(e, "UPDATE KORVA_VEN.TRANSPORTADORA SET ACEITA_OBS_SUBCONTRATO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 2");

    // The agribusiness company's own fleet as a supplier, under the company's CNPJ.
    const db::Value frota = Escalar(e, "SELECT MIN(EN.ID_ENTIDADE) FROM KORVA_VEN.ENTIDADE EN, KORVA_FIS.EMPRESA EM "
                                       "WHERE EM.CODIGO_EMPRESA = 3 AND EN.CPF_CNPJ = EM.CGC");
    if (frota.IsNull()) return;
    const std::int64_t fornecedor = ChavesLivres(e, "KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", 1)[0];
    Executa(e, "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, NOME_FANTASIA, "
               "SITUACAO, BLOQUEADO, TIPO_PESSOA) SELECT :F, EN.ID_ENTIDADE, EN.NOME, EN.CPF_CNPJ, 'FROTA PROPRIA', 'A', "
               "0, 'J' FROM KORVA_VEN.ENTIDADE EN WHERE EN.ID_ENTIDADE = :EN",
            {BindChave("F", fornecedor), BindNumero("EN", Numero(frota))});
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_FRETE = :F, FORNECEDOR_TITULO_FRETE = :F, "
               "CFOP_FRETE_DE = 5353, CFOP_FRETE_FE = 6353, SERIE_NOTA_FRETE = 'U', ESPECIE_NOTA_FRETE = 'CTRC', "
               "EMPENHO_FRETE = 1003, GERAR_RECEBER_FRETE_TERCEIRO = 1, ESPECIE_COBRANCA_FRETE = 2, "
               "EMPENHO_RECEBER_DE_FRETE = 1001, EMPENHO_RECEBER_FE_FRETE = 1001 WHERE CODIGO_EMPRESA = 3",
            {BindChave("F", fornecedor)});
}

}  // namespace demo
