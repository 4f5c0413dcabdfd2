/*
 * Builds the database content that the invoice layout tests print from, and offers helpers to read
 * printed rows and compare documents with golden files. SetUp writes the base registers and one
 * set of notes; the other builders add billed notes, customer returns or standalone invoices on
 * top, so they need SetUp to have run first. The rows are tied together by literal keys repeated
 * across tables, and money amounts are typed in already rounded, so a change to one price must be
 * carried into item, tax, title and total rows. A test then fills list 0 with the notes to print,
 * takes a window description from Janela and checks the resulting document.
 */
#include "layouts/tests/NotasFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/db/Routines.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

namespace layouts_testes {

// Both delivery routes throw before anything is sent, so a test can follow what a print run does
// when the printer fails, whether the job goes out as a document or as PDF.
void Desligada::Deliver(const print::PrintDocument&, const Target&) { throw core::Exception("impressora desligada"); }
void Desligada::DeliverPdf(const std::string&, const std::string&, const Target&) {
    throw core::Exception("impressora desligada");
}

// Rows count from 1 and pages from 0, so linha has to be at least 1. A row past the end of the
// page gives an empty text, which lets a test assert that nothing was printed there; a page that
// does not exist throws std::out_of_range from at().
std::string Linha(const print::PrintDocument& d, int linha, int pagina) {
    std::vector<std::string> rows = print::PageRows(d.pages.at(static_cast<std::size_t>(pagina)));
    return linha <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(linha - 1)] : "";
}

// Cuts a field out of a single printed row. Because Linha gives an empty text for a row below the
// last one, a missing row reaches the comparison as text and not as an exception.
std::string Em(const print::PrintDocument& d, int linha, int coluna, int n, int pagina) {
    return core::Copy(Linha(d, linha, pagina), coluna, n);
}

// Registers go in before the rows that name them: countries before companies, products before
// prices and items, customers and the load before orders, orders before notes. Keep that order
// when adding data, and keep new keys clear of the ones the other builders insert later.
void NotasFixture::SetUp() {
    // The clock is pinned before anything else runs, so that dates taken from it are the same in
    // each run and golden files stay comparable.
    robot.SetNow(agora);
    t.Database().Session().SetCompany(db::Value(1));
    t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}, {"CODIGO_DDI", "55"}});
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORÍFICO UM S/A"}, {"CODIGO_PAIS", 1058}, {"SIF", "1234"}});
    testing_db::Empresa(t, 4, "FRIG", {{"RAZAO_SOCIAL", "QUARVIO COLVERA"}, {"CODIGO_PAIS", 1058}});
    testing_db::Empresa(t, 5, "FRIG", {{"RAZAO_SOCIAL", "QUARVIO SENVARA"}, {"CODIGO_PAIS", 1058}});
    // Each of the three companies gets its own parameter row. NotaDoFaturamento later updates the
    // row of company 1, so that row has to exist by then.
    for (int e : {1, 4, 5}) t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", e}, {"IMPRIME_FRETE_NOTA", 1}, {"PERCENTUAL_BASE", 0}});
    // The counters start far apart (1234, 500 and 700), so a number drawn from the wrong company's
    // sequence is recognisable at once in a test.
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIA_NOTA", 1234}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 4}, {"SEQUENCIA_NOTA", 500}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 5}, {"SEQUENCIA_NOTA", 700}});
    // TABELA_PAUTA 9 names the price table whose rows are inserted below as
    // SEQUENCIAL_TABELA_PRECO 9; the two numbers must change together.
    t.Insert("KORVA.CONFIG_KORVA", {{"IMPRIME_NOTA_SAIDA", "ex_impressao_nota_saida_quarvio"},
                                    {"CONTROLA_FORMULARIO", 0},
                                    {"TABELA_PAUTA", 9}});
    // Category 3 is the one the orders of this fixture use, and the ICMS group lines in Devolucoes
    // are keyed to it as well.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                            {"DESCRICAO", "VENDA"},
                                            {"SERIE_CATEGORIA", "1"},
                                            {"ESPECIE_CATEGORIA", "NF"},
                                            {"VALIDA_SUFRAMA", 1}});
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 5101},
                                             {"DESCRICAO", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRIGORÍFICO"}});
    // Two classifications with different letters: products 1 and 2 share the first and product 3
    // has the second. A note with all three products therefore has a repeated classification as
    // well as a distinct one.
    t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 1}, {"CODIGO_NCM", "02013000"}, {"CODIGO_CLASSIFICACAO", "A"}});
    t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 2}, {"CODIGO_NCM", "16010000"}, {"CODIGO_CLASSIFICACAO", "B"}});
    // The codes are text with a leading zero ("0101"), unlike the numeric key seq. Item rows of
    // ordinary notes refer to seq, while the standalone invoices in Avulsas carry the text code.
    struct P {
        int seq;
        const char* codigo;
        const char* descricao;
        int classificacao;
    } produtos[] = {{1, "0101", "PICANHA BOVINA RESFRIADA", 1},
                    {2, "0202", "ALCATRA BOVINA EMBALADA A VÁCUO", 1},
                    {3, "0303", "LINGUIÇA TOSCANA CAIXA 5 KG", 2}};
    for (const P& p : produtos)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.seq}, {"CODIGO_PRODUTO", p.codigo}, {"DESCRICAO", p.descricao},
                                       {"UNIDADE", "KG"}, {"ID_CLASSIFICACAO_FISCAL", p.classificacao}});
    // The guideline price of the picanha is above its price on the note.
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 9}, {"SEQUENCIAL_PRODUTO", 1}, {"VALOR", 21.5}});
    // The opposite case to the picanha: 30,00 here is below the 32,49 charged on the notes, while
    // 21,50 is above 19,90. With both on one note, a test sees each side of the comparison.
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 9}, {"SEQUENCIAL_PRODUTO", 2}, {"VALOR", 30.0}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 50}, {"NOME", "CARLOS MOTORISTA"}});
    // One load for all the notes SetUp writes, including those of companies 4 and 5, although the
    // load itself belongs to company 1. Its driver is employee 50, inserted just before.
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"},
                                    {"PLACA_VEICULO", "ABC1D23"}, {"CODIGO_MOTORISTA", 50}, {"NUMERO_LACRE", "L-778"}});
    // The six customers differ in what a layout may branch on: person type J, F or E, a state or
    // EX for abroad, and a tax number or an empty one. Customers 14 and 15 differ in their SUFRAMA
    // date: one runs to 31/12/2024, the other ended on 12/03/2024, one day before the notes' issue
    // date of 13/03/2024.
    struct C {
        int codigo;
        const char* tipo;
        const char* uf;
        const char* nome;
        const char* cgc;
        // Columns that just some customers have. They are kept out of the common row so that the
        // others are inserted without them.
        Row extra;
    } clientes[] = {
        {10, "J", "SP", "AÇOUGUE BOA CARNE LTDA", "11.222.333/0001-81", {{"INSCRICAO_ESTADUAL", "110042490114"}}},
        {11, "F", "SP", "JOÃO DA SILVA", "123.456.789-09", {{"INSCRICAO_ESTADUAL", "ISENTO"}}},
        {12, "E", "EX", "IMPORTADORA DEL SUR", "", {}},
        {13, "J", "EX", "ASIA MEAT TRADING", "", {}},
        {14, "J", "AM", "MERCADO MANAUS LTDA", "44.555.666/0001-99",
         {{"SUFRAMA", "200100300"}, {"DATA_VALIDADE_SUFRAMA", "31/12/2024"}}},
        {15, "J", "AM", "MERCADO VENCIDO LTDA", "44.555.666/0002-70",
         {{"SUFRAMA", "200100301"}, {"DATA_VALIDADE_SUFRAMA", "12/03/2024"}}},
    };
    for (const C& c : clientes) {
        // Address, city and phone are the same for all six customers, so a test that has to tell
        // customers apart must look at name, tax number or state. The city has to stay equal to
        // the one in the PRECO_FRETE row at the end of SetUp.
        Row r{{"TIPO_PESSOA", c.tipo}, {"RAZAO_SOCIAL", c.nome}, {"CGC", c.cgc}, {"ENDERECO", "RUA DAS PALMEIRAS"},
              {"NUMERO", "120"}, {"BAIRRO", "CENTRO"}, {"CEP", "79000-000"}, {"CIDADE", "CAMPO GRANDE"}, {"FONE", "(67) 3321-0000"}};
        testing_db::Junta(r, c.extra);
        testing_db::Cliente(t, c.codigo, c.uf, r);
    }
    // The first note is the rich one: two-line body remark, volumes, weights and freight, where
    // 581,84 + 25,50 = 607,34. Its long remark holds unbroken runs of 150 and 120 characters,
    // which offer no blank to wrap at. The other notes have no freight and no extras, so their
    // total equals their products.
    struct N {
        int seq, empresa, cliente;
        double produtos, frete, total;
        Row extra;
    } notas[] = {
        {kNotaCompleta, 1, 10, 581.84, 25.5, 607.34,
         {{"OBSERVACOES_CORPO", "ENTREGAR PELA MANHÃ\r\nPORTARIA 2 - DOCA 4"},
          {"OBSERVACOES", std::string("PEDIDO SUJEITO A CONFERÊNCIA NA ENTREGA. ") + std::string(150, 'X') + " " +
                              std::string(120, 'Y') + " FIM DA OBSERVAÇÃO"},
          {"QUANTIDADE_VOLUMES", 18}, {"ESPECIE_VOLUMES", "CAIXAS"}, {"MARCA", "QUARVIO"},
          {"PESO_BRUTO", 27.845}, {"PESO_LIQUIDO", 24.845}}},
        {kNotaPessoa, 1, 11, 521.84, 0, 521.84, {}},
        {kNotaColvera, 4, 12, 581.84, 0, 581.84, {}},
        {kNotaSenvara, 5, 13, 581.84, 0, 581.84, {}},
        {kNotaSuframa, 1, 14, 521.84, 0, 521.84, {}},
        {kNotaVencida, 1, 15, 521.84, 0, 521.84, {}},
    };
    for (const N& n : notas) {
        // Order and note share the same key, n.seq, which is why SEQUENCIAL_PEDIDO in the note
        // below is also n.seq. The order number is shifted by 7000 (note 1 has order 7001), so
        // printing the key in place of the number shows up.
        testing_db::Pedido(t, n.seq, {{"NUMERO_PEDIDO", 7000 + n.seq}, {"CODIGO_EMPRESA", n.empresa}, {"CODIGO_CLIENTE", n.cliente},
                                      {"SEQUENCIAL_ROMANEIO", 1}, {"SITUACAO", "F"}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}});
        // NOTA_SAIDA starts out equal to the key and SITUACAO is "G". A number drawn from the
        // company's sequence, 1234 for company 1, is therefore easy to tell from the initial one.
        Row r{{"SEQUENCIAL_NOTA_SAIDA", n.seq}, {"NOTA_SAIDA", n.seq}, {"CODIGO_EMPRESA", n.empresa},
              {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", n.seq}, {"CODIGO_CLIENTE", n.cliente},
              {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"}, {"ORIGEM", "A"},
              {"DATA_EMISSAO", "13/03/2024"}, {"DATA_SAIDA", "13/03/2024"}, {"TIPO_FRETE", "C"},
              {"TOTAL_PRODUTOS", n.produtos}, {"FRETE", n.frete}, {"VALOR_TOTAL", n.total}};
        testing_db::Junta(r, n.extra);
        t.Insert("KORVA_MAT.NOTA_SAIDA", r);
    }
    // The items: 12,345 kg x 19,90 = 245,67; 8,500 kg x 32,49 = 276,17 (276,165 rounded
    // up); 4 boxes billed by the unit x 15,00 = 60,00. Products 581,84.
    int item = 1;
    // The item counter is captured by reference and runs on over all calls, so keys stay unique
    // across notes: the first note takes 1 to 3, the next 4 to 6, and so on up to 15. The flag
    // decides whether the third item, the one billed by the unit, is added.
    auto itens = [&](int nota, bool tres) {
        // Type "P" prices by weight, so 12,345 x 19,90 counts and the 3 pieces do not; multiplying
        // the pieces would give 59,70. The ICMS is 12 % of the rounded amount: 245,67 x 0,12 =
        // 29,4804, stored as 29,48.
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", item++}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"SEQUENCIAL_PRODUTO", 1},
                                                  {"QUANTIDADE", 3}, {"PESO", 12.345}, {"VALOR_UNITARIO", 19.9}, {"TIPO_UNIDADE_MEDIDA", "P"},
                                                  {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"ALIQUOTA_ICMS_NFE", 12},
                                                  {"CODIGO_NATUREZA_OPERACAO", 5101}, {"BASE_CALCULO_ICMS", 245.67}, {"VALOR_ICMS_NFE", 29.48}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", item++}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"SEQUENCIAL_PRODUTO", 2},
                                                  {"QUANTIDADE", 2}, {"PESO", 8.5}, {"VALOR_UNITARIO", 32.49}, {"TIPO_UNIDADE_MEDIDA", "P"},
                                                  {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"ALIQUOTA_ICMS_NFE", 12},
                                                  {"CODIGO_NATUREZA_OPERACAO", 5101}, {"BASE_CALCULO_ICMS", 276.17}, {"VALOR_ICMS_NFE", 33.14}});
        // A two-item note ends here, at 245,67 + 276,17 = 521,84, the product total such notes
        // were given above.
        if (!tres) return;
        // Type "U" prices by the unit: 4 x 15,00 = 60,00, while the weight of 20 is just carried
        // along. A layout that took the weight here would print 300,00.
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", item++}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"SEQUENCIAL_PRODUTO", 3},
                                                  {"QUANTIDADE", 4}, {"PESO", 20}, {"VALOR_UNITARIO", 15}, {"TIPO_UNIDADE_MEDIDA", "U"},
                                                  {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"CODIGO_UNIDADE_MEDIDA", "CX"}, {"ALIQUOTA_ICMS_NFE", 12},
                                                  {"CODIGO_NATUREZA_OPERACAO", 5101}, {"BASE_CALCULO_ICMS", 60}, {"VALOR_ICMS_NFE", 7.2}});
    };
    // The literals have to match the note constants used above: the three-item notes are those
    // with products of 581,84, the two-item ones those with 521,84. If a constant is renumbered,
    // these lists must follow or totals and items part ways.
    for (int n : {1, 3, 4}) itens(n, true);
    for (int n : {2, 5, 6}) itens(n, false);
    // Three instalments of the complete note: 202,45 + 202,45 + 202,44 = 607,34.
    const struct {
        // The last instalment is one cent lower because 607,34 does not divide by three; equal
        // parts of 202,45 would add up to 607,35.
        int seq;
        const char* numero;
        double valor;
        const char* vencimento;
    } titulos[] = {{1, "1-1", 202.45, "12/04/2024"}, {2, "1-2", 202.45, "13/05/2024"}, {3, "1-3", 202.44, "12/06/2024"}};
    for (const auto& ti : titulos) {
        // Each title needs two rows, the title itself and the link that ties it to an order and a
        // note. A note's titles are found through the link, since the title row holds no note key.
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", ti.seq}, {"NUMERO_TITULO", ti.numero}, {"CODIGO_EMPRESA", 1},
                                              {"VALOR", ti.valor}, {"DATA_VENCIMENTO", ti.vencimento}, {"SITUACAO", "G"}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", ti.seq}, {"SEQUENCIAL_PEDIDO", kNotaCompleta},
                                                             {"SEQUENCIAL_NOTA_SAIDA", kNotaCompleta}});
    }
    // A title of the same order tied to another note keeps its number.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"NUMERO_TITULO", "99-1"}, {"VALOR", 1}, {"SITUACAO", "G"}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"SEQUENCIAL_PEDIDO", kNotaCompleta},
                                                         {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}});
    // The debited tax agrees with the items: 29,48 + 33,14 + 7,20 = 69,82, which is also 12 % of
    // 581,84 after rounding. Changing an item's ICMS means changing this row too.
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 1}, {"SEQUENCIAL_NOTA_SAIDA", kNotaCompleta}, {"TIPO_IMPOSTO", 1},
                                            {"TIPO_TRIBUTACAO", 1}, {"CODIGO_NATUREZA_OPERACAO", 5101}, {"BASE_CALCULO", 581.84},
                                            {"ALIQUOTA", 12}, {"IMPOSTO_DEBITADO", 69.82}, {"OBSERVACAO", "ICMS NORMAL"}});
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 1}, {"CODIGO_EMPRESA", 1}, {"CIDADE", "CAMPO GRANDE"},
                                       {"TIPO_FRETE", "1"}, {"PRECO", 0.1}, {"ALIQUOTA_FRETE", 12}});
    // Comes last because it uses customer 10, load 1, category 3 and product 1. With 21 items at
    // 10,00 the note is worth 210,00 and gives the layouts a long item list.
    NotaDeItens(kNotaCheia, 21);
}

// Writes a note of any length for company 1, replacing an earlier one with the same key, so a test
// can call it again with another count. Each item has quantity 1 and weight 1 at 10,00, so it is
// worth 10,00 whether it is priced by unit or by weight, and the total is simply 10 x itens.
// Titles and tax rows tied to the key are left as they are.
void NotasFixture::NotaDeItens(int seq, int itens) {
    // Deletes run from the items up to the order, the reverse of the inserts below, so no row is
    // left for a moment naming a parent that is gone.
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
    t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
    t.Exec("DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(seq));
    testing_db::Pedido(t, seq, {{"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_ROMANEIO", 1}, {"SITUACAO", "F"},
                                {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", seq}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", seq}, {"CODIGO_CLIENTE", 10},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"}, {"DATA_EMISSAO", "13/03/2024"},
                                      {"TOTAL_PRODUTOS", 10.0 * itens}, {"VALOR_TOTAL", 10.0 * itens}});
    // Item keys are 1000 x seq + i, which keeps them apart from another seq's as long as a note
    // has at most 1000 items. The keys 1 to 15 given out in SetUp stay below this range for any
    // seq from 1 up.
    for (int i = 0; i < itens; ++i)
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 1000 * seq + i}, {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                  {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 1}, {"PESO", 1}, {"VALOR_UNITARIO", 10}});
}

// Gets its note from the billing routine instead of inserting it: carrier, load 5, delivery place
// and order 50 are prepared, the routine is run for the load, and the new note is looked up by its
// order. The keys are fixed, so a second call in the same test would insert the same rows again.
// If billing made no note, Texto gives an empty text and std::stoll throws, which ends the test
// there.
std::int64_t NotasFixture::NotaDoFaturamento() {
    // Key 3 leaves 1 and 2 to the carriers of Devolucoes, so both builders can serve one test.
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 3}, {"RAZAO_SOCIAL", "TRANSPORTES PANTANAL LTDA"},
                                          {"CGC", "55666777000188"}, {"ENDERECO", "RUA DO PORTO"}, {"NUMERO", "45"},
                                          {"CIDADE", "CORUMBA"}, {"UF", "MS"}, {"INSCRICAO_ESTADUAL", "283556677"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 5}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"},
                                    {"PLACA_VEICULO", "QRS7T89"}, {"NUMERO_LACRE", "L661906"},
                                    {"SEQUENCIAL_TRANSPORTADORA", 3}});
    // The order goes to a delivery place of its customer, which the company's remark heads.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET OBSERVACAO_LOCAL_ENTREGA = 'ENTREGA NO ENDERECO ABAIXO, NAO NO CADASTRO' "
           "WHERE CODIGO_EMPRESA = 1");
    // Street, number, district and postal code differ from the customer's registered address, so a
    // printed address shows which of the two was used. The city is the same in both.
    t.Insert("KORVA_FIN.LOCAL_ENTREGA", {{"SEQUENCIAL_LOCAL_ENTREGA", 7}, {"CODIGO_CLIENTE", 10},
                                         {"ENDERECO", "AV. DOS FRIGORÍFICOS"}, {"NUMERO", "1500"},
                                         {"BAIRRO", "DISTRITO INDUSTRIAL"}, {"CEP", "79100-000"},
                                         {"CIDADE", "CAMPO GRANDE"}, {"UF", "MS"}});
    // The first item carries a discount of 10 %: 32 x 66,26 = 2.120,32, less 212,032 gives
    // 1.908,288, rounded to 1.908,29. The second is 8,5 x 32,49 = 276,17. NotaComDescontos relies
    // on exactly these two amounts.
    testing_db::Pedido(t, 50, {{"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_ROMANEIO", 5},
                               {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"QUANTIDADE_PARCELAS", 1},
                               {"SEQUENCIAL_LOCAL_ENTREGA", 7}},
                       {{{"SEQUENCIAL_PRODUTO", 1}, {"TIPO_UNIDADE_MEDIDA", "P"}, {"QUANTIDADE_FATURAR", 2},
                         {"QUANTIDADE_PESO", 32}, {"VALOR_UNITARIO", 66.26}, {"DESCONTO", 10}},
                        {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "P"}, {"QUANTIDADE_FATURAR", 1},
                         {"QUANTIDADE_PESO", 8.5}, {"VALOR_UNITARIO", 32.49}}});
    t.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5); END;");
    return std::stoll(Texto("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 50"));
}

// Adds three discounts to the billed note and sets the total that goes with them. The amounts are
// constants worked out from the items of NotaDoFaturamento, not read back from the note, so a
// price changed there must be recalculated here.
std::int64_t NotasFixture::NotaComDescontos() {
    const std::int64_t nota = NotaDoFaturamento();
    // Products 1.908,29 + 276,17 = 2.184,46; 5 % of it is 109,223 -> 109,22 and 2 % 43,6892
    // -> 43,69; the special 1 % (21,84) stays in: the note is worth 2.031,55.
    const struct {
        int id;
        const char* tipo;
        double percentual, valor;
    } descontos[] = {{901, "PR", 5, 109.22}, {902, "CO", 2, 43.69}, {903, "ES", 1, 21.84}};
    for (const auto& d : descontos)
        t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", d.id}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                                   {"TIPO", d.tipo}, {"PERCENTUAL", d.percentual}, {"VALOR", d.valor}});
    // The total is overwritten because the discounts were added after billing: 2.184,46 - 109,22 -
    // 43,69 = 2.031,55.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 2031.55 WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    return nota;
}

// Hangs four more titles on the note of the natural person, keys 11 to 14, due from 11/04 to
// 14/04/2024. The value of 1.234.567,89 has nothing to do with the note's 521,84; it is there to
// fill the amount column. The note already has the title "99-1" from SetUp, which belongs to
// another order.
void NotasFixture::QuatroParcelas() {
    for (int i = 1; i <= 4; ++i) {
        // Number and due date are built by appending i as one digit, so the loop cannot go past 9
        // without producing a malformed date.
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 10 + i}, {"NUMERO_TITULO", "2-A000" + std::to_string(i)},
                                              {"CODIGO_EMPRESA", 1}, {"VALOR", 1234567.89},
                                              {"DATA_VENCIMENTO", "1" + std::to_string(i) + "/04/2024"}, {"SITUACAO", "G"}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 10 + i},
                                                             {"SEQUENCIAL_PEDIDO", kNotaPessoa},
                                                             {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}});
    }
}

// Replaces the contents of list 0 with the given notes. The list lives outside the fixture, so it
// is cleared first; otherwise notes chosen by an earlier call would be printed too. An empty
// vector leaves the list empty.
void NotasFixture::Chave0(const std::vector<int>& notas) {
    LimpaClausulaIn(0);
    for (int n : notas) InsereClausulaIn(0, Variant(std::int64_t(n)));
}

// Describes the print window as if the given note were selected, taking company and SIF from the
// database so that they agree with the note. The company name is a fixed text without accents
// whatever the company, so a layout that prints it can be told from one that reads the accented
// name from the database.
layouts::TJanelaNotas NotasFixture::Janela(int notaAtual, double controla, std::int64_t numeroInicial) {
    layouts::TJanelaNotas j;
    j.notaAtual = notaAtual;
    db::Value e = t.Scalar("SELECT CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(notaAtual));
    // A note without a company gives company 0, and a SIF that is not text becomes an empty
    // string, so a test can open the window on a note that does not exist.
    j.empresaLista = e.IsNull() ? 0 : e.Integer();
    db::Value sif = t.Scalar("SELECT SIF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = " + std::to_string(j.empresaLista));
    j.sif = sif.IsText() ? sif.Text() : "";
    j.razaoSocialEmpresa = "FRIGORIFICO UM S/A";
    j.controlaFormulario = controla;
    j.numeroInicial = numeroInicial;
    // The window keeps a pointer to the fixture's own job, so it must not outlive the test that
    // asked for it.
    j.job = &job;
    return j;
}

// Checks one document in three renderings against files that share the name nome. EXPECT_EQ lets
// the run go on after a difference, so one run reports all the renderings that changed.
void NotasFixture::Goldens(const std::string& nome, const print::PrintDocument& d) {
    const std::string pasta = KORVA_LAYOUTS_GOLDEN_DIR;
    EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".txt", print::RenderTextPages(d)), "");
    EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".escp", print::RenderEscP(d)), "");
    // For PDF the extracted texts are compared, one per line in page order, rather than the file's
    // bytes. Changes of position, font or page break that leave the texts and their order alone
    // are therefore not noticed here.
    std::string texto;
    for (const auto& p : print::testing::InspectPdf(print::RenderPdf(d)))
        for (const std::string& s : p.texts) texto += s + "\n";
    EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".pdf.txt", texto), "");
}

// Adds what customer returns need on top of SetUp: entities, ICMS lines, carriers, properties and
// four returns. It can run once per test, since its keys are fixed, and Avulsas already calls it.
void NotasFixture::Devolucoes() {
    // Customers as entities: code and name print as "code - name".
    const struct {
        int cliente;
        const char* nome;
    } entidades[] = {{10, "ACOUGUE BOA CARNE LTDA"}, {11, "JOAO DA SILVA"}, {12, "IMPORTADORA DEL SUR"}, {13, "ASIA MEAT TRADING"}};
    for (const auto& e : entidades) {
        // Customer 10 becomes entity 910 with code 510, so key, code and customer number cannot be
        // mistaken for each other in print. The names of 10 and 11 are written without accents,
        // unlike those in CLIENTE, which shows which table a printed name came from.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 900 + e.cliente}, {"CODIGO_ENTIDADE", 500 + e.cliente}, {"NOME", e.nome}});
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET ID_ENTIDADE = " + std::to_string(900 + e.cliente) +
               " WHERE CODIGO_CLIENTE = " + std::to_string(e.cliente));
    }
    // Two of each register a return joins, so a join that lost its condition shows.
    t.Insert("KORVA_FIN.TIPO_CLIENTE", {{"SEQUENCIAL_TIPO_CLIENTE", 1}, {"DESCRICAO", "ACOUGUE"}});
    t.Insert("KORVA_FIN.TIPO_CLIENTE", {{"SEQUENCIAL_TIPO_CLIENTE", 2}, {"DESCRICAO", "MERCADO"}});
    t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 910}, {"SEQUENCIAL_TIPO_CLIENTE", 1}});
    // Entities 912 and 913 get no row here. The senvara return below is for customer 13, so it
    // covers a customer without a type.
    t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 911}, {"SEQUENCIAL_TIPO_CLIENTE", 2}});
    // One ICMS group, with its line for the category of the notes in every region.
    for (auto [uf, regiao] : {std::pair{"SP", 3}, std::pair{"EX", 9}, std::pair{"MS", 4}})
        t.Insert("KORVA_MAT.ESTADO", {{"UF", uf}, {"CODIGO_REGIAO_UF", regiao}});
    // DESTINO holds a region code from ESTADO: 3 is the region of SP and 9 that of EX. A domestic
    // customer thus meets situation 000 at 12 % and a foreign one 041 at 0 %.
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 1}, {"SEQUENCIAL_GRUPO_ICMS", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                           {"DESTINO", 3}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ALIQUOTA", 12}});
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 2}, {"SEQUENCIAL_GRUPO_ICMS", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                           {"DESTINO", 9}, {"CODIGO_SITUACAO_TRIBUTARIA", "041"}, {"ALIQUOTA", 0}});
    // Lines of another category and of another group that must not double the items.
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 4}, {"SEQUENCIAL_GRUPO_ICMS", 2}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                           {"DESTINO", 3}, {"CODIGO_SITUACAO_TRIBUTARIA", "020"}, {"ALIQUOTA", 4}});
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 3}, {"SEQUENCIAL_GRUPO_ICMS", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 8},
                                           {"DESTINO", 3}, {"CODIGO_SITUACAO_TRIBUTARIA", "090"}, {"ALIQUOTA", 7}});
    // Without a WHERE clause this reaches all products present at this moment; one inserted later
    // has no group and no billing description.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1, DESCRICAO_FATURAMENTO = DESCRICAO");
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET UNIDADE = 'CX' WHERE SEQUENCIAL_PRODUTO = 3");
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 1202},
                                             {"NOME", "DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABELECIMENTO"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"RAZAO_SOCIAL", "TRANSPORTES RIO BRILHANTE LTDA"},
                                          {"CGC", "33.444.555/0001-66"}, {"ENDERECO", "AV. DAS NACOES"}, {"NUMERO", "900"},
                                          {"CIDADE", "DOURADOS"}, {"UF", "MS"}, {"INSCRICAO_ESTADUAL", "283334445"},
                                          {"PLACA_VEICULO", "HTR4B56"}});
    // A second carrier and a second property stand beside the ones with full data; no return
    // written here refers to them, so their names in print point to a wrong join.
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"RAZAO_SOCIAL", "OUTRA TRANSPORTADORA"}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 2}, {"NOME", "SITIO VIZINHO"}, {"ENDERECO", "ESTRADA 2"}});
    // A property whose street was never typed.
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 1}, {"NOME", "FAZENDA SANTA RITA"}, {"BAIRRO", "ZONA RURAL"},
                                             {"CIDADE", "TERENOS"}, {"CEP", "79190-000"}, {"UF", "MS"},
                                             {"INSCRICAO_PRODUTOR", "283012345"}});
    // The complete note (company 1) and the colvera note: a promotional discount of the
    // colvera note (and a special one, which no return lists).
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", kNotaColvera},
                                               {"TIPO", "PR"}, {"PERCENTUAL", 10}, {"VALOR", 5}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 2}, {"SEQUENCIAL_NOTA_SAIDA", kNotaColvera},
                                               {"TIPO", "ES"}, {"PERCENTUAL", 1}, {"VALOR", 0.5}});

    // The colvera return: 5,125 kg of picanha of the colvera note at 19,90 = 101,9875 ->
    // 101,99 and 3,250 kg of alcatra of the complete note at 32,49 = 105,5925 -> 105,59;
    // products 207,58, less the discount of 5,00: 202,58.
    Devolucao(kDevolucaoColvera, 4, 3301, 10, "G", {});
    // Runs after Devolucao, which was given no notes and so wrote totals of zero. The net weight
    // is that of the two items, 5,125 + 3,250 = 8,375. The accessory expenses of 1,50 and the IPI
    // of 1,25 are stored but not part of the 202,58. The remark holds a line break so that it
    // prints as two lines.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = 1, TIPO_FRETE = 'C', TOTAL_PRODUTOS = 207.58, "
           "VALOR_TOTAL = 202.58, DESPESAS_ACESSORIAS = 1.5, ESPECIE_VOLUMES = 'CAIXAS', PESO_BRUTO = 9.875, "
           "PESO_LIQUIDO = 8.375, OBSERVACOES = 'DEVOLUÇÃO POR AVARIA' || CHR(13) || CHR(10) || 'CAIXAS AMASSADAS' "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(kDevolucaoColvera));
    // The key of the return is read off the line's own key by dropping the last digit: 1011 / 10 =
    // 101. The ids passed below must therefore begin with the value of the matching kDevolucao
    // constant.
    auto nota = [&](int id, int saida) {
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", {{"ID_DEVOLUCAO_CLIENTE_NOTA", id}, {"ID_DEVOLUCAO_CLIENTE", id / 10},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", id / 10}, {"SEQUENCIAL_NOTA_SAIDA", saida}});
    };
    // Uses the same scheme one level down: dn names the returned note and dn / 10 the return, so
    // 1012 puts the item under return 101.
    auto item = [&](int id, int dn, int produto, double quantidade, double peso, double unitario) {
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM", {{"ID_DEVOLUCAO_CLIENTE_ITEM", id}, {"ID_DEVOLUCAO_CLIENTE", dn / 10},
                                                      {"ID_DEVOLUCAO_CLIENTE_NOTA", dn}, {"SEQUENCIAL_PRODUTO", produto},
                                                      {"QUANTIDADE", quantidade}, {"PESO", peso}, {"VALOR_UNITARIO", unitario}});
    };
    nota(1011, kNotaColvera);
    // One return of company 4 takes goods from two notes, the second of them issued by company 1.
    nota(1012, kNotaCompleta);
    item(10111, 1011, 1, 2, 5.125, 19.9);
    item(10121, 1012, 2, 1, 3.25, 32.49);
    // The entry items carry the taxes of the return: 12 % of 101,99 is 12,24 and 12 % of 105,59 is
    // 12,67. Just the second has IPI, so a sum that drops a line is visible.
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", kDevolucaoColvera},
                                        {"CODIGO_NATUREZA_OPERACAO", 1202}, {"BASE_CALCULO_ICMS", 101.99},
                                        {"VALOR_ICMS_NFE", 12.24}, {"ALIQUOTA_ICMS_NFE", 12}, {"VALOR_IPI_NFE", 0}});
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 2}, {"SEQUENCIAL_NOTA_ENTRADA", kDevolucaoColvera},
                                        {"CODIGO_NATUREZA_OPERACAO", 1202}, {"BASE_CALCULO_ICMS", 105.59},
                                        {"VALOR_ICMS_NFE", 12.67}, {"ALIQUOTA_ICMS_NFE", 12}, {"VALOR_IPI_NFE", 1.25}});

    // The senvara return: 4 boxes of linguiça by the unit at 15,00 = 60,00.
    Devolucao(kDevolucaoSenvara, 5, 7701, 13, "", {});
    // The gross weight of 12.345,5 is far above the net weight of 20 on purpose: it brings a
    // thousands group into the weight field.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 60, VALOR_TOTAL = 60, PESO_BRUTO = 12345.5, "
           "PESO_LIQUIDO = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(kDevolucaoSenvara));
    nota(1021, kNotaSenvara);
    item(10211, 1021, 3, 4, 20, 15);

    // The last two returns differ from the others in their situation, "I" and "C". Both return the
    // note of customer 11 and leave their single item to Devolucao.
    Devolucao(kDevolucaoImpressa, 1, 8800, 11, "I", {kNotaPessoa});
    Devolucao(kDevolucaoCancelada, 1, 8900, 11, "C", {kNotaPessoa});
}

// Writes the entry note and the return under one key, then a line per returned note and its items.
// With an empty list it stops after the two headers, and the caller adds notes, items and totals
// itself. The header totals count 10,00 per returned note, whatever number of items is asked for.
void NotasFixture::Devolucao(int id, int empresa, int numero, int cliente, const std::string& situacao,
                             const std::vector<int>& notas, int itens) {
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", id}, {"NOTA_ENTRADA", numero}, {"CODIGO_EMPRESA", empresa},
                                        {"CODIGO_CLIENTE", cliente}, {"SERIE", "1"}, {"ESPECIE", "NF"}, {"ORIGEM", "D"},
                                        {"DATA_EMISSAO", "12/03/2024"}, {"DATA_ENTRADA", "13/03/2024"}, {"TIPO_FRETE", "F"},
                                        {"TOTAL_PRODUTOS", 10.0 * static_cast<double>(notas.size())},
                                        {"VALOR_TOTAL", 10.0 * static_cast<double>(notas.size())}});
    Row r{{"ID_DEVOLUCAO_CLIENTE", id}, {"CODIGO_CLIENTE", cliente}, {"CODIGO_EMPRESA", empresa},
          {"SEQUENCIAL_NOTA_ENTRADA", id}};
    // An empty situation leaves the column out of the insert instead of storing an empty text; the
    // senvara return uses this.
    if (!situacao.empty()) r.push_back({"SITUACAO", situacao});
    // A return in situation "I" also gets its entry note number; for the other situations that
    // column is not written.
    if (situacao == "I") r.push_back({"NUMERO_NOTA_ENTRADA", numero});
    t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE", r);
    for (std::size_t i = 0; i < notas.size(); ++i) {
        // Keys nest by hundreds: the second note of return 103 is 10301 and its first item
        // 1030100. They stay unique up to 100 notes per return and 100 items per note.
        const int dn = id * 100 + static_cast<int>(i);
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", {{"ID_DEVOLUCAO_CLIENTE_NOTA", dn}, {"ID_DEVOLUCAO_CLIENTE", id},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", id}, {"SEQUENCIAL_NOTA_SAIDA", notas[i]}});
        // The first note alone takes the requested number of items. With two notes and itens 5,
        // the first gets five lines and the second one; zero or less gives one line to each.
        const int n = i == 0 && itens > 0 ? itens : 1;
        for (int k = 0; k < n; ++k)
            t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM", {{"ID_DEVOLUCAO_CLIENTE_ITEM", dn * 100 + k}, {"ID_DEVOLUCAO_CLIENTE", id},
                                                          {"ID_DEVOLUCAO_CLIENTE_NOTA", dn}, {"SEQUENCIAL_PRODUTO", 1},
                                                          {"QUANTIDADE", 1}, {"PESO", 1}, {"VALOR_UNITARIO", 10}});
    }
}

// Adds standalone invoices, which have no order and take their items from ITEM_NOTA_SERVICO.
// Devolucoes has to run first because its entities are updated here and its carrier 1 is used by
// the foreign invoice. A test that calls this must not call Devolucoes as well.
void NotasFixture::Avulsas() {
    Devolucoes();
    // The entities carry what the standalone forms print of the customer.
    for (const char* coluna : {"ENDERECO", "NUMERO", "BAIRRO", "CEP", "CIDADE", "UF", "FONE"})
        t.Exec(std::string("UPDATE KORVA_VEN.ENTIDADE E SET ") + coluna + " = (SELECT C." + coluna +
               " FROM KORVA_VEN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)");
    // The link is the ID_ENTIDADE that Devolucoes put on the customers. The name is not copied, so
    // the entity keeps its own unaccented spelling.
    t.Exec("UPDATE KORVA_VEN.ENTIDADE E SET RG_INSCRICAO = (SELECT C.INSCRICAO_ESTADUAL FROM KORVA_VEN.CLIENTE C "
           "WHERE C.ID_ENTIDADE = E.ID_ENTIDADE), CPF_CNPJ = (SELECT C.CGC FROM KORVA_VEN.CLIENTE C "
           "WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)");
    // Company 3 exists just in tests that call Avulsas, and it gets a number sequence but no
    // parameter row.
    testing_db::Empresa(t, 3, "FRIG", {{"RAZAO_SOCIAL", "DRAVO ALIMENTOS S/A"}, {"CODIGO_PAIS", 1058}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 3}, {"SEQUENCIA_NOTA", 300}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DUP"}, {"DESCRICAO", "DUPLICATA"}});
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024' "
           "WHERE ID_ITEM_GRUPO_ICMS = 1");
    // The first two and the last carry the full cases. The others are small variations: situation
    // "I", origin "A" and no category, each changed alone so that a list which takes or skips one
    // shows which condition decided. Totals are typed in: the first is 521,84 + 150,00 of service
    // = 671,84 without its freight of 35,00, while the foreign one is 65,00 + 20,00 of freight =
    // 85,00.
    struct N {
        int seq, numero, empresa, cliente;
        const char* situacao;
        const char* origem;
        const char* frete;
        double valorFrete, produtos, total;
        Row extra;
    } notas[] = {
        {kAvulsaColvera, 4101, 4, 10, "G", "M", "C", 35, 521.84, 671.84,
         {{"OBSERVACOES_CORPO", "ENTREGAR PELA MANHÃ\r\nPORTARIA 2 - DOCA 4"},
          {"OBSERVACOES_ADICIONAIS", "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA.\r\nMERCADORIA INSPECIONADA."},
          {"QUANTIDADE_VOLUMES", 18}, {"ESPECIE_VOLUMES", "CAIXAS"}, {"PESO_BRUTO", 22.845}, {"PESO_LIQUIDO", 20.845}}},
        {kAvulsaEstrangeira, 4102, 4, 12, "G", "M", "F", 20, 65, 85,
         {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"QUANTIDADE_VOLUMES", 4}, {"ESPECIE_VOLUMES", "CAIXAS"}, {"PESO_BRUTO", 21.5},
          {"PESO_LIQUIDO", 20}}},
        {kAvulsaSenvara, 7101, 5, 11, "G", "M", "C", 0, 39.8, 39.8, {}},
        {kAvulsaImpressa, 7050, 5, 11, "I", "M", "C", 0, 39.8, 39.8, {}},
        {kAvulsaAutomatica, 4103, 4, 10, "G", "A", "C", 0, 39.8, 39.8, {}},
        {kAvulsaSemCategoria, 4104, 4, 10, "G", "M", "C", 0, 39.8, 39.8, {}},
        {kAvulsaDravo, 301, 3, 10, "G", "M", "F", 0, 265.53, 565.53, {}},
    };
    for (const N& n : notas) {
        Row r{{"SEQUENCIAL_NOTA_SAIDA", n.seq}, {"NOTA_SAIDA", n.numero}, {"CODIGO_EMPRESA", n.empresa},
              {"CODIGO_CLIENTE", n.cliente}, {"SITUACAO", n.situacao}, {"ORIGEM", n.origem},
              {"DATA_EMISSAO", "13/03/2024"}, {"DATA_SAIDA", "13/03/2024"}, {"TIPO_FRETE", n.frete},
              {"FRETE", n.valorFrete}, {"TOTAL_PRODUTOS", n.produtos}, {"VALOR_TOTAL", n.total}, {"SERIE", "1"},
              {"ESPECIE", "NF"}};
        // Leaves the category column out for one invoice, so a query that joins the category meets
        // a note without one.
        if (n.seq != kAvulsaSemCategoria) r.push_back({"SEQUENCIAL_CATEGORIA_PEDIDO", 3});
        testing_db::Junta(r, n.extra);
        t.Insert("KORVA_MAT.NOTA_SAIDA", r);
    }
    // Goods have type "P" and a product code, services type "S" and a null one. Quantity times
    // unit price gives the total in this table, so goods sold by weight hold the kilos in both
    // quantity and weight, unlike the pieces kept in ITEM_SAIDA_PRODUTO.
    struct I {
        int seq, nota;
        const char* tipo;
        const char* produto;
        std::string descricao;
        double quantidade, peso, unitario, total;
        const char* unidade;
        Row extra;
    } itens[] = {
        // 12,345 kg x 19,90 = 245,6655 -> 245,67; 8,500 kg x 32,49 = 276,165 -> 276,17.
        {20101, kAvulsaColvera, "P", "0101", "PICANHA BOVINA RESFRIADA", 12.345, 12.345, 19.9, 245.67, "KG",
         {{"ALIQUOTA_ICMS", 12}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}}},
        {20102, kAvulsaColvera, "P", "0202", "ALCATRA BOVINA EMBALADA A VÁCUO", 8.5, 8.5, 32.49, 276.17, "KG",
         {{"ALIQUOTA_ICMS", 12}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}}},
        {20103, kAvulsaColvera, "S", nullptr,
         "SERVIÇO DE DESOSSA, TOALETE E PORCIONAMENTO DE CORTES BOVINOS RESFRIADOS, COM EMBALAGEM A VÁCUO, "
         "ETIQUETAGEM INDIVIDUAL E ACONDICIONAMENTO EM CAIXAS DE PAPELÃO ONDULADO",
         1, 0, 150, 150, "UN", {{"ALIQUOTA_IRRF", 1.5}, {"ALIQUOTA_ISSQN_NFE", 2}}},
        {20201, kAvulsaEstrangeira, "P", "0303", "LINGUIÇA TOSCANA CAIXA 5 KG", 4, 20, 15, 60, "CX",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "041"}}},
        {20202, kAvulsaEstrangeira, "S", nullptr, "TAXA DE EMBALAGEM PARA EXPORTAÇÃO", 1, 0, 5, 5, "0", {}},
        {20301, kAvulsaSenvara, "P", "0101", "PICANHA BOVINA RESFRIADA", 2, 2, 19.9, 39.8, "KG",
         {{"ALIQUOTA_ICMS", 12}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}}},
        {20401, kAvulsaImpressa, "P", "0101", "PICANHA BOVINA RESFRIADA", 2, 2, 19.9, 39.8, "KG", {}},
        {20501, kAvulsaAutomatica, "P", "0101", "PICANHA BOVINA RESFRIADA", 2, 2, 19.9, 39.8, "KG", {}},
        {20601, kAvulsaSemCategoria, "P", "0101", "PICANHA BOVINA RESFRIADA", 2, 2, 19.9, 39.8, "KG", {}},
        // Goods 4,125 kg x 19,90 = 82,0875 -> 82,09 and 5,646 kg x 32,49 = 183,43854 -> 183,44;
        // goods 265,53; services 100,00 and 200,00, each withholding 10 %: 565,53 in all.
        {20701, kAvulsaDravo, "P", "0101", "PICANHA BOVINA RESFRIADA", 4.125, 4.125, 19.9, 82.09, "KG",
         {{"ALIQUOTA_ICMS", 12}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ALIQUOTA_IPI", 0}}},
        {20702, kAvulsaDravo, "P", "0202", "ALCATRA BOVINA EMBALADA A VÁCUO", 5.646, 5.646, 32.49, 183.44, "KG",
         {{"ALIQUOTA_ICMS", 12}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}}},
        {20703, kAvulsaDravo, "S", nullptr, "FRETE INTERNO E CARREGAMENTO", 1, 0, 100, 100, "UN",
         {{"ALIQUOTA_IRRF", 10}, {"ALIQUOTA_ISSQN_NFE", 2}}},
        {20704, kAvulsaDravo, "S", nullptr, "ARMAZENAGEM REFRIGERADA POR 10 DIAS", 2, 0, 100, 200, "UN",
         {{"ALIQUOTA_IRRF", 10}, {"ALIQUOTA_ISSQN_NFE", 3}}},
    };
    for (const I& i : itens) {
        // The operation code is written as text here, whereas the items of ordinary notes hold it
        // as a number.
        Row r{{"SEQUENCIAL_ITEM_NOTA_SERVICO", i.seq}, {"SEQUENCIAL_NOTA_SAIDA", i.nota}, {"TIPO", i.tipo},
              {"DESCRICAO", i.descricao}, {"QUANTIDADE", i.quantidade}, {"PESO", i.peso}, {"VALOR_UNITARIO", i.unitario},
              {"VALOR_TOTAL", i.total}, {"UNIDADE", i.unidade}, {"CODIGO_NATUREZA_OPERACAO", "5101"}};
        // A null pointer marks a service; its product code column is left out, so no value is
        // built from the pointer.
        if (i.produto) r.push_back({"CODIGO_PRODUTO", i.produto});
        testing_db::Junta(r, i.extra);
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", r);
    }
    // Three titles of the colvera invoice: 223,95 + 223,95 + 223,94 = 671,84; the printed
    // invoice's title already carries its number.
    const struct {
        // The titles of the dravo invoice share its odd cent as well: 282,77 + 282,76 = 565,53.
        int seq, nota;
        const char* numero;
        double valor;
        const char* vencimento;
    } titulos[] = {{2011, kAvulsaColvera, "201-1", 223.95, "12/04/2024"}, {2012, kAvulsaColvera, "201-2", 223.95, "13/05/2024"},
                   {2013, kAvulsaColvera, "201-3", 223.94, "12/06/2024"}, {2041, kAvulsaImpressa, "7050-1", 39.8, "12/04/2024"},
                   {2071, kAvulsaDravo, "207-1", 282.77, "12/04/2024"}, {2072, kAvulsaDravo, "207-2", 282.76, "13/05/2024"}};
    for (const auto& ti : titulos) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", ti.seq}, {"NUMERO_TITULO", ti.numero},
                                              {"VALOR", ti.valor}, {"DATA_VENCIMENTO", ti.vencimento}, {"SITUACAO", "G"},
                                              {"SEQUENCIAL_ESPECIE_TITULO", 1}});
        // These links name the note alone, as a standalone invoice has no order. A query that
        // reaches titles through the order finds none of them.
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", ti.seq},
                                                             {"SEQUENCIAL_NOTA_SAIDA", ti.nota}});
    }
    // The base is the goods alone, 521,84 without the service of 150,00, and 12 % of it is 62,62.
    // The dravo row below follows the same rule: 12 % of 265,53 is 31,86, with the services left
    // to the ISS row.
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 201}, {"SEQUENCIAL_NOTA_SAIDA", kAvulsaColvera},
                                            {"TIPO_IMPOSTO", 1}, {"TIPO_TRIBUTACAO", 1}, {"CODIGO_NATUREZA_OPERACAO", 5101},
                                            {"BASE_CALCULO", 521.84}, {"ALIQUOTA", 12}, {"IMPOSTO_DEBITADO", 62.62},
                                            {"OBSERVACAO", "ICMS NORMAL"}});
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 207}, {"SEQUENCIAL_NOTA_SAIDA", kAvulsaDravo},
                                            {"TIPO_IMPOSTO", 1}, {"TIPO_TRIBUTACAO", 1}, {"CODIGO_NATUREZA_OPERACAO", 5101},
                                            {"BASE_CALCULO", 265.53}, {"ALIQUOTA", 12}, {"IMPOSTO_DEBITADO", 31.86},
                                            {"OBSERVACAO", "ICMS NORMAL"}});
    // The ISS of the dravo services: 2 % of 100,00 and 3 % of 200,00.
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 208}, {"SEQUENCIAL_NOTA_SAIDA", kAvulsaDravo},
                                            {"TIPO_IMPOSTO", 11}, {"TIPO_TRIBUTACAO", 1}, {"IMPOSTO_DEBITADO", 8}});
}

// The standalone counterpart of NotaDeItens: a manual invoice for customer 10 with equal items of
// 10,00, worth 10 x itens. It deletes nothing, so seq must be new, and the item keys seq x 100 + i
// allow at most 100 items before they run into those of the next seq.
void NotasFixture::Avulsa(int seq, int empresa, int numero, int itens) {
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero}, {"CODIGO_EMPRESA", empresa},
                                      {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"},
                                      {"ORIGEM", "M"}, {"DATA_EMISSAO", "13/03/2024"}, {"TIPO_FRETE", "F"},
                                      {"TOTAL_PRODUTOS", 10.0 * itens}, {"VALOR_TOTAL", 10.0 * itens}});
    for (int i = 0; i < itens; ++i)
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", seq * 100 + i}, {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                 {"TIPO", "P"}, {"CODIGO_PRODUTO", "0101"}, {"DESCRICAO", "PICANHA"},
                                                 {"QUANTIDADE", 1}, {"PESO", 1}, {"VALOR_UNITARIO", 10}, {"VALOR_TOTAL", 10},
                                                 {"UNIDADE", "KG"}});
}

// Turns a single query value into text for comparison. Null is tested first and becomes an empty
// text, so a test cannot tell it from a stored empty one. Integers print without decimals; other
// numbers show at most two, so 10.0 gives "10" and a difference in the third decimal may go
// unseen.
std::string NotasFixture::Texto(const std::string& sql) {
    db::Value v = t.Scalar(sql);
    if (v.IsNull()) return "";
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    return core::FormatFloat("0.##", v.Float());
}

}  // namespace layouts_testes
