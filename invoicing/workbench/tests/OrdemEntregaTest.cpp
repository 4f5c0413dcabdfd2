// Delivery orders: the range asked in the print-parameter window, the notes chosen, and
// the pages of the report.
#include "invoicing/run/FaturaRomaneio.h"
#include "invoicing/tests/Fixture.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/workbench/U_Faturamento_Impressao_Parametros.h"
#include "platform/print/report/Report.h"
#include "shell/dialogs/U_Preview.h"

namespace fat {
namespace {

class OrdemEntrega : public Bancada {
protected:
    int proximoItemSaida = 1;

    void SetUp() override {
        Bancada::SetUp();
        Empresa(3);
        t.Exec(
            "UPDATE KORVA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = '283.111.222', FONE = '(67) 3321-0000', "
            "ENDERECO = 'RUA DO CAMPO', NUMERO = '100', CIDADE = 'DOURADOS  ', UF = 'MS', CEP = '79800-000' "
            "WHERE CODIGO_EMPRESA = 3");
        testing_db::Cliente(t, 1, "MS",
                            {{"RAZAO_SOCIAL", "FAZENDA BOA VISTA LTDA"},
                             {"CGC", "44.555.666/0001-77"},
                             {"ENDERECO", "AV BRASIL"},
                             {"NUMERO", "12"},
                             {"CIDADE", "MARACAJU"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 2},
                                       {"RAZAO_SOCIAL", "SITIO SAO JOSE"},
                                       {"ENDERECO", "RUA DAS FLORES"},
                                       {"NUMERO", "7"},
                                       {"CIDADE", "ITAPORA"}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 1},
                                                 {"CODIGO_CLIENTE", 1},
                                                 {"ENDERECO", "ESTRADA MS-162"},
                                                 {"NUMERO", "KM 40"},
                                                 {"CIDADE", "RIO BRILHANTE"},
                                                 {"UF", "MS"},
                                                 {"COMPLEMENTO", "ENTRADA APOS A PONTE"}});
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "SC"}, {"DESCRICAO", "SACO"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"DESCRICAO", "SEMENTE DE SOJA"}, {"UNIDADE", "SC"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"DESCRICAO", "ADUBO NPK"}, {"UNIDADE", "SC"}});
        t.Insert("KORVA_VEN.ENTIDADE",
                 {{"ID_ENTIDADE", 50}, {"NOME", "JOAO MOTORISTA"}, {"CPF_CNPJ", "123.456.789-09"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 7}, {"NOME", "JOAO MOTORISTA"}, {"ID_ENTIDADE", 50}});
    }
    // A load list of the AGRI company leaving today.
    void Carga(int seq, Row extra = {}) {
        Junta(extra, {{"DATA_SAIDA", core::EncodeDate(2024, 3, 13)}, {"CODIGO_EMPRESA", 3}});
        Romaneio(seq, extra, 3);
    }
    int NotaCom(int romaneio, const char* situacao, int cliente, Row extra, std::vector<std::pair<int, double>> itens) {
        int nota = Nota(Pedido(romaneio, "F"), romaneio, situacao);
        Row r{{"CODIGO_CLIENTE", cliente}};
        Junta(r, extra);
        std::string set;
        for (auto& [k, v] : r)
            set += (set.empty() ? "" : ", ") + k + " = " + (v.IsNull() ? "NULL" : std::to_string(v.Integer()));
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 3, " + set +
               " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
        for (auto& [produto, quantidade] : itens)
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", proximoItemSaida++},
                                                      {"SEQUENCIAL_NOTA_SAIDA", nota},
                                                      {"SEQUENCIAL_PRODUTO", produto},
                                                      {"QUANTIDADE", quantidade}});
        return nota;
    }
    // The workbench with every load list of today listed, which enables the button.
    TF_Faturamento* AbreTodos() {
        auto* f = Abre();
        for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) robot.Click(*c);
        return f;
    }
    // Asks for the range and, when there is something to print, returns the previewed
    // pages' texts, one string per page.
    std::vector<std::string> Imprime(TF_Faturamento& f, std::int64_t inicial, std::int64_t final) {
        robot.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& w) {
            auto& p = static_cast<TF_Faturamento_Impressao_Parametros&>(w);
            EXPECT_FALSE(p.boleto_1->Visible());
            EXPECT_FALSE(p.rgTipoImpressao->Visible());
            robot.Replace(*p.Romaneio_Inicial, std::to_string(inicial));
            robot.Replace(*p.Romaneio_Final, std::to_string(final));
            robot.Click(*p.B_OK);
        });
        std::vector<std::string> paginas;
        robot.OnModal("TF_Preview", [&](ui::Form& w) {
            auto& pv = static_cast<TF_Preview&>(w);
            for (const auto& p : f.RP_Ordem_Carregamento->Prepare()) {
                std::string texto;
                for (const std::string& s : p.Texts()) texto += s + "|";
                paginas.push_back(texto);
            }
            robot.Click(*pv.B_Sair);
        });
        robot.Click(*f.b_ordem_entrega);
        return paginas;
    }
};

TEST_F(OrdemEntrega, TheButtonShowsOnlyForAgribusiness) {
    Empresa(1);
    auto* f = Abre();
    EXPECT_FALSE(f->b_ordem_entrega->Visible());
    ui::FreeAndNil(F_Faturamento);
    Empresa(3);
    f = Abre();
    EXPECT_TRUE(f->b_ordem_entrega->Visible());
    EXPECT_EQ(f->b_ordem_entrega->Caption(), "&Ordem Entrega");
}

TEST_F(OrdemEntrega, OnePageGroupPerLoadListWithItsNotes) {
    Carga(1, {{"CODIGO_MOTORISTA", 7}, {"PLACA_VEICULO", "QWE1R23"}});
    NotaCom(1, "I", 1, {{"ID_PROPRIEDADE_RURAL", 1}}, {{1, 40}, {2, 1500}});
    NotaCom(1, "G", 2, {}, {{2, 10}});   // a second customer: the header keeps the first row's
    NotaCom(1, "D", 1, {}, {{1, 999}});  // not invoiced: not printed
    Carga(2, {{"NOME_MOTORISTA", "PEDRO AVULSO"}});
    NotaCom(2, "I", 2, {}, {{1, 5}});
    Carga(3);
    NotaCom(3, "C", 1, {}, {{1, 7}});  // only cancelled notes: no page
    auto* f = AbreTodos();
    std::vector<std::string> paginas = Imprime(*f, 1, 3);
    ASSERT_EQ(paginas.size(), 2u);
    const std::string& p1 = paginas[0];
    for (const char* esperado : {"Ordem de Entrega|",
                                 "Nº|1|",
                                 "Data|13/03/2024|",
                                 "AGRO TRES|",
                                 "283.111.222",
                                 "RUA DO CAMPO 100",
                                 "Cliente:|FAZENDA BOA VISTA LTDA|",
                                 "ESTRADA MS-162 KM 40",
                                 "RIO BRILHANTE",
                                 "ENTRADA APOS A PONTE",
                                 "JOAO MOTORISTA|",
                                 "123.456.789-09",
                                 "QWE1R23",
                                 "SEMENTE DE SOJA|SACO|40|",
                                 "ADUBO NPK|SACO|1.500|",
                                 "ADUBO NPK|SACO|10|",
                                 "Declaro para os devidos fins",
                                 "Responsável pela Entrega",
                                 "DOURADOS, 13 de março de 2024",
                                 "44.555.666/0001-77"})
        EXPECT_NE(p1.find(esperado), std::string::npos) << esperado << "\n" << p1;
    EXPECT_EQ(p1.find("|999|"), std::string::npos);
    // The second customer's note prints last, yet the page names one customer: the header's
    // signs the receipt too.
    EXPECT_EQ(p1.find("SITIO SAO JOSE"), std::string::npos) << p1;
    EXPECT_NE(p1.find("Responsável pela Entrega|DOURADOS, 13 de março de 2024|AGRO TRES|"), std::string::npos) << p1;
    EXPECT_NE(p1.find("|FAZENDA BOA VISTA LTDA|44.555.666/0001-77|"), std::string::npos) << p1;

    // No rural property: the customer's address and no itinerary; no driver record: the
    // typed name and no CPF.
    const std::string& p2 = paginas[1];
    for (const char* esperado : {"Nº|2|", "Cliente:|SITIO SAO JOSE|", "Endereço:|RUA DAS FLORES 7|", "ITAPORA",
                                 "Itinerário:|Nota|", "PEDRO AVULSO", "SEMENTE DE SOJA|SACO|5|"})
        EXPECT_NE(p2.find(esperado), std::string::npos) << esperado << "\n" << p2;
    EXPECT_EQ(p2.find("123.456.789-09"), std::string::npos);

    // The notes of the range stay in key list 0.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").Integer(), 3);
}

// A load list invoiced by the run: feed sold by the kilo in its three weighed boxes and
// seed sold by the sack. The delivery order lists what the run invoiced, each item's count
// (the boxes, the sacks); the note is worth the boxes' kilos and the sacks at their prices.
TEST_F(OrdemEntrega, TheRunsInvoiceItemsAreDelivered) {
    t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "CX"}, {"DESCRICAO", "CAIXA"}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"DESCRICAO", "RACAO BOVINA"}, {"UNIDADE", "CX"}});
    Carga(1, {{"CODIGO_MOTORISTA", 7}});
    const int pedido = Pedido(1, "A", {{"CODIGO_EMPRESA", 3}, {"CODIGO_CLIENTE", 1}});
    t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
    struct Item {
        int seq, produto;
        const char* tipo;
        double faturar, peso, preco;
    } itens[] = {{1, 3, "P", 3, 75.5, 4.1}, {2, 1, "U", 40, 2400, 150}};
    for (auto& i : itens)
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", i.seq},
                                           {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", i.produto},
                                           {"TIPO_UNIDADE_MEDIDA", i.tipo},
                                           {"QUANTIDADE_FATURAR", i.faturar},
                                           {"QUANTIDADE_EXPEDIDO", i.faturar},
                                           {"QUANTIDADE_PESO", i.peso},
                                           {"VALOR_UNITARIO", i.preco},
                                           {"EXPEDIDO", 1}});
    int caixa = 0;
    for (double peso : {25.0, 25.25, 25.25})
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
                 {{"ID_ITEM_PEDIDO_LOTE", ++caixa}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"PESO", peso}});
    TRomaneioFaturar r;
    r.romaneio = 1;
    r.empresa = 3;
    TOpcoesFaturamento o;
    o.comData = true;
    o.dataFaturamento = core::EncodeDate(2024, 3, 13);
    FaturaRomaneio(t.Database(), r, o).Grava();
    // 75,5 kg at 4,10 and 40 sacks at 150,00.
    EXPECT_EQ(t.Scalar("SELECT TO_CHAR(VALOR_TOTAL, 'FM99990.00') FROM KORVA_MAT.NOTA_SAIDA").Text(), "6309.55");

    auto* f = AbreTodos();
    std::vector<std::string> paginas = Imprime(*f, 1, 1);
    ASSERT_EQ(paginas.size(), 1u);
    for (const char* esperado :
         {"Cliente:|FAZENDA BOA VISTA LTDA|", "RACAO BOVINA|CAIXA|3|", "SEMENTE DE SOJA|SACO|40|"})
        EXPECT_NE(paginas[0].find(esperado), std::string::npos) << esperado << "\n" << paginas[0];
}

// The range's load-list keys are read whole (the table's keys have ten digits, the typed
// range may have more): past 2^53 two keys a unit apart stay two.
TEST_F(OrdemEntrega, TheTypedRangeKeepsEveryDigit) {
    const std::int64_t longo = 9007199254740993;
    Carga(1);
    NotaCom(1, "I", 1, {}, {{1, 40}});
    auto* f = AbreTodos();
    std::int64_t inicial = 0, final = 0;
    robot.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& w) {
        auto& p = static_cast<TF_Faturamento_Impressao_Parametros&>(w);
        robot.Replace(*p.Romaneio_Inicial, std::to_string(longo));
        robot.Replace(*p.Romaneio_Final, std::to_string(longo + 1));
        robot.Click(*p.B_OK);
        inicial = p.Romaneio_Inicial->AsInteger();
        final = p.Romaneio_Final->AsInteger();
    });
    robot.ExpectMessage(ui::mtInformation, "Não há ordens de entrega a serem impressas !");
    robot.Click(*f->b_ordem_entrega);
    EXPECT_EQ(inicial, longo);
    EXPECT_EQ(final, longo + 1);
}

TEST_F(OrdemEntrega, AnEmptyRangePrintsNothing) {
    Carga(1);
    NotaCom(1, "C", 1, {}, {{1, 7}});
    Parametro(3, "PESQUISA_AUTOMATICA_ROMANEIO", 1);
    auto* f = AbreTodos();
    robot.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& w) {
        auto& p = static_cast<TF_Faturamento_Impressao_Parametros&>(w);
        robot.Replace(*p.Romaneio_Inicial, "1");
        robot.Replace(*p.Romaneio_Final, "5");
        robot.Click(*p.B_OK);
    });
    robot.ExpectMessage(ui::mtInformation, "Não há ordens de entrega a serem impressas !");
    robot.Click(*f->b_ordem_entrega);
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_TRUE(f->Timer1->Enabled());

    // Cancelling the window prints nothing and the re-query comes back too.
    robot.OnModal("TF_Faturamento_Impressao_Parametros",
                  [&](ui::Form& w) { robot.Click(*static_cast<TF_Faturamento_Impressao_Parametros&>(w).B_Cancela); });
    robot.Click(*f->b_ordem_entrega);
    EXPECT_TRUE(f->Timer1->Enabled());
}

TEST_F(OrdemEntrega, TheRangeIsChecked) {
    Carga(1);
    NotaCom(1, "I", 1, {}, {{1, 7}});
    auto* f = AbreTodos();
    struct Caso {
        const char *inicial, *final, *mensagem;
    } casos[] = {
        {"3", "", "Romaneio inicial e/ou final deve ser maior que ZERO !"},
        {"0", "3", "Romaneio inicial e/ou final deve ser maior que ZERO !"},
        {"5", "3", "Romaneio inicial não pode ser maior que o final !"},
        {"-2", "3", nullptr},
        {"1", "1", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + ".." + c.final);
        bool aceito = false;
        robot.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& w) {
            auto& p = static_cast<TF_Faturamento_Impressao_Parametros&>(w);
            robot.Replace(*p.Romaneio_Inicial, c.inicial);
            robot.Replace(*p.Romaneio_Final, c.final);
            if (c.mensagem) robot.ExpectMessage(ui::mtError, c.mensagem);
            robot.Click(*p.B_OK);
            aceito = p.ModalResult() == ui::mrOk;
            EXPECT_EQ(p.ActiveControl() == p.Romaneio_Inicial, c.mensagem != nullptr);
            if (!aceito) robot.Click(*p.B_Cancela);
        });
        if (c.mensagem == nullptr) robot.OnModal("TF_Preview", [&](ui::Form& w) { w.SetModalResult(ui::mrCancel); });
        robot.Click(*f->b_ordem_entrega);
        EXPECT_EQ(aceito, c.mensagem == nullptr);
    }
}

// Orders priced on an indexed table need the base date; it stays as left until the
// range is left again.
TEST_F(OrdemEntrega, TheBaseDateFollowsIndexedPriceTables) {
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 1}, {"CODIGO_INDICE", 1}});
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 2}, {"CODIGO_INDICE", 4}});
    Carga(1);
    Pedido(1, "A", {{"SEQUENCIAL_TABELA_PRECO", 1}});
    Carga(2);
    Pedido(2, "A", {{"SEQUENCIAL_TABELA_PRECO", 2}});
    Abre();
    auto* p = F_Faturamento_Impressao_Parametros;
    bool habilitada[3] = {};
    robot.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form&) {
        robot.Replace(*p->Romaneio_Inicial, "1");
        robot.Replace(*p->Romaneio_Final, "1");
        robot.Focus(*p->Romaneio_Inicial);
        habilitada[0] = p->DataBase->Enabled();
        robot.Replace(*p->Romaneio_Final, "2");
        robot.Focus(*p->Romaneio_Inicial);
        habilitada[1] = p->DataBase->Enabled();
        EXPECT_EQ(p->DataBase->Date(), core::EncodeDate(2024, 3, 13));
        robot.Click(*p->B_Cancela);
    });
    p->ShowModal();
    robot.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form&) {
        habilitada[2] = p->DataBase->Enabled();
        EXPECT_EQ(p->Romaneio_Inicial->Value(), 0);
        EXPECT_EQ(p->Romaneio_Inicial->Text(), "");
        robot.Click(*p->B_Cancela);
    });
    p->ShowModal();
    EXPECT_FALSE(habilitada[0]);
    EXPECT_TRUE(habilitada[1]);
    EXPECT_TRUE(habilitada[2]);
}

// The invoiced-note list's "&Ordem Entrega" prints the delivery order of its note's load list
// only, through the workbench's report.
TEST_F(OrdemEntrega, TheInvoicedNoteListPrintsItsNotesLoadListOnly) {
    Carga(1, {{"CODIGO_MOTORISTA", 7}, {"PLACA_VEICULO", "QWE1R23"}});
    NotaCom(1, "I", 1, {}, {{1, 40}});
    Carga(2, {{"NOME_MOTORISTA", "PEDRO AVULSO"}});
    NotaCom(2, "G", 2, {}, {{2, 10}});
    // The list shows notes of a category, to a user with an employee row, of a company with
    // its country (the fixture's).
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 8}, {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()}});
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_PAIS = 1058");
    auto* f = AbreTodos();
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(2)));
    F_Nota_Faturada->Show();
    ASSERT_EQ(F_Nota_Faturada->Q_Nota_Fiscal->RecordCount(), 1);
    ASSERT_TRUE(F_Nota_Faturada->b_ordem_entrega->Visible());
    std::vector<std::string> paginas;
    robot.OnModal("TF_Preview", [&](ui::Form& w) {
        for (const auto& p : f->RP_Ordem_Carregamento->Prepare()) {
            std::string texto;
            for (const std::string& t : p.Texts()) texto += t + "|";
            paginas.push_back(texto);
        }
        robot.Click(*static_cast<TF_Preview&>(w).B_Sair);
    });
    robot.Click(*F_Nota_Faturada->b_ordem_entrega);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_NE(paginas[0].find("Nº|2|"), std::string::npos) << paginas[0];
    EXPECT_NE(paginas[0].find("PEDRO AVULSO"), std::string::npos) << paginas[0];
    EXPECT_EQ(paginas[0].find("QWE1R23"), std::string::npos) << paginas[0];
    F_Nota_Faturada->Hide();
}

}  // namespace
}  // namespace fat
