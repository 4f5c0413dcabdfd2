// The freight-bill editor's searches and save questions, and the title dialog's searches and
// account rules, through the robot over the freight test rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.h"
#include "freight/ctrc/U_Fretes_CTRC_Titulo.h"
#include "freight/ctrc/U_GerarFrete.h"
#include "freight/ctrc/tests/FreteFixture.h"
#include "freight/ctrc/tests/ListaFretes.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/Dialogos.h"
#include "shell/dialogs/tests/PesquisaLiberada.h"
#include "testing/ui/Robot.h"

namespace {

class Buscas : public FreteFixture {
protected:
    uitest::Robot robot;

    void SetUp() override {
        FreteFixture::SetUp();
        robot.SetNow(core::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0));
        dialogs::CriaPesquisasGlobais(ui::Application);
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO",
                 {{"CODIGO_NATUREZA_OPERACAO", 5353}, {"DESCRICAO", "PRESTACAO DE SERVICO DE TRANSPORTE"},
                  {"OPERACAO", "S"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 9}, {"NOME", "JOAO MOTORISTA"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 8}, {"NOME", "PEDRO MOTORISTA"}});
    }
    void TearDown() override { dialogs::LiberaPesquisasGlobais(); }

    // Bill 1 of company 1 opened for change in the editor; the steps run inside.
    void Editor(const std::function<void(TF_Fretes_CTRC&, TF_Fretes_CTRC_Detalhe&)>& passos) {
        ListaDeDezembro(robot, [&](TF_Fretes_CTRC& l) {
            robot.OnModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& e) {
                passos(l, static_cast<TF_Fretes_CTRC_Detalhe&>(e));
                e.Close();
            });
            robot.Click(*l.B_Altera);
        });
    }
    // The search dialog's rows (first column), choosing the row whose first column is
    // `escolha` (none: Escape).
    void Pesquisa(std::vector<std::string>& oferecidos, const std::string& escolha) {
        robot.OnModal("TF_PesquisaGlobal2", [&, escolha](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal2&>(f).Query;
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
            if (escolha.empty()) {
                robot.Press(ui::VK_ESCAPE);
                return;
            }
            for (q.First(); !q.Eof() && q.Fields(0)->AsString() != escolha;) q.Next();
            robot.Click(robot.Get(f, "B_OK"));
        });
    }
    // The bill complete for the save but for what a case sets.
    void Completa(db::DataSet& d) {
        d.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("5353");
        d.FieldByName("PLACA")->SetAsString("ABC1D23");
        d.FieldByName("CODIGO_MOTORISTA")->SetAsInteger(9);
    }
};

// The parties' search offers the entities of the user's setup only; the chosen one fills the
// party whose button was pressed; a cancelled search leaves the field as it was.
TEST_F(Buscas, ThePartySearchOffersTheUsersEntityTypesAndFillsThePartyOfItsButton) {
    t.Insert("KORVA_VEN.SETUP_ENTIDADE", {{"ID_SETUP_ENTIDADE", 1}, {"USERNAME", Usuario()}});
    t.Insert("KORVA_VEN.SETUP_ENTIDADE", {{"ID_SETUP_ENTIDADE", 2}, {"USERNAME", "OUTRO_USUARIO"}});
    t.Insert("KORVA_VEN.ITEM_SETUP_ENTIDADE", {{"ID_SETUP_ENTIDADE", 1}, {"ID_TIPO_RELACIONAMENTO", 1}});
    t.Insert("KORVA_VEN.ITEM_SETUP_ENTIDADE", {{"ID_SETUP_ENTIDADE", 1}, {"ID_TIPO_RELACIONAMENTO", 3}});
    t.Insert("KORVA_VEN.ITEM_SETUP_ENTIDADE", {{"ID_SETUP_ENTIDADE", 2}, {"ID_TIPO_RELACIONAMENTO", 2}});
    // Customers (1) and the group's own companies (3) for this user; suppliers (2) for another.
    for (auto [entidade, tipo] : {std::pair{20, 1}, std::pair{21, 1}, std::pair{21, 3}, std::pair{10, 3},
                                  std::pair{11, 2}})
        t.Insert("KORVA_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", entidade}, {"ID_TIPO_RELACIONAMENTO", tipo}});
    Bill(1, 1);
    Editor([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        std::vector<std::string> oferecidos;
        Pesquisa(oferecidos, "21");
        robot.Click(*e.b_destinatario);
        // By name, each entity once though it has two of the user's types.
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"21", "10", "20"}));
        EXPECT_EQ(d.FieldByName("ID_ENTIDADE_DESTINATARIO")->AsInteger(), 21);
        EXPECT_EQ(e.lblNomeDestinatario->Caption(), "ACOUGUE CENTRAL LTDA");
        EXPECT_EQ(d.FieldByName("CIDADE_DESTINATARIO")->AsString(), "Cuiaba");
        EXPECT_EQ(d.FieldByName("ID_ENTIDADE_REMETENTE")->AsInteger(), 10) << "the sender's button was not pressed";

        Pesquisa(oferecidos, "");
        robot.Press(*e.edRemetente, 114);
        EXPECT_EQ(d.FieldByName("ID_ENTIDADE_REMETENTE")->AsInteger(), 10);

        Pesquisa(oferecidos, "20");
        robot.Press(*e.edConsignatario, 114);
        EXPECT_EQ(d.FieldByName("ID_ENTIDADE_CONSIGNATARIO")->AsInteger(), 20);
        EXPECT_EQ(d.FieldByName("NOME_CONSIGNATARIO")->AsString(), "MERCADO BOM PRECO LTDA");
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
    });
    EXPECT_EQ(Texto("SELECT ID_ENTIDADE_DESTINATARIO FROM KORVA_PEC.FRETE_CTRC"), "20");
}

// The vehicle search returns the equipment code, which brings the plate and locks the
// vehicle's fields; the city searches fill code, name and state; the trip has no F3.
TEST_F(Buscas, TheVehicleAndCitySearchesFillTheBillAndTheTripTakesNoF3) {
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 78}, {"DESCRICAO", "CARRETA BAU"},
                                       {"NUMERO_PLACA", "AAA0A00"}, {"UF_PLACA", "MT"}});
    Bill(1, 1);
    Editor([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        std::vector<std::string> oferecidos;
        Pesquisa(oferecidos, "CAVALO MECANICO");
        robot.Press(*e.edVeiculo, 114);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"CARRETA BAU", "CAVALO MECANICO"})) << "by plate";
        EXPECT_EQ(d.FieldByName("CODIGO_VEICULO")->AsInteger(), 77);
        EXPECT_EQ(d.FieldByName("PLACA")->AsString(), "ABC1D23");
        EXPECT_EQ(d.FieldByName("UF_PLACA_V")->AsString(), "MS");
        EXPECT_FALSE(e.edPlaca->Enabled());

        Pesquisa(oferecidos, "3");
        robot.Click(*e.b_cidade_placa);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "3", "2"})) << "by name";
        EXPECT_EQ(d.FieldByName("ID_CIDADE_PLACA")->AsInteger(), 3);
        EXPECT_EQ(d.FieldByName("CIDADE_PLACA")->AsString(), "CUIABA");

        Pesquisa(oferecidos, "3");
        robot.SelectPage(*e.PageControl1, *e.tsAdicionais);
        robot.Press(*e.edEntrega, 114);
        EXPECT_EQ(d.FieldByName("ID_CIDADE_ENTREGA")->AsInteger(), 3);
        EXPECT_EQ(d.FieldByName("CIDADE_ENTREGA")->AsString(), "CUIABA");
        EXPECT_EQ(d.FieldByName("UF_ENTREGA")->AsString(), "MT");
        EXPECT_EQ(d.FieldByName("ID_CIDADE_COLETA")->AsInteger(), 1);

        // No search window is expected: F3 in the trip does nothing.
        robot.SelectPage(*e.PageControl1, *e.tsCTRC);
        robot.Press(*e.edViagem, 114);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
    });
}

// After a registered vehicle the focus goes to the plate's city and the plate's state with its
// search is locked; without a vehicle the state is searched by name among the states and a state
// the register lacks is refused. The carrier is searched by the words of its name and the
// driver among the employees; leaving either shows the name.
TEST_F(Buscas, ThePlateStateCarrierAndDriverSearchesFillTheBill) {
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 4}, {"RAZAO_SOCIAL", "RODOVIARIO PANTANAL LTDA"},
                                          {"CGC", "66.777.888/0001-81"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"RAZAO_SOCIAL", "EXPRESSO RAPIDO SUL LTDA"},
                                          {"CGC", "77.888.999/0001-81"}});
    t.Insert("KORVA_MAT.ESTADO", {{"UF", "GO"}, {"NOME", "GOIAS"}, {"CODIGO_REGIAO_UF", 5}});
    Bill(1, 1);
    // The word search's rows (first two columns) for the typed words, choosing the row whose
    // first column is `escolha`.
    auto palavras = [&](std::vector<std::string>& oferecidos, const std::string& digitado,
                        const std::string& escolha) {
        robot.OnModal("TF_PesquisaGlobal", [&, digitado, escolha](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal&>(f).Query;
            robot.Type(robot.Get(f, "Word_Search"), digitado);
            robot.Click(robot.Get(f, "B_Pesquisa"));
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next())
                oferecidos.push_back(q.Fields(0)->AsString() + " " + q.Fields(1)->AsString());
            for (q.First(); !q.Eof() && q.Fields(0)->AsString() != escolha;) q.Next();
            robot.Click(robot.Get(f, "B_OK"));
        });
    };
    Editor([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        std::vector<std::string> oferecidos;
        // No vehicle: the plate's state is the clerk's, searched by name.
        EXPECT_TRUE(e.b_uf_placa->Enabled());
        palavras(oferecidos, "mato", "MT");
        robot.Press(*e.edUFPlaca, 114);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"MT MATO GROSSO", "MS MATO GROSSO DO SUL"}));
        EXPECT_EQ(d.FieldByName("UF_PLACA_V")->AsString(), "MT");
        robot.Replace(*e.edUFPlaca, "XX");
        robot.ExpectMessage(ui::mtInformation,
                            "Unidade de Federação não localizada! Verifique se foi informada corretamente.");
        EXPECT_FALSE(robot.TryFocus(*e.edPlacaCarreta));
        EXPECT_EQ(e.ActiveControl(), e.edUFPlaca);
        robot.Replace(*e.edUFPlaca, "GO");
        robot.Focus(*e.edVeiculo);

        // A registered vehicle brings its state, locks it with its search and hands the focus
        // to the plate's city, which stays open.
        robot.Replace(*e.edVeiculo, "77");
        EXPECT_FALSE(robot.TryFocus(*e.edMarca)) << "leaving the vehicle sends the focus to the plate's city";
        EXPECT_EQ(d.FieldByName("UF_PLACA_V")->AsString(), "MS");
        EXPECT_FALSE(e.edUFPlaca->Enabled());
        EXPECT_FALSE(e.b_uf_placa->Enabled());
        EXPECT_TRUE(e.edCidadePlaca->Enabled());
        EXPECT_TRUE(e.b_cidade_placa->Enabled());
        EXPECT_EQ(e.ActiveControl(), e.edCidadePlaca);
        robot.Replace(*e.edVeiculo, "");
        robot.Focus(*e.edCidadePlaca);
        EXPECT_TRUE(e.edUFPlaca->Enabled());
        EXPECT_TRUE(e.b_uf_placa->Enabled());

        // The carrier by the words of its name; the code is what comes back.
        palavras(oferecidos, "rapido", "EXPRESSO RAPIDO SUL LTDA");
        robot.Click(*e.b_transportadora);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"EXPRESSO RAPIDO SUL LTDA 5", "TRANSPORTES RAPIDO LTDA 3"}));
        EXPECT_EQ(d.FieldByName("TRANSPORTADORA")->AsInteger(), 5);
        EXPECT_EQ(d.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->AsString(), "EXPRESSO RAPIDO SUL LTDA");
        palavras(oferecidos, "PANTANAL", "RODOVIARIO PANTANAL LTDA");
        robot.Press(*e.edTransportadora, 114);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"RODOVIARIO PANTANAL LTDA 4"}));
        EXPECT_EQ(d.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->AsString(), "RODOVIARIO PANTANAL LTDA");
        robot.Replace(*e.edTransportadora, "3");
        robot.Focus(*e.edMotorista);
        EXPECT_EQ(d.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->AsString(), "TRANSPORTES RAPIDO LTDA");

        // The driver among the employees by name; a cancelled search leaves the one there.
        Pesquisa(oferecidos, "8");
        robot.Press(*e.edMotorista, 114);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"9", "8"})) << "by name";
        EXPECT_EQ(d.FieldByName("CODIGO_MOTORISTA")->AsInteger(), 8);
        EXPECT_EQ(d.FieldByName("NOME_MOTORISTA")->AsString(), "PEDRO MOTORISTA");
        Pesquisa(oferecidos, "");
        robot.Click(*e.b_motorista);
        EXPECT_EQ(d.FieldByName("CODIGO_MOTORISTA")->AsInteger(), 8);

        d.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("5353");
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrYes);
    });
    EXPECT_EQ(Texto("SELECT UF_PLACA || ' ' || TRANSPORTADORA || ' ' || CODIGO_MOTORISTA FROM KORVA_PEC.FRETE_CTRC"),
              "MS 3 8");
}

// The trip's question when it does not run with the bill's driver and plate; the Sintegra
// question when the freight category feeds record 70 and the carried invoice is incomplete.
TEST_F(Buscas, TheSaveAsksAboutAStrangeTripAndAnIncompleteCarriedInvoiceForSintegra) {
    t.Insert("KORVA_VEN.VIAGEM_TRANSPORTADORA", {{"ID_VIAGEM_TRANSPORTADORA", 5}, {"CODIGO_EMPRESA", 1},
                                                 {"SEQUENCIAL_TRANSPORTADORA", 3}, {"DATA_VIAGEM", "15/12/2026"},
                                                 {"PLACA", "ABC1D23"}, {"CODIGO_MOTORISTA", 9}});
    t.Insert("KORVA_VEN.VIAGEM_TRANSPORTADORA", {{"ID_VIAGEM_TRANSPORTADORA", 7}, {"CODIGO_EMPRESA", 1},
                                                 {"DATA_VIAGEM", "16/12/2026"}, {"PLACA", "AAA0A00"},
                                                 {"CODIGO_MOTORISTA", 8}});
    // Another category feeds record 70; the company's freight category is the one read.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"},
                                            {"REGISTRO_70", 1}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"DESCRICAO", "SAIDA DE FRETE"},
                                            {"SERIE_CATEGORIA", "U"}, {"REGISTRO_70", 0}});
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CATEGORIA_FRETE_SAIDA = 4 WHERE CODIGO_EMPRESA = 1");
    Bill(1, 1);
    const std::string viagem = "Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ";
    const std::string sintegra =
        "A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para gerar o "
        "arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal transportada, essas "
        "informações são necessárias para geração do Sintegra. Deseja Continuar? ";
    struct Caso {
        const char* nome;
        int viagem, motorista;
        const char* placa;
        int registro70;
        bool notaCompleta;
        std::vector<std::string> perguntas;
    };
    const std::vector<Caso> casos = {
        {"the trip of the bill's driver and plate", 5, 9, "ABC1D23", 0, false, {}},
        {"another driver", 5, 8, "ABC1D23", 0, false, {viagem}},
        {"another plate", 5, 9, "AAA0A00", 0, false, {viagem}},
        {"a trip that does not exist", 6, 9, "ABC1D23", 0, false, {viagem}},
        {"no trip", 0, 8, "AAA0A00", 0, false, {}},
        {"record 70 and the carried invoice incomplete", 0, 9, "ABC1D23", 1, false, {sintegra}},
        {"record 70 and the carried invoice complete", 0, 9, "ABC1D23", 1, true, {}},
        {"both", 6, 9, "ABC1D23", 1, false, {viagem, sintegra}},
    };
    Editor([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        for (const Caso& c : casos) {
            t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET REGISTRO_70 = " + std::to_string(c.registro70) +
                   " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 4");
            Completa(d);
            if (c.viagem) d.FieldByName("ID_VIAGEM_TRANSPORTADORA")->SetAsInteger(c.viagem);
            else d.FieldByName("ID_VIAGEM_TRANSPORTADORA")->Clear();
            d.FieldByName("CODIGO_MOTORISTA")->SetAsInteger(c.motorista);
            d.FieldByName("PLACA")->SetAsString(c.placa);
            for (const char* campo : {"SERIE_NF_TRANSPORTADA", "EMISSAO_NF_TRANSPORTADA", "TOTAL_NF_TRANSPORTADA",
                                      "MODELO_NF_TRANSPORTADA"})
                d.FieldByName(campo)->Clear();
            if (c.notaCompleta) {
                d.FieldByName("SERIE_NF_TRANSPORTADA")->SetAsString("1");
                d.FieldByName("EMISSAO_NF_TRANSPORTADA")->SetAsDateTime(core::EncodeDate(2026, 12, 14));
                d.FieldByName("TOTAL_NF_TRANSPORTADA")->SetAsFloat(1500);
                d.FieldByName("MODELO_NF_TRANSPORTADA")->SetAsString("55");
            }
            std::vector<std::string> perguntas;
            const auto r = e.ConfereGravacao([&](const std::string& p) {
                perguntas.push_back(p);
                return true;
            });
            EXPECT_EQ(r.mensagem, "") << c.nome;
            EXPECT_FALSE(r.desistiu) << c.nome;
            EXPECT_EQ(perguntas, c.perguntas) << c.nome;
        }
        // The trip's search shows each trip once with its driver; the driver's name on leaving.
        std::vector<std::string> oferecidos;
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal2&>(f).Query;
            for (q.First(); !q.Eof(); q.Next())
                oferecidos.push_back(q.Fields(0)->AsString() + " " + q.Fields(4)->AsString());
            q.First();
            robot.Click(robot.Get(f, "B_OK"));
        });
        robot.Click(*e.b_viagem);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"7 PEDRO MOTORISTA", "5 JOAO MOTORISTA"}));
        EXPECT_EQ(d.FieldByName("ID_VIAGEM_TRANSPORTADORA")->AsInteger(), 7);
        d.FieldByName("CODIGO_MOTORISTA")->SetAsInteger(8);
        e.edMotoristaExit(nullptr);
        EXPECT_EQ(d.FieldByName("NOME_MOTORISTA")->AsString(), "PEDRO MOTORISTA");
        // No to the trip's question stops the save: nothing written, the bill still in edit.
        t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET REGISTRO_70 = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 4");
        Completa(d);
        d.FieldByName("ID_VIAGEM_TRANSPORTADORA")->SetAsInteger(5);
        d.FieldByName("CODIGO_MOTORISTA")->SetAsInteger(8);
        robot.ExpectMessage(ui::mtConfirmation, viagem, ui::mrNo);
        robot.Click(*e.B_Grava);
        EXPECT_EQ(d.State(), db::DataSetState::Edit);
        EXPECT_EQ(Texto("SELECT NVL(CODIGO_MOTORISTA, 0) FROM KORVA_PEC.FRETE_CTRC"), "0");
        // Yes saves it.
        robot.ExpectMessage(ui::mtConfirmation, viagem, ui::mrYes);
        robot.Click(*e.B_Grava);
    });
    EXPECT_EQ(Texto("SELECT CODIGO_MOTORISTA || ' ' || ID_VIAGEM_TRANSPORTADORA FROM KORVA_PEC.FRETE_CTRC"), "8 5");
}

// The generation's searches run their whole statement: the nature of cargo offers the active
// natures, the price the company's prices.
TEST_F(Buscas, TheGenerationsSearchesOfferTheirRows) {
    t.Insert("KORVA_PEC.NATUREZA_CARGA", {{"ID_NATUREZA_CARGA", 3}, {"DESCRICAO", "OSSOS"}, {"SITUACAO", "I"}});
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 6}, {"CODIGO_EMPRESA", 2}, {"COMPLEMENTO_CIDADE", "CUIABA"},
                                       {"TIPO_FRETE", "1"}, {"VALOR_FRETE", 95.00}});
    auto* g = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete,
                                            TContextoCTRC{1, "E", {{500, 0, 1}, {501, 0, 1}}, 1});
    robot.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        std::vector<std::string> oferecidos;
        Pesquisa(oferecidos, "2");
        robot.Click(*g->b_natureza);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(g->NumEdit3->Value(), 2);
        Pesquisa(oferecidos, "5");
        robot.Click(*g->b_preco);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"5"}));
        EXPECT_EQ(g->NumEdit2->Value(), 5);
        f.Close();
    });
    g->ShowModal();
    ui::FreeAndNil(F_GerarFrete);
}

// The generation's lookups: the sender of the company's own CNPJ, the weight and items of the
// selected notes that are not cancelled, the sender's state from its customer's postal code,
// the company's own price, the nature's and the carrier's names; the searches leave out
// inactive entities and carriers that take no subcontracting remark.
TEST_F(Buscas, TheGenerationsLookupsReadTheirOwnRows) {
    // The tannery's branch has company 2's CNPJ; the company's sender is its own entity.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 5}, {"NOME", "CURTUME NORTE FILIAL"},
                                    {"CPF_CNPJ", "22.333.444/0001-81"}});
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 21");
    t.Insert("KORVA_FIN.CEP", {{"CEP", "78000-000"}, {"CODIGO_CIDADE", 3}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "79800-000"}, {"CODIGO_CIDADE", 2}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET CEP = '79800-000'");
    testing_db::Cliente(t, 9, "MT", {{"ID_ENTIDADE", 10}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"}, {"CEP", "78000-000"}});
    Nota(502, 1003, 1, 7, 900.00, {{5, 700.000, 25}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 502");
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 6}, {"CODIGO_EMPRESA", 2}, {"COMPLEMENTO_CIDADE", "CUIABA"},
                                       {"TIPO_FRETE", "1"}, {"VALOR_FRETE", 95.00}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 9}, {"RAZAO_SOCIAL", "OUTRA TRANSPORTADORA"}});
    auto* g = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete,
                                            TContextoCTRC{1, "E", {{500, 0, 1}, {501, 0, 1}, {502, 0, 1}}, 1});
    robot.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        EXPECT_EQ(g->NumEdit1->Value(), 10);
        EXPECT_EQ(g->lblNomeRemetente->Caption(), "FRIGORIFICO SUL LTDA");
        EXPECT_EQ(g->lblUF->Caption(), "MT");
        EXPECT_EQ(g->NumEdit4->Value(), 2500) << "1,500 + 1,000 kg; the cancelled note counts nothing";
        EXPECT_EQ(g->NumEdit7->Value(), 90);
        g->NumEdit2->SetValue(6);
        robot.ExpectMessage(ui::mtError, "Código preço frete inválido!");
        g->NumEdit2Exit(g->NumEdit2);
        g->NumEdit2->SetValue(5);
        g->NumEdit2Exit(g->NumEdit2);
        EXPECT_EQ(g->NumEdit6->Value(), 80);
        g->NumEdit3->SetValue(2);
        g->NumEdit3Exit(g->NumEdit3);
        EXPECT_EQ(g->lblDescricaoNatureza->Caption(), "SEBO INDUSTRIAL");
        g->Edit1->SetText("9");
        g->Edit1Exit(g->Edit1);
        EXPECT_EQ(g->lblNomeTransportadora->Caption(), "OUTRA TRANSPORTADORA");
        std::vector<std::string> oferecidos;
        Pesquisa(oferecidos, "");
        g->b_remetenteClick(nullptr);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"5", "11", "10", "20"})) << "by name, the active ones";
        Pesquisa(oferecidos, "");
        g->b_transportadoraClick(nullptr);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"TRANSPORTES RAPIDO LTDA"}));
        f.Close();
    });
    g->ShowModal();
    ui::FreeAndNil(F_GerarFrete);
}

// The automatic composition's gross weight, worked out by hand: an item without batches weighs
// its weight and its packaging per unit invoiced (0.1 × 4 + 0.3 + 0.5 = 1.2 kg); a batch its
// weight and its entry lot's tare, or that packaging once without one; "CCO" products carry
// no tare. Orders of other load lists or of another key list do not count.
TEST_F(Buscas, TheAutomaticGrossWeightTakesBatchesTaresAndPackaging) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_VEN.EMBALAGEM", {{"ID_EMBALAGEM", 1}, {"DESCRICAO", "CAIXA"}, {"PESO", 0.3}});
    t.Insert("KORVA_VEN.EMBALAGEM", {{"ID_EMBALAGEM", 2}, {"DESCRICAO", "SACO"}, {"PESO", 0.7}});
    for (auto [produto, classificacao] : {std::pair{1, ""}, std::pair{2, "CCO"}})
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", produto}, {"CODIGO_PRODUTO", "020" + std::to_string(produto)},
                                       {"TARA_PRODUCAO", 0.5}, {"EMBALAGEM_INDIVIDUAL", 0.1},
                                       {"QUANTIDADE_EMBALAGEM", 4}, {"ID_EMBALAGEM", 1},
                                       {"TIPO_CLASSIFICACAO", classificacao}});
    t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 77}, {"TARA_TOTAL", 1.5}});
    t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 79}, {"TARA_TOTAL", 2.0}});
    // 1,000 + 1.2 × 10 = 1,012 and 200 (CCO): 1,212.
    testing_db::Pedido(t, 31, {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_CLIENTE", 7}, {"VALOR_FRETE", 150}},
                       {{{"SEQUENCIAL_ITEM_PEDIDO", 101}, {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE_PESO", 1000},
                         {"QUANTIDADE_FATURAR", 10}},
                        {{"SEQUENCIAL_ITEM_PEDIDO", 102}, {"SEQUENCIAL_PRODUTO", 2}, {"QUANTIDADE_PESO", 200},
                         {"QUANTIDADE_FATURAR", 5}}});
    // Batches: 20 + 1.5 and 25 + 1.2; the CCO batch 30 + 0: 77.7.
    testing_db::Pedido(t, 32, {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_CLIENTE", 8}, {"VALOR_FRETE", 90}},
                       {{{"SEQUENCIAL_ITEM_PEDIDO", 103}, {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE_PESO", 999},
                         {"QUANTIDADE_FATURAR", 2}},
                        {{"SEQUENCIAL_ITEM_PEDIDO", 104}, {"SEQUENCIAL_PRODUTO", 2}, {"QUANTIDADE_PESO", 888},
                         {"QUANTIDADE_FATURAR", 1}}});
    int lote = 0;
    for (auto [item, peso, id] : {std::tuple{103, 20.0, "77"}, std::tuple{103, 25.0, "78"}, std::tuple{104, 30.0, "77"}})
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", ++lote}, {"SEQUENCIAL_ITEM_PEDIDO", item},
                                                {"PESO", peso}, {"ID_LOTE", id}});
    // An order of load list 2 among the notes' and one of another key list do not count.
    testing_db::Pedido(t, 33, {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_CLIENTE", 8}, {"VALOR_FRETE", 999}},
                       {{{"SEQUENCIAL_ITEM_PEDIDO", 105}, {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE_PESO", 5000}}});
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 1}, {"NUMERO", 33}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 2}, {"SEQUENCIAL_TRANSPORTADORA", 3}});
    testing_db::Pedido(t, 34, {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_CLIENTE", 8}, {"VALOR_FRETE", 777}},
                       {{{"SEQUENCIAL_ITEM_PEDIDO", 106}, {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE_PESO", 7000}}});
    auto* g = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete,
                                            TContextoCTRC{1, "F", {{500, 31, 1}, {501, 32, 1}, {600, 34, 1}}, 1});
    robot.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        EXPECT_EQ(core::FormatFloat("0.000", g->NumEdit4->Value()), "1289,700");
        EXPECT_EQ(g->NumEdit6->Value(), 240);
        EXPECT_EQ(g->Edit1->Text(), "3");
        f.Close();
    });
    g->ShowModal();
    ui::FreeAndNil(F_GerarFrete);
}

// The generation's remarks: the standard remark of the notes' company (2); the subcontracting line with
// the carrier and the vehicle of the notes' own load list.
TEST_F(Buscas, TheGenerationsRemarksReadTheCompanyAndTheLoadListOwn) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET OBSERVACAO_CTRC = 'FRETE POR CONTA DO CURTUME' WHERE CODIGO_EMPRESA = 2");
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 80}, {"DESCRICAO", "TRUCK"}, {"NUMERO_PLACA", "XYZ9K87"},
                                       {"UF_PLACA", "MT"}, {"MARCA", "SCANIA"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 1}, {"PLACA_VEICULO", "XYZ9K87"},
                                    {"UF_PLACA", "MT"}, {"CODIGO_VEICULO", 80}, {"FRETE", "E"},
                                    {"SEQUENCIAL_TRANSPORTADORA", 3}});
    auto* g = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete, TContextoCTRC{2, "E", {{600, 0, 2}}, 2});
    robot.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        g->b_obs_padraoClick(nullptr);
        EXPECT_EQ(g->Memo1->Text(), "FRETE POR CONTA DO CURTUME");
        g->Memo1->SetText("");
        g->Edit1->SetText("3");
        g->b_obs_transporteClick(nullptr);
        EXPECT_EQ(g->Memo1->Text(), "TRANSPORTE SUBCONTRATADO COM TRANSPORTES RAPIDO LTDA, PROPRIETARIA DO VEICULO "
                                    "MARCA SCANIA, PLACA XYZ9K87, UF MT");
        f.Close();
    });
    g->ShowModal();
    ui::FreeAndNil(F_GerarFrete);
}

// ---- the title dialog ----------------------------------------------------------------------

class TituloBuscas : public Buscas {
protected:
    void SetUp() override {
        Buscas::SetUp();
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 2102}, {"DESCRICAO", "FRETES ANTIGOS"},
                                       {"CODIGO_GRUPO_EMPENHO", 1}, {"ATIVO", 0}, {"TIPO_EMPENHO_FINANCEIRO", 1}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 2103}, {"DESCRICAO", "FRETES GERENCIAIS"},
                                       {"CODIGO_GRUPO_EMPENHO", 1}, {"ATIVO", 1}, {"TIPO_EMPENHO_FINANCEIRO", 0}});
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET OBJETO_CUSTO_RECEBER_FRETE = 13 WHERE CODIGO_EMPRESA = 1");
        // Bill 1 runs within MS (receivable account 3101).
        Bill(1, 1);
    }
    void Plano(int valor) {
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = " + std::to_string(valor));
    }
    // A chart account of `empresa` for commitment `conta`, with cost centre and objects.
    void Conta(int codigo, int empresa, int conta, int centro, std::vector<int> objetos, int superior = 0) {
        testing_db::Row r{{"CODIGO_CONTA_CONTABIL", codigo}, {"CODIGO_EMPRESA", empresa}, {"CONTA", conta},
                          {"DESCRICAO", "CONTA " + std::to_string(conta)}, {"POSSUI_CENTRO_CUSTO", centro}};
        if (superior) r.push_back({"CONTA_SUPERIOR", superior});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", r);
        for (int o : objetos)
            t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", codigo},
                                                               {"CODIGO_OBJETO_CUSTO", o}});
    }
    // The dialog for bill 1 with title generation, shown; the steps run inside.
    void Dialogo(const std::function<void(TF_Fretes_CTRC_Titulo&)>& passos) {
        TContextoTitulo c;
        c.empresa = 1;
        c.frete = 1;
        c.condicoes.geraTitulo = true;
        c.vencimentoPagar = c.vencimentoReceber = core::EncodeDate(2026, 12, 16);
        auto* d = ui::CreateForm<TF_Fretes_CTRC_Titulo>(ui::Application, F_Fretes_CTRC_Titulo, c);
        robot.OnModal("TF_Fretes_CTRC_Titulo", [&](ui::Form& f) {
            passos(static_cast<TF_Fretes_CTRC_Titulo&>(f));
            f.Close();
        });
        d->ShowModal();
        ui::FreeAndNil(F_Fretes_CTRC_Titulo);
    }
};

// Leaving an account: its description, or a warning for an inactive, non-financial or unknown
// one (the words follow the chart-of-accounts setting); an unknown code clears itself.
TEST_F(TituloBuscas, LeavingAnAccountWarnsWhenItIsInactiveNotFinancialOrUnknown) {
    struct Caso {
        int plano;
        const char* conta;
        std::vector<std::string> avisos;
        const char* fica;
        const char* descricao;
    };
    const std::vector<Caso> casos = {
        {0, "2101", {}, "2101", "FRETES SOBRE COMPRAS"},
        {0, "2102", {"Empenho Desativado!!"}, "2102", "FRETES ANTIGOS"},
        {0, "2103", {"Empenho não ativado para Financeiro!!"}, "2103", "FRETES GERENCIAIS"},
        {0, "9999", {"Empenho Desativado!!", "Empenho não ativado para Financeiro!!"}, "", ""},
        {0, "21X", {"Empenho Desativado!!", "Empenho não ativado para Financeiro!!"}, "", ""},
        // With a chart: 2101 is an account of company 2, whose branch company 1 is; 3103 is
        // an account of company 3 alone, a branch of company 1; 3102 is not a leaf.
        {1, "2101", {}, "2101", "FRETES SOBRE COMPRAS"},
        {1, "3103", {"Conta Contábil Desativada!!", "Conta Contábil não ativada para Financeiro!!"}, "3103",
         "FRETES DE TERCEIROS"},
        {1, "3102", {"Conta Contábil Desativada!!", "Conta Contábil não ativada para Financeiro!!"}, "3102",
         "FRETES RECEBIDOS FORA DO ESTADO"},
    };
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_FILIAL", 3}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 3103}, {"DESCRICAO", "FRETES DE TERCEIROS"},
                                   {"CODIGO_GRUPO_EMPENHO", 1}, {"ATIVO", 1}, {"TIPO_EMPENHO_FINANCEIRO", 1}});
    Conta(501, 2, 2101, 0, {});
    Conta(502, 3, 3103, 0, {});
    Conta(503, 1, 3102, 0, {});
    Conta(504, 1, 3109, 0, {}, 503);
    Conta(505, 1, 3101, 0, {});
    for (const Caso& c : casos) {
        Plano(c.plano);
        SCOPED_TRACE(c.conta + std::string(c.plano ? " with a chart" : ""));
        Dialogo([&](TF_Fretes_CTRC_Titulo& d) {
            EXPECT_EQ(robot.PendingExpectations(), 0) << c.conta;
            d.edContaPagar->SetText(c.conta);
            for (const std::string& a : c.avisos) robot.ExpectMessage(ui::mtWarning, a);
            d.CodigoExit(d.edContaPagar);
            EXPECT_EQ(robot.PendingExpectations(), 0) << c.conta;
            EXPECT_EQ(d.edContaPagar->Text(), c.fica) << c.conta;
            EXPECT_EQ(d.lblDescContaPagar->Caption(), c.descricao) << c.conta;
        });
    }
}

// With a chart of accounts the account's cost centre rules the side's cost object: one linked
// object fills and locks it, none with a cost centre frees it, no cost centre empties and
// locks it; a cost object the nature of cargo fixes is left alone.
TEST_F(TituloBuscas, TheAccountsCostCentreFillsFreesOrEmptiesTheSidesCostObject) {
    Plano(1);
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 15}, {"DESCRICAO", "DESATIVADO"}, {"ATIVO", 0}});
    Conta(501, 1, 2101, 1, {12});
    Conta(502, 1, 3101, 0, {});
    Conta(503, 1, 3102, 1, {11, 12, 15});
    Dialogo([&](TF_Fretes_CTRC_Titulo& d) {
        // Opening: 2101 has one cost object; 3101 none and no cost centre.
        EXPECT_EQ(d.edObjetoPagar->Text(), "12");
        EXPECT_EQ(d.lblDescObjetoPagar->Caption(), "TRANSPORTE PROPRIO");
        EXPECT_TRUE(d.edObjetoPagar->ReadOnly());
        EXPECT_FALSE(d.b_ObjetoPagar->Enabled());
        EXPECT_EQ(d.edObjetoReceber->Text(), "");
        EXPECT_EQ(d.lblDescObjetoReceber->Caption(), "");
        EXPECT_TRUE(d.edObjetoReceber->ReadOnly());
        // 3102 has a cost centre and two objects: free, and its search offers only those two.
        d.edContaReceber->SetText("3102");
        d.CodigoExit(d.edContaReceber);
        EXPECT_FALSE(d.edObjetoReceber->ReadOnly());
        EXPECT_TRUE(d.b_ObjetoReceber->Enabled());
        std::vector<std::string> oferecidos;
        Pesquisa(oferecidos, "11");
        robot.Click(*d.b_ObjetoReceber);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"11", "12"})) << "the account's active ones";
        EXPECT_EQ(d.edObjetoReceber->Text(), "11");
        EXPECT_EQ(d.lblDescObjetoReceber->Caption(), "EXPEDICAO");
    });
    // Without a chart every active cost object is offered, and the account changes nothing.
    Plano(0);
    t.Exec("UPDATE KORVA_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 13");
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 14}, {"DESCRICAO", "ABATE"}, {"ATIVO", 1}});
    Dialogo([&](TF_Fretes_CTRC_Titulo& d) {
        EXPECT_EQ(d.edObjetoPagar->Text(), "");
        EXPECT_FALSE(d.edObjetoPagar->ReadOnly());
        std::vector<std::string> oferecidos;
        Pesquisa(oferecidos, "14");
        robot.Press(*d.edObjetoPagar, 114);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"14", "11", "12"})) << "by description";
        EXPECT_EQ(d.edObjetoPagar->Text(), "14");
        // A code that does not exist clears itself and its description.
        d.edObjetoPagar->SetText("99");
        d.CodigoExit(d.edObjetoPagar);
        EXPECT_EQ(d.edObjetoPagar->Text(), "");
        EXPECT_EQ(d.lblDescObjetoPagar->Caption(), "");
    });
    // An account of a company that is not the company's head office is not the company's:
    // the payable cost object is emptied and locked.
    t.Exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = 501");
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 5}});
    Conta(506, 2, 2101, 1, {12});
    Plano(1);
    robot.ExpectMessage(ui::mtWarning, "Conta Contábil Desativada!!");
    robot.ExpectMessage(ui::mtWarning, "Conta Contábil não ativada para Financeiro!!");
    Dialogo([&](TF_Fretes_CTRC_Titulo& d) {
        EXPECT_EQ(d.edObjetoPagar->Text(), "");
        EXPECT_TRUE(d.edObjetoPagar->ReadOnly());
    });
    // The nature of cargo fixes the payable cost object: the account leaves it.
    Plano(1);
    t.Exec("UPDATE KORVA_PEC.NATUREZA_CARGA SET OBJETO_CUSTO_PAGAR = 11 WHERE ID_NATUREZA_CARGA = 1");
    robot.ExpectMessage(ui::mtWarning, "Conta Contábil Desativada!!");
    robot.ExpectMessage(ui::mtWarning, "Conta Contábil não ativada para Financeiro!!");
    Dialogo([&](TF_Fretes_CTRC_Titulo& d) {
        EXPECT_EQ(d.edObjetoPagar->Text(), "11");
        EXPECT_EQ(d.lblDescObjetoPagar->Caption(), "EXPEDICAO");
        EXPECT_FALSE(d.edObjetoPagar->Enabled());
    });
}

// The account search: active financial commitments of a receiving or indifferent group, by
// code; with a chart only the leaf accounts of the company or of its head office.
TEST_F(TituloBuscas, TheAccountSearchOffersActiveFinancialReceivingAccountsAndWithAChartItsLeaves) {
    t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 2}, {"DESCRICAO", "NAO OPERACIONAIS"}, {"TIPO", "I"}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 3001}, {"DESCRICAO", "OUTRAS RECEITAS"},
                                   {"CODIGO_GRUPO_EMPENHO", 2}, {"ATIVO", 1}, {"TIPO_EMPENHO_FINANCEIRO", 1}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
    Conta(501, 2, 3001, 0, {});     // the head office's
    Conta(502, 1, 3101, 0, {});     // the company's
    Conta(503, 1, 3102, 0, {});     // not a leaf
    Conta(504, 1, 3109, 0, {}, 503);
    Conta(505, 3, 2103, 0, {});     // another company's
    // A head office of another company only.
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 3104}, {"DESCRICAO", "OUTROS FRETES"},
                                   {"CODIGO_GRUPO_EMPENHO", 1}, {"ATIVO", 1}, {"TIPO_EMPENHO_FINANCEIRO", 1}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 4}, {"CODIGO_EMPRESA_FILIAL", 5}});
    Conta(507, 4, 3104, 0, {});
    std::vector<std::string> oferecidos;
    Plano(0);
    Dialogo([&](TF_Fretes_CTRC_Titulo& d) {
        Pesquisa(oferecidos, "FRETES RECEBIDOS FORA DO ESTADO");
        robot.Click(*d.b_ContaReceber);
        // 2101 is of an expense group, 2102 inactive, 2103 not financial.
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"OUTRAS RECEITAS", "FRETES RECEBIDOS DENTRO DO ESTADO",
                                                        "FRETES RECEBIDOS FORA DO ESTADO", "OUTROS FRETES"}));
        EXPECT_EQ(d.edContaReceber->Text(), "3102");
        EXPECT_EQ(d.lblDescContaReceber->Caption(), "FRETES RECEBIDOS FORA DO ESTADO");
    });
    Plano(1);
    robot.ExpectMessage(ui::mtWarning, "Conta Contábil Desativada!!");
    robot.ExpectMessage(ui::mtWarning, "Conta Contábil não ativada para Financeiro!!");
    Dialogo([&](TF_Fretes_CTRC_Titulo& d) {
        Pesquisa(oferecidos, "");
        robot.Press(*d.edContaPagar, 114);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"OUTRAS RECEITAS", "FRETES RECEBIDOS DENTRO DO ESTADO"}));
        EXPECT_EQ(d.edContaPagar->Text(), "2101") << "a cancelled search leaves the account";
    });
}

}  // namespace

#include "freight/ctrc/U_ManifestoCarga.h"
#include "freight/ctrc/U_ManifestoCargaDetalhe.h"

namespace {

// The manifest's freight search offers the company's bills, newest first; the chosen number
// ties the manifest to its bill.
TEST_F(Buscas, TheManifestsFreightSearchOffersTheCompanysBillsNewestFirst) {
    Bill(1, 1, {{"NUMERO_CTRC", 123}, {"DATA_EMISSAO", "10/12/2026"}});
    Bill(2, 1, {{"NUMERO_CTRC", 124}, {"DATA_EMISSAO", "12/12/2026"}, {"NOTAS_MANIFESTO", "1001"}});
    Bill(3, 2, {{"NUMERO_CTRC", 125}, {"DATA_EMISSAO", "13/12/2026"}});
    auto* m = ui::CreateForm<TF_ManifestoCarga>(ui::Application, F_ManifestoCarga, TContextoManifesto{1, 1, 123});
    m->Atualizar();
    robot.OnModal("TF_ManifestoCargaDetalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_ManifestoCargaDetalhe&>(f);
        std::vector<std::string> oferecidos;
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& p) {
            auto& q = *static_cast<TF_PesquisaGlobal2&>(p).Query;
            for (q.First(); !q.Eof(); q.Next())
                oferecidos.push_back(q.Fields(1)->AsString() + " " + q.Fields(3)->AsString() + " " +
                                     q.Fields(7)->AsString());
            q.First();
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Press(*e.edFrete, 114);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"124 FRIGORIFICO SUL LTDA A Pagar",
                                                        "123 FRIGORIFICO SUL LTDA A Pagar"}));
        EXPECT_EQ(e.edFrete->Value(), 124);
        EXPECT_EQ(m->Q_ManifestoCarga->FieldByName("ID_FRETE_CTRC")->AsInteger(), 2);
        EXPECT_EQ(e.notas, "1001");
        m->Q_ManifestoCarga->Cancel();
        f.Close();
    });
    m->B_NovoClick(nullptr);
    ui::FreeAndNil(F_ManifestoCarga);
}

// The generation hands its typed keys on whole: 2^53 + 1 has no double and came back a unit
// short when the edits were read through their value.
TEST_F(Buscas, TheGenerationsTypedKeysKeepEveryDigit) {
    auto* g = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete,
                                            TContextoCTRC{1, "E", {{500, 0, 1}, {501, 0, 1}}, 1});
    const std::int64_t chave = 9007199254740993;
    const struct {
        TNumEdit* campo;
        std::int64_t frete_ctrc::TComposicaoFrete::*destino;
    } casos[] = {
        {g->NumEdit1, &frete_ctrc::TComposicaoFrete::remetente},
        {g->NumEdit2, &frete_ctrc::TComposicaoFrete::precoFrete},
        {g->NumEdit3, &frete_ctrc::TComposicaoFrete::natureza},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo->Name());
        c.campo->SetAsInteger(chave);
        EXPECT_EQ(g->Composicao().*c.destino, chave);
        c.campo->SetAsInteger(0);
    }
    ui::FreeAndNil(F_GerarFrete);
}

// The searches of the editor, the title dialog, the generation and the manifest make the shared
// dialog again once the one they showed was freed elsewhere.
class BuscasLiberadas : public TituloBuscas {
protected:
    struct Caso {
        const char* nome;
        std::function<void()> pesquisa;
    };
    template <class T>
    void Casos(T*& variavel, const char* classe, const std::vector<Caso>& casos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            dialogs_teste::PesquisaDepoisDeLiberada(robot, variavel, classe, c.pesquisa);
        }
    }
};

TEST_F(BuscasLiberadas, ASearchAfterItsDialogWasFreedMakesANewOne) {
    Editor([&](TF_Fretes_CTRC&, TF_Fretes_CTRC_Detalhe& e) {
        Casos(F_PesquisaGlobal2, "TF_PesquisaGlobal2",
              {{"plate's city", [&] { e.PesquisaClick(e.b_cidade_placa); }}});
        Casos(F_PesquisaGlobal, "TF_PesquisaGlobal", {{"plate's state", [&] { e.PesquisaClick(e.b_uf_placa); }}});
    });
    Plano(0);
    Dialogo([&](TF_Fretes_CTRC_Titulo& d) {
        Casos(F_PesquisaGlobal2, "TF_PesquisaGlobal2",
              {{"title's species", [&] { d.PesquisaClick(d.b_Especie); }},
               {"title's receivable account", [&] { d.PesquisaClick(d.b_ContaReceber); }}});
    });
    auto* g = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete,
                                            TContextoCTRC{1, "E", {{500, 0, 1}, {501, 0, 1}}, 1});
    robot.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        Casos(F_PesquisaGlobal2, "TF_PesquisaGlobal2",
              {{"generation's sender", [&] { g->b_remetenteClick(g->b_remetente); }},
               {"generation's price", [&] { g->b_precoClick(g->b_preco); }},
               {"generation's nature", [&] { g->b_naturezaClick(g->b_natureza); }},
               {"generation's second nature", [&] { g->b_natureza2Click(g->b_natureza2); }},
               {"generation's carrier", [&] { g->b_transportadoraClick(g->b_transportadora); }}});
        f.Close();
    });
    g->ShowModal();
    ui::FreeAndNil(F_GerarFrete);
    auto* m = ui::CreateForm<TF_ManifestoCarga>(ui::Application, F_ManifestoCarga, TContextoManifesto{1, 1, 123});
    m->Atualizar();
    robot.OnModal("TF_ManifestoCargaDetalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_ManifestoCargaDetalhe&>(f);
        Casos(F_PesquisaGlobal2, "TF_PesquisaGlobal2", {{"manifest's freight", [&] { e.b_FreteClick(nullptr); }}});
        m->Q_ManifestoCarga->Cancel();
        f.Close();
    });
    m->B_NovoClick(nullptr);
    ui::FreeAndNil(F_ManifestoCarga);
}

// The property search offers the properties of the side's own entity (the sender's 10, not
// the recipient's 20), and the chosen one fills the side's property and its labels.
TEST_F(Buscas, ThePropertySearchOffersTheSidesEntitysOwnProperties) {
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 31}, {"ID_ENTIDADE", 10}, {"NOME", "FAZENDA SANTA FE"},
                                             {"CIDADE", "RIO VERDE"}, {"UF", "GO"}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 33}, {"ID_ENTIDADE", 10}, {"NOME", "CHACARA DO RIO"},
                                             {"CIDADE", "JATAI"}, {"UF", "GO"}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 32}, {"ID_ENTIDADE", 20}, {"NOME", "SITIO BOA VISTA"},
                                             {"CIDADE", "JATAI"}, {"UF", "GO"}});
    Bill(1, 1);
    Editor([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        robot.Click(*e.ckRuralRemetente);
        std::vector<std::string> oferecidos;
        Pesquisa(oferecidos, "FAZENDA SANTA FE");
        robot.Click(*e.b_prop_remetente);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"CHACARA DO RIO", "FAZENDA SANTA FE"}));
        EXPECT_EQ(l.Q_Fretes->FieldByName("ID_PROPRIEDADE_REMETENTE")->AsInteger(), 31);
        EXPECT_EQ(e.lblEnderecoRemetente->Caption(), "FAZENDA SANTA FE");
        l.Q_Fretes->Cancel();
    });
}

}  // namespace
