// Purchase invoices to close, by SQL after every draw (no draw): four open invoices of
// company 2 from supplier 9001, entered 80 days ago, of one item of 50 kg of the cold room's
// first beef cut at 20,00 (1.000,00). 30901 closes clean; 30902's item has no CFOP (a
// warning); 30903 delivers an order of 40 kg only (a mandatory divergence); 30904 has no CFOP
// either and was closed with the warning, its write-off waiting in the workflow. Company 2
// writes off by workflow, and its ICMS/IPI assessment of that month is closed, so a closed
// invoice of the month cannot be reopened.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

// Builds four invoices that differ only in what closing them would meet, then adds the order,
// divergence, workflow request and closed tax period that those cases rest on. Keys are reserved
// in blocks of four, and index n ties an invoice to its item and its case: 0 is 30901, 3 is 30904.
// Material and warehouse are borrowed from invoice 30001, which NotaEntradaItens writes, so that
// must have run before. At the end the sequences are moved up past the keys inserted by hand.
void NotaEntradaFechamento(db::Engine& e, double hoje) {
    if (Escalar(e, "SELECT 1 FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9001").IsNull()) return;
    // Invoice 30001 has a single item, so MIN simply reads its material. Without that invoice MIN
    // gives NULL and the function ends below, before writing.
    const db::Value material = Escalar(e, "SELECT MIN(I.CODIGO_MATERIAL) FROM KORVA_MAT.ITEM_ENTRADA I, "
                                          "KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
                                          "I.SEQUENCIAL_NOTA_ENTRADA AND N.NOTA_ENTRADA = 30001 AND N.CODIGO_EMPRESA = 2");
    // Read from the same item as the material, so the one NULL test below covers both.
    const db::Value almoxarifado = Escalar(e, "SELECT MIN(I.CODIGO_ALMOXARIFADO) FROM KORVA_MAT.ITEM_ENTRADA I, "
                                              "KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
                                              "I.SEQUENCIAL_NOTA_ENTRADA AND N.NOTA_ENTRADA = 30001 AND N.CODIGO_EMPRESA = 2");
    if (material.IsNull()) return;
    // Five days before the invoices of NotaEntradaItens, which are entered at hoje - 75. The
    // order, the divergence and the tax period are all dated from this day.
    const double dia = hoje - 80;
    // All four keys are taken before the first insert, because later rows need notas[2] and
    // notas[3] again.
    const std::vector<std::int64_t> notas = ChavesLivres(e, "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", 4);
    const std::vector<std::int64_t> itens = ChavesLivres(e, "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", 4);
    for (size_t n = 0; n < 4; ++n) {
        // Indexes 1 and 3 are 30902 and 30904.
        const bool semCfop = n == 1 || n == 3;
        // The header's 1000 is its one item's 50 kg at 20, with no discount, freight or expenses,
        // so products and total are equal. Only index 3 gets status 'V'; the others stay 'A'.
        Executa(e,
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                "SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, "
                "DATA_ENTRADA, DATA_CRIACAO, TOTAL_PRODUTOS, VALOR_TOTAL, DESCONTOS, FRETE, DESPESAS_ACESSORIAS, VALOR_IPI, "
                "VALOR_SERVICO, SUBSTITUICAO_ICMS, SITUACAO, ORIGEM, CONFERIDA, TIPO_FRETE, CODIGO_INDICE, IMPORTADA, "
                "RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, TIPO_DOCUMENTOS_RELACIONADOS) VALUES "
                "(:K, 2, 9001, 105, 1, :N, '1', 'NF', :D, :D, :D, 1000, 1000, 0, 0, 0, 0, 0, 0, :S, 'M', 'S', 'C', 1, 0, "
                "0, 0, 0, 'NE')",
                {BindChave("K", notas[n]), BindChave("N", 30901 + n), BindData("D", dia),
                 BindTexto("S", n == 3 ? "V" : "A")});
        // ICMS is 12 % of 1000 = 120, and the unit cost leaves it out: (1000 - 120) / 50 = 17.6.
        // Quantity, price, tax and cost are literals, so changing one means reworking the rest. A
        // missing CFOP is bound as a typed NULL, which lets the same statement serve both cases.
        Executa(e,
                "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, UNIDADE_ENTRADA, CODIGO_UNIDADE_MEDIDA, "
                "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, "
                "SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, "
                "QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, DESCONTO_NOTA, DESPESAS_ACESSORIAS, "
                "ICMS, CODIGO_TIPO_TRIBUTACAO, CREDITA_ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, VALOR_UNITARIO, "
                "TRIBUTACAO_ALTERADA_MANUAL, VALOR_DESCONTO_ITEM) VALUES (:I, :N, 2, :M, :A, 'KG', 'KG', :C, '000', "
                "'03', '50', '50', 50, 50, 50, 20, 1000, 1000, 0, 0, 12, 1, 1, 1000, 120, 17.6, 0, 0)",
                {BindChave("I", itens[n]), BindChave("N", notas[n]),
                 BindNumero("M", Numero(material)), BindNumero("A", Numero(almoxarifado)),
                 semCfop ? db::Bind{"C", db::FieldType::Float, db::ParamDir::In, db::Value()} : BindNumero("C", 1102)});
    }
    // 30903 delivers order 903/2024, which asked for 40 kg.
    Executa(e, "INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
               "NUMERO_ORDEM_COMPRA, DATA_EMISSAO) VALUES (:K, 2024, 903, :D)",
            {BindChave("K", notas[2]), BindData("D", dia - 5)});
    // The same material as the invoice item, 40 ordered against 50 delivered: the 10 kg over are
    // what makes 30903 diverge.
    Executa(e, "INSERT INTO KORVA_MAT.ITEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_ITEM_COMPRA, "
               "CODIGO_MATERIAL, QUANTIDADE) VALUES (2024, 903, 1, :M, 40)",
            {BindNumero("M", Numero(material))});
    // 30904: the warning its closing found and the request waiting for the approver.
    const std::vector<std::int64_t> divergencia =
        ChavesLivres(e, "KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", "ID_NOTA_ENTRADA_DIVERGENCIA", 1);
    // Points at both the invoice and its item, index 3 in each block, where the loop left the CFOP
    // empty. The text carries the material's code, so it follows whatever 30001 supplied.
    Executa(e, "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
               "SEQUENCIAL_ITEM_ENTRADA, TIPO, SITUACAO, DESCRICAO, DATA) VALUES (:I, :K, :IT, 'A', 'P', :T, :D)",
            {BindChave("I", divergencia[0]), BindChave("K", notas[3]),
             BindChave("IT", itens[3]),
             BindTexto("T", "Item do material " + std::to_string(Chave64(material)) + " sem CFOP."),
             BindData("D", dia)});
    const std::vector<std::int64_t> pedido =
        ChavesLivres(e, "KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW", "ID_APROVACAO_DIVERG_WORKFLOW", 1);
    // Tied to the invoice by notas[3] and dated the same day as the divergence it asks about.
    Executa(e, "INSERT INTO KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, "
               "SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO) VALUES (:I, :K, :D, 'COMPRADOR', 'P')",
            {BindChave("I", pedido[0]), BindChave("K", notas[3]), BindData("D", dia)});
    // Changes the setting for the whole company, not just these four invoices. Being an UPDATE, it
    // takes effect only where company 2 already has its parameter row.
    Executa(e, "UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 2");
    // The month of those entries closed for ICMS/IPI.
    const std::vector<std::int64_t> apuracao = ChavesLivres(e, "KORVA_FIS.APURACAO_ICMS", "ID_APURACAO_ICMS", 1);
    // The period is the whole calendar month around the entry day: an entry on the 17th of a
    // 30-day month gives the 1st to the 30th. Closing 40 days after the entry always falls beyond
    // the month's end, which is at most 30 days away, and still 40 days before hoje.
    Executa(e, "INSERT INTO KORVA_FIS.APURACAO_ICMS (ID_APURACAO_ICMS, CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL, "
               "DATA_FECHAMENTO) VALUES (:I, 2, TRUNC(CAST(:D AS DATE), 'MM'), LAST_DAY(TRUNC(CAST(:D AS DATE), 'MM')), :F)",
            {BindChave("I", apuracao[0]), BindData("D", dia), BindData("F", dia + 40)});
    // The sequences hand out keys after these.
    for (const auto& [sequencia, tabela, coluna] :
         {std::tuple{"KORVA_MAT.SQ_NOTA_ENTRADA", "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"},
          std::tuple{"KORVA_MAT.SQ_ITEM_ENTRADA", "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA"},
          std::tuple{"KORVA_MAT.SQ_NOTA_ENTRADA_DIVERGENCIA", "KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA",
                     "ID_NOTA_ENTRADA_DIVERGENCIA"},
          std::tuple{"KORVA_MAT.SQ_APROVACAO_DIVERG_WORKFLOW", "KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW",
                     "ID_APROVACAO_DIVERG_WORKFLOW"}}) {
        // NVL turns the NULL of an empty table into 0, so the comparison below has a number to
        // work with.
        const double maximo = Numero(Escalar(e, std::string("SELECT NVL(MAX(") + coluna + "), 0) FROM " + tabela));
        // Each test draws a value, so the loop itself advances the sequence. With a highest key of
        // 340 and a sequence stepping by one from 336, it draws 337 to 340 and stops; the next key
        // handed out is 341. A sequence already ahead loses one value.
        while (Numero(Escalar(e, std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL")) < maximo) {
        }
    }
}

}  // namespace demo
