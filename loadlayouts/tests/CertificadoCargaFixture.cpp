/*
 * Fills a test database with one small, hand-computed load and opens the certificate window over
 * it. SetUp runs before each test and inserts rows tied together by literal keys, from companies
 * and products down to boxes and production lots. A test then calls Seleciona to choose the orders
 * and Janela to open a report text over them, in that order, because the report reads the
 * selection when it opens. RelatorioFixo swaps that report for made-up rows, and Carimbo reads
 * back what a stamp left on a lot.
 */
#include "loadlayouts/tests/CertificadoCargaFixture.h"

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "shell/GlobalListas.h"

void CargaFixture::SetUp() {
    // The clock stands on the day of the load lists and invoices, so results don't depend on the
    // day the tests run.
    robot.SetNow(core::EncodeDateTime(2024, 3, 13, 10, 0, 0, 0));
    t.Insert("KORVA.CONFIG_KORVA", {{"ATIVA_LOG_AUDITORIA", 0}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                   {"RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"},
                                   {"NOME_FANTASIA", "SUL"},
                                   {"CIDADE", "Campo Grande"},
                                   {"UF", "MS"},
                                   {"SIF", "1234"},
                                   {"ESTABELECIMENTO_ORIGEM", "FRIGORIFICO SUL"}});
    // SIF 9999 belongs to this company and to the lot of box 18, so its appearance in a result of
    // company 1 shows a leak.
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "CURTUME NORTE"}, {"CIDADE", "Cuiaba"},
                                   {"UF", "MT"}, {"SIF", "9999"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_DADOS_CERTIFICADO", 0}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"},
                                   {"CIDADE", "Dourados"}, {"UF", "MS"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"RAZAO_SOCIAL", "ACOUGUE CENTRAL"},
                                   {"CIDADE", "Corumba"}, {"UF", "MS"}});
    // Product 1 points here: its 5 lots of orders 101 and 102, at 2 per box, make 3 volumes, the
    // last one half full.
    t.Insert("KORVA_VEN.EMBALAGEM", {{"ID_EMBALAGEM", 1}, {"DESCRICAO", "CAIXA PAPELAO"}, {"QUANTIDADE", 2}});
    t.Insert("KORVA_VEN.EMBALAGEM", {{"ID_EMBALAGEM", 2}, {"DESCRICAO", "TAMBOR METALICO"}, {"QUANTIDADE", 5}});
    // The billing and certificate names differ, so a result shows which of the two a report text
    // took.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "0201"},
                                   {"DESCRICAO_FATURAMENTO", "PICANHA BOVINA RESFRIADA"},
                                   {"DESCRICAO_CERTIFICADO", "PICANHA BOVINA"}, {"ESPECIE_VOLUME", "CAIXA"},
                                   {"COMESTIVEL", 1}, {"ID_EMBALAGEM", 1}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "0900"},
                                   {"DESCRICAO_FATURAMENTO", "SEBO BOVINO INDUSTRIAL"}, {"ESPECIE_VOLUME", "TAMBOR"},
                                   {"COMESTIVEL", 0}});
    // COMESTIVEL is left out, not set to 0, so the column stays null and tests can tell an unset
    // kind from an inedible one.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"CODIGO_PRODUTO", "0310"},
                                   {"DESCRICAO_FATURAMENTO", "MOCOTO BOVINO"}, {"ESPECIE_VOLUME", "PECA"}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 4}, {"DESCRICAO", "TRUCK BAU"}, {"PLACA", "ABC1D23"}});
    t.Insert("KORVA_PCP.LINHA_PRODUCAO", {{"ID_LINHA_PRODUCAO", 1}, {"DESCRICAO", "DESOSSA"}, {"SIF", "1234"}});
    // Plant 002 has no company row, and codes 001 and 003 have no row here. A box number ending in
    // 001 therefore gets no SIF from this table.
    t.Insert("KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA", {{"CODIGO_PLANTA", "002"}, {"SIF", "5678"}});
    for (int romaneio : {50, 51})
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", romaneio},
                                        {"CODIGO_EMPRESA", 1},
                                        {"DATA", core::EncodeDate(2024, 3, 13)},
                                        {"PLACA_VEICULO", "ABC1D23"},
                                        {"PLACA_CARRETA", "XYZ9K87"},
                                        {"CODIGO_VEICULO", 4},
                                        {"NUMERO_LACRE", "LAC-77"},
                                        {"DATA_SAIDA", core::EncodeDateTime(2024, 3, 13, 7, 30, 0, 0)}});
    // A romaneio of 0 means the order is in no load list.
    struct Pedido {
        int pedido, cliente, romaneio, ordem;
        const char* observacao;
    } pedidos[] = {{101, 7, 50, 1, "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS"},
                   {102, 8, 50, 2, ""},
                   {103, 7, 51, 1, ""},
                   {104, 8, 0, 0, ""}};
    for (const Pedido& p : pedidos) {
        // 104 is the other company's, in no load list.
        testing_db::Row r = {{"SEQUENCIAL_PEDIDO", p.pedido}, {"NUMERO_PEDIDO", p.pedido},
                             {"CODIGO_EMPRESA", p.romaneio ? 1 : 3}, {"CODIGO_CLIENTE", p.cliente},
                             {"SITUACAO", "A"}};
        // Order 104 gets neither column, so both stay null and no load list 0 is referred to.
        if (p.romaneio) r.insert(r.end(), {{"SEQUENCIAL_ROMANEIO", p.romaneio}, {"ORDEM_CARREGAMENTO", p.ordem}});
        // An empty text leaves the column null. Just order 101 starts with an observation, which
        // tests rely on when they count the non-null ones.
        if (*p.observacao) r.push_back({"OBSERVACAO_CERTIFICADO", p.observacao});
        t.Insert("KORVA_VEN.PEDIDO", r);
    }
    // Order items: picanha and tallow of 101, picanha and shank pieces of 102, picanha of 103.
    // 104's item, of the other company, has no boxes.
    const int itens[][3] = {{1001, 101, 1}, {1002, 101, 2}, {1003, 102, 1}, {1004, 102, 3}, {1005, 103, 1},
                            {1006, 104, 1}};
    for (const auto& i : itens)
        t.Insert("KORVA_VEN.ITEM_PEDIDO",
                 {{"SEQUENCIAL_ITEM_PEDIDO", i[0]}, {"SEQUENCIAL_PEDIDO", i[1]}, {"SEQUENCIAL_PRODUTO", i[2]}});
    struct Nota {
        int chave, numero, pedido, cliente;
        const char* situacao;
    } notas[] = {{501, 9001, 101, 7, "I"}, {502, 9002, 102, 8, "G"}, {503, 9003, 103, 7, "I"}, {504, 9004, 101, 7, "C"}};
    for (const Nota& n : notas)
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n.chave},
                                          {"NOTA_SAIDA", n.numero},
                                          {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_PEDIDO", n.pedido},
                                          {"SEQUENCIAL_ROMANEIO", n.pedido == 103 ? 51 : 50},
                                          {"CODIGO_CLIENTE", n.cliente},
                                          {"SITUACAO", n.situacao},
                                          {"MARCA", "SUL"},
                                          {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
    // Invoice items: note, product, count, kilos.
    struct Item {
        // The cancelled note's item has 9 pieces and 999 kg, large enough to spoil any total it
        // slips into. Item 5011 weighs 61.25, the sum of its three lots below: 20.5 + 20.25 +
        // 20.5.
        int id, nota, produto;
        double quantidade, peso;
    } itensNota[] = {{5011, 501, 1, 3, 61.25}, {5012, 501, 2, 1, 150.5}, {5021, 502, 1, 2, 40.4},
                     {5022, 502, 3, 4, 80},    {5031, 503, 1, 1, 20},    {5041, 504, 1, 9, 999}};
    for (const Item& i : itensNota)
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", i.id},
                                                  {"SEQUENCIAL_NOTA_SAIDA", i.nota},
                                                  {"SEQUENCIAL_PRODUTO", i.produto},
                                                  {"QUANTIDADE", i.quantidade},
                                                  {"PESO", i.peso}});
    // The invoiced lots of each item, as the note carries them; a lot without weight is not one.
    struct LoteNota {
        // Item 5021 has two lots of 20.2 and one of 0, so it counts 2 lots and 40.4 kg. Item 5022
        // has none, which keeps the shank out of the report that counts lots.
        int id, item;
        double peso;
    } lotesNota[] = {{1, 5011, 20.5}, {2, 5011, 20.25}, {3, 5011, 20.5}, {4, 5012, 150.5},
                     {5, 5021, 20.2}, {6, 5021, 20.2},  {7, 5021, 0},    {8, 5031, 20},   {9, 5041, 999}};
    for (const LoteNota& l : lotesNota)
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                 {{"ID_ITEM_SAIDA_PRODUTO_LOTE", l.id}, {"ID_ITEM_SAIDA_PRODUTO", l.item}, {"PESO", l.peso}});
    // The boxes of the orders and the production lots behind them: box, order item, invoice
    // item, box number (its last three characters name the plant), pieces, kilos; then the
    // lot's SIF (empty: no lot row), production line and production day in March 2024.
    struct Caixa {
        // Zero in itemNota means not invoiced, and zero in linha means the lot has no production
        // line.
        int id, item, itemNota;
        const char* numero;
        double quantidade, peso;
        const char* sif;
        int linha, dia;
    } caixas[] = {
        {11, 1001, 5011, "0000101001", 1, 20.5, "1234", 1, 10},
        {12, 1001, 5011, "0000102001", 1, 20.25, "1234", 0, 11},
        {13, 1001, 5011, "0000103002", 1, 20.5, "5678", 0, 9},
        {14, 1002, 5012, "0000104001", 1, 150.5, "1234", 1, 12},
        {15, 1003, 5021, "0000105001", 1, 20.2, "1234", 1, 10},
        {16, 1003, 5021, "0000106002", 1, 20.2, "", 0, 0},
        {17, 1005, 5031, "0000107001", 1, 20, "1234", 1, 8},
        // A box of 101 not invoiced, made under the other company's SIF: never stamped by 101.
        {18, 1001, 0, "0000108003", 1, 19.5, "9999", 0, 10},
    };
    for (const Caixa& c : caixas) {
        testing_db::Row caixa = {{"ID_ITEM_PEDIDO_LOTE", c.id},
                                 {"SEQUENCIAL_ITEM_PEDIDO", c.item},
                                 {"NUMERO_CAIXA", c.numero},
                                 {"QUANTIDADE", c.quantidade},
                                 {"PESO", c.peso}};
        // Box 18 keeps this column null: it belongs to order 101 but to no invoice item.
        if (c.itemNota) caixa.push_back({"ID_ITEM_SAIDA_PRODUTO", c.itemNota});
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", caixa);
        // The box is already inserted at this point; just its lot is skipped. Box 16 takes this
        // way, and its day 0 must not reach EncodeDate.
        if (!*c.sif) continue;
        // The lot key is 100 plus the box key, so box 11 gives lot 111, the number tests pass to
        // Carimbo. Validity is the same day in April, so a production day has to exist in both
        // months.
        testing_db::Row lote = {{"ID_LOTE_ENTRADA", 100 + c.id},
                                {"ID_ITEM_PEDIDO_LOTE", c.id},
                                {"NUMERO_CAIXA", c.numero},
                                {"CODIGO_SIF", c.sif},
                                {"DATA_PRODUCAO", core::EncodeDate(2024, 3, c.dia)},
                                {"DATA_VALIDADE", core::EncodeDate(2024, 4, c.dia)}};
        // Without a line, as for boxes 12, 13 and 18, the plant can be told just from the lot's
        // SIF or the box number.
        if (c.linha) lote.push_back({"ID_LINHA_PRODUCAO", c.linha});
        t.Insert("KORVA_PCP.LOTE_ENTRADA", lote);
    }
}

// Replaces the selection, so a test may call it again to change orders. An empty list leaves key 0
// with no orders.
void CargaFixture::Seleciona(const std::vector<int>& pedidos) {
    LimpaClausulaIn(0);
    for (int p : pedidos) InsereClausulaIn(0, Variant(p));
    // Another key list holds load list 51's order and the other company's: only key 0 is
    // the selection.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(103));
    InsereClausulaIn(1, Variant(104));
}

// The caller owns the window, which is built without an owner. Both company queries are opened by
// hand because the window is not shown.
std::unique_ptr<TF_CertificadoInspecao> CargaFixture::Janela(const std::vector<std::string>& texto) {
    auto w = std::make_unique<TF_CertificadoInspecao>(nullptr, TContextoCertificadoCarga{1, {}});
    w->Q_Empresa->Open();
    w->Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(1));
    w->Q_Verifica_Imprime_Dados->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
    w->Q_Verifica_Imprime_Dados->Open();
    db::Query& q = *w->Q_Relatorio;
    // The window's own report text goes first; otherwise the new lines would be added to it.
    q.SQL().Clear();
    for (const std::string& l : texto) q.SQL().Add(l);
    // Looked up after the text is in place, since the parameters come from it. A text without this
    // one is left alone and can show the load list's LAC-77 instead of the typed seal.
    if (db::Param* p = q.Params().FindParam("P_NUMERO_LACRE")) p->SetAsString("LAC-DIGITADO");
    q.Open();
    q.First();
    return w;
}

// Closes the report before changing its text, then stands on the first row. The selection in key 0
// stays as it was.
void CargaFixture::RelatorioFixo(TF_CertificadoInspecao& w, const std::string& select) {
    db::Query& q = *w.Q_Relatorio;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(select);
    q.Open();
    q.First();
}

// Gives "G/4410" for letter G and number 4410. Null parts add nothing to the text, so an unstamped
// lot leaves the bare slash.
std::string CargaFixture::Carimbo(int lote) {
    return t.Scalar("SELECT NVL(TIPO_DOCUMENTO, '') || '/' || TO_CHAR(NUMERO_DOCUMENTO) FROM KORVA_PCP.LOTE_ENTRADA "
                    "WHERE ID_LOTE_ENTRADA = " +
                    std::to_string(lote))
        .Text();
}
