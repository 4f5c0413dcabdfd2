// The freight-bill editor's lookups through the robot: the company's freight price, the CFOP
// of the pair of states, the save's checks of the CFOP and of the ICMS situation, the
// cold-chain line of the carried invoice, the carried notes changed and deleted one at a time,
// and the homologation number kept unique at the save.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "freight/ctrc/U_Frete_CTRC_Nota.h"
#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.h"
#include "freight/ctrc/tests/FreteFixture.h"
#include "freight/ctrc/tests/ListaFretes.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "testing/ui/Robot.h"

namespace {

class Editor : public FreteFixture {
protected:
    uitest::Robot robot;

    void SetUp() override {
        FreteFixture::SetUp();
        robot.SetNow(core::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0));
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 5353}, {"OPERACAO", "S"}});
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 1353}, {"OPERACAO", "E"}});
    }
    // The list of company 1 for December; `passos` runs inside the editor opened by `botao`.
    void Abre(const std::function<ui::Control&(TF_Fretes_CTRC&)>& botao,
              const std::function<void(TF_Fretes_CTRC&, TF_Fretes_CTRC_Detalhe&)>& passos) {
        ListaDeDezembro(robot, [&](TF_Fretes_CTRC& l) {
            robot.OnModal("TF_Fretes_CTRC_Detalhe",
                          [&](ui::Form& e) { passos(l, static_cast<TF_Fretes_CTRC_Detalhe&>(e)); });
            robot.Click(botao(l));
        });
    }
    void Altera(const std::function<void(TF_Fretes_CTRC&, TF_Fretes_CTRC_Detalhe&)>& passos) {
        Abre([](TF_Fretes_CTRC& l) -> ui::Control& { return *l.B_Altera; }, passos);
    }
    // A new bill with what the save needs, saved through "&Grava"; `antes` runs when the editor
    // has opened (the number proposed), before the save.
    void NovoGravado(const std::function<void(db::DataSet&)>& antes = {}) {
        Abre([](TF_Fretes_CTRC& l) -> ui::Control& { return *l.B_Novo; },
             [&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
                 db::DataSet& d = *l.Q_Fretes;
                 if (antes) antes(d);
                 for (auto [campo, valor] : {std::pair{"ID_ENTIDADE_REMETENTE", 10}, std::pair{"ID_ENTIDADE_DESTINATARIO", 20},
                                             std::pair{"ID_NATUREZA_CARGA", 1}, std::pair{"ID_CIDADE_COLETA", 1},
                                             std::pair{"ID_CIDADE_ENTREGA", 2}})
                     d.FieldByName(campo)->SetAsInteger(valor);
                 d.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("5353");
                 robot.Click(*e.B_Grava);
                 e.Close();
             });
    }
};

// The price is the company's own; another company's code is refused and cleared.
TEST_F(Editor, ThePriceIsReadFromTheCompanysOwnPrices) {
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 6}, {"CODIGO_EMPRESA", 2}, {"COMPLEMENTO_CIDADE", "CUIABA"},
                                       {"TIPO_FRETE", "1"}, {"VALOR_FRETE", 95.00}});
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 7}, {"CODIGO_EMPRESA", 1}, {"COMPLEMENTO_CIDADE", "CAMPO GRANDE"},
                                       {"TIPO_FRETE", "1"}, {"VALOR_FRETE", 60.00}, {"VALOR_PEDAGIO", 4.00}});
    Bill(1, 1, {{"PESO_FRETE", 2500}});
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        d.FieldByName("ID_PRECO_FRETE")->SetAsInteger(7);
        e.edPrecoExit(nullptr);
        EXPECT_EQ(e.Valor_Frete, 60);
        EXPECT_EQ(e.lblDescricaoPreco->Caption(), "CAMPO GRANDE");
        EXPECT_EQ(d.FieldByName("TIPO_PRECO")->AsInteger(), 1);
        EXPECT_EQ(core::FormatFloat("0.00", d.FieldByName("VALOR_SUBTOTAL")->AsFloat()), "150,00") << "2.5 t at 60";
        d.FieldByName("ID_PRECO_FRETE")->SetAsInteger(6);
        robot.ExpectMessage(ui::mtError, "Código preço frete inválido");
        e.edPrecoExit(nullptr);
        EXPECT_TRUE(d.FieldByName("ID_PRECO_FRETE")->IsNull());
        d.Cancel();
        e.Close();
    });
}

// The CFOP of the pair of states: the first row of that sender's and that recipient's state.
TEST_F(Editor, TheCfopIsThePairOfStatesOwn) {
    int id = 0;
    for (auto [de, para, cfop] : {std::tuple{"MT", "MT", 5354}, std::tuple{"MS", "MS", 5353},
                                  std::tuple{"MS", "MT", 6353}, std::tuple{"MT", "MS", 6352}})
        t.Insert("KORVA_VEN.NATUREZA_OPERACAO_FRETE", {{"ID_NATUREZA_OPERACAO_FRETE", ++id}, {"UF_REMETENTE", de},
                                                       {"UF_DESTINATARIO", para}, {"CODIGO_NATUREZA_OPERACAO", cfop}});
    Bill(1, 1);
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        for (auto [de, para, cfop] : {std::tuple{"MS", "MT", "6353"}, std::tuple{"MS", "MS", "5353"},
                                      std::tuple{"MT", "MS", "6352"}}) {
            e.Frete_Natureza_Operacao(0, de, para);
            EXPECT_EQ(d.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), cfop) << de << " > " << para;
        }
        // A pair without a row keeps the CFOP.
        e.Frete_Natureza_Operacao(0, "SP", "MT");
        EXPECT_EQ(d.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), "6352");
        d.Cancel();
        e.Close();
    });
}

// The save refuses a CFOP that is not an outgoing nature of operation and, with CT-e, an ICMS
// situation that is not registered.
TEST_F(Editor, TheSaveRefusesAnEntryCfopAndAnUnknownIcmsSituation) {
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"DESCRICAO", "TRIBUTADA"}});
    Bill(1, 1, {{"CODIGO_NATUREZA_OPERACAO", 5353}, {"TOTAL_FATURA", 1500}, {"SITUACAO_TRIBUTACAO_ICMS", "000"},
                {"CODIGO_VEICULO", 77}});
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        EXPECT_EQ(e.ConfereGravacao().mensagem, "");
        d.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("1353");
        EXPECT_EQ(e.ConfereGravacao().mensagem, "Natureza de Operação inexistente !");
        d.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("5353");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1 WHERE CODIGO_EMPRESA = 1");
        l.AbreParametros();
        EXPECT_EQ(e.ConfereGravacao().mensagem, "");
        d.FieldByName("SITUACAO_TRIBUTACAO_ICMS")->SetAsString("041");
        EXPECT_EQ(e.ConfereGravacao().mensagem, "Situação Tributária ICMS inexistente !");
        d.Cancel();
        e.Close();
    });
}

// The cold-chain line follows the products of the carried invoice of the bill's company.
TEST_F(Editor, TheColdChainLineFollowsTheCarriedInvoicesOwnProducts) {
    t.Insert("KORVA_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 1}, {"DESCRICAO", "RESFRIADO"}});
    t.Insert("KORVA_VEN.TIPO_CONSERVACAO", {{"ID_TIPO_CONSERVACAO", 2}, {"DESCRICAO", "CONGELADO"}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "0101"}, {"ID_TIPO_CONSERVACAO", 1}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "0202"}, {"ID_TIPO_CONSERVACAO", 2}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"CODIGO_PRODUTO", "0303"}});
    // Company 1's 1001 is chilled; its 1002 and company 2's 1001 are frozen.
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = CASE SEQUENCIAL_NOTA_SAIDA "
           "WHEN 500 THEN 1 ELSE 2 END");
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = 3 WHERE ID_ITEM_SAIDA_PRODUTO = 2");
    Bill(1, 1, {{"NOTA_SAIDA_TRANSPORTADA", 1001}, {"NOTA_PROPRIA", 1}, {"OBSERVACAO", "CARGA"}});
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        e.b_obs_conservacaoClick(nullptr);
        EXPECT_EQ(d.FieldByName("OBSERVACAO")->AsString(), "CARGA\r\nMANTER RESFRIADO DE 0C A 5C ");
        d.Cancel();
        e.Close();
    });
}

// A carried note is changed and deleted by its own key: the bill's other note stays.
TEST_F(Editor, ACarriedNoteIsChangedAndDeletedAlone) {
    Bill(1, 1, {{"CODIGO_NATUREZA_OPERACAO", 5353}});
    for (int n : {1, 2})
        t.Insert("KORVA_PEC.FRETE_CTRC_NOTA", {{"ID_FRETE_CTRC_NOTA", n}, {"ID_FRETE_CTRC", 1}, {"MODELO_NF", "55"},
                                               {"NOTA_FISCAL_PROPRIA", 0}, {"NUMERO_DOCUMENTO", 1000 + n},
                                               {"CHAVE_ACESSO_NFE", std::string(44, char('0' + n))}});
    auto notas = [&] {
        return Texto("SELECT LISTAGG(ID_FRETE_CTRC_NOTA || ':' || NUMERO_DOCUMENTO, ',') WITHIN GROUP "
                     "(ORDER BY ID_FRETE_CTRC_NOTA) FROM KORVA_PEC.FRETE_CTRC_NOTA");
    };
    Altera([&](TF_Fretes_CTRC&, TF_Fretes_CTRC_Detalhe& e) {
        robot.SelectPage(*e.PageControl1, *e.tsNota);
        db::DataSet& n = *e.Q_FreteCTRCNota;
        n.Last();
        robot.OnModal("TF_Frete_CTRC_Nota", [&](ui::Form& f) {
            n.FieldByName("NUMERO_DOCUMENTO")->SetAsInteger(2002);
            robot.Click(*static_cast<TF_Frete_CTRC_Nota&>(f).B_Grava);
        });
        robot.Click(*e.b_nota_altera);
        EXPECT_EQ(notas(), "1:1001,2:2002");
        n.First();
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*e.b_nota_exclui);
        EXPECT_EQ(notas(), "2:2002");
        e.Close();
    });
}

// The list reads each bill's vehicle description once per vehicle of the fleet: each bill still
// shows its own vehicle's, a bill without vehicle none, and no bill is listed twice.
TEST_F(Editor, EachBillOfTheListShowsItsOwnVehicle) {
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 78}, {"DESCRICAO", "CARRETA BAU"},
                                       {"NUMERO_PLACA", "AAA0A00"}, {"UF_PLACA", "MT"}});
    Bill(1, 1, {{"CODIGO_VEICULO", 77}});
    Bill(2, 1, {{"CODIGO_VEICULO", 78}});
    Bill(3, 1);
    ListaDeDezembro(robot, [&](TF_Fretes_CTRC& l) {
        db::DataSet& d = *l.Q_Fretes;
        std::vector<std::string> veiculos;
        for (d.First(); !d.Eof(); d.Next())
            veiculos.push_back(d.FieldByName("ID_FRETE_CTRC")->AsString() + " " +
                               d.FieldByName("DESCRICAO_VEICULO")->AsString());
        EXPECT_EQ(veiculos, (std::vector<std::string>{"1 CAVALO MECANICO", "2 CARRETA BAU", "3 "}));
    });
}

// Keys are whole numbers all the way, to the column's ten digits (beyond a 32-bit integer): a
// bill keyed 9,876,543,210 shows its own notes, not its neighbour's, and gets the note added.
TEST_F(Editor, ABillWithATenDigitKeyKeepsItsOwnNotes) {
    const std::int64_t chave = 9876543210, vizinha = 9876543209;
    Bill(1, 1);
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET ID_FRETE_CTRC = " + std::to_string(chave) +
           ", NUMERO_CTRC = 1, CODIGO_NATUREZA_OPERACAO = 5353");
    Bill(2, 1, {{"CODIGO_NATUREZA_OPERACAO", 5353}});
    t.Exec("UPDATE KORVA_PEC.FRETE_CTRC SET ID_FRETE_CTRC = " + std::to_string(vizinha) + " WHERE ID_FRETE_CTRC = 2");
    for (auto [nota, frete, numero] : {std::tuple{101, chave, 1001}, std::tuple{102, vizinha, 2002}})
        t.Insert("KORVA_PEC.FRETE_CTRC_NOTA", {{"ID_FRETE_CTRC_NOTA", nota}, {"ID_FRETE_CTRC", frete}, {"MODELO_NF", "55"},
                                               {"NOTA_FISCAL_PROPRIA", 0}, {"NUMERO_DOCUMENTO", numero},
                                               {"CHAVE_ACESSO_NFE", std::string(44, char('0' + nota - 100))}});
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        ASSERT_EQ(l.Q_Fretes->FieldByName("ID_FRETE_CTRC")->AsInteger(), chave);
        robot.SelectPage(*e.PageControl1, *e.tsNota);
        db::DataSet& n = *e.Q_FreteCTRCNota;
        EXPECT_EQ(n.RecordCount(), 1);
        EXPECT_EQ(n.FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 1001);
        robot.OnModal("TF_Frete_CTRC_Nota", [&](ui::Form& f) {
            n.FieldByName("NUMERO_DOCUMENTO")->SetAsInteger(3003);
            n.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(std::string(44, '3'));
            robot.Click(*static_cast<TF_Frete_CTRC_Nota&>(f).B_Grava);
        });
        robot.Click(*e.b_nota_inclui);
        EXPECT_EQ(n.RecordCount(), 2);
        e.Close();
    });
    EXPECT_EQ(Texto("SELECT LISTAGG(NUMERO_DOCUMENTO, ',') WITHIN GROUP (ORDER BY NUMERO_DOCUMENTO) "
                    "FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = " + std::to_string(chave)),
              "1001,3003");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = " + std::to_string(vizinha)),
              "1");
}

// In homologation the number proposed when the editor opened is kept at the save unless
// another bill of the same count took it meanwhile; another company's count does not matter.
TEST_F(Editor, AHomologationNumberTakenMeanwhileIsRenumberedAtTheSave) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1");
    // Keys above the sequence's first values, which the new bills take.
    Bill(101, 1, {{"NUMERO_CTRC", 57}});
    Bill(102, 2, {{"NUMERO_CTRC", 58}});
    NovoGravado();
    EXPECT_EQ(Texto("SELECT NUMERO_CTRC FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC < 100"), "58");
    // Another station saves 59 while this editor is open with it.
    NovoGravado([&](db::DataSet& d) {
        EXPECT_EQ(d.FieldByName("NUMERO_CTRC")->AsInteger(), 59);
        Bill(190, 1, {{"NUMERO_CTRC", 59}});
    });
    EXPECT_EQ(Texto("SELECT LISTAGG(NUMERO_CTRC, ',') WITHIN GROUP (ORDER BY ID_FRETE_CTRC) FROM KORVA_PEC.FRETE_CTRC "
                    "WHERE CODIGO_EMPRESA = 1"),
              "58,60,57,59");
    // One count over the companies that keep none of their own: company 3, which keeps its own,
    // may hold 61 too; company 2's 62 taken meanwhile is company 1's as well.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_CTRC_EMPRESA = 0");
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "OUTRA"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 3}, {"FORNECEDOR_FRETE", 40}, {"CONTROLA_CTRC_EMPRESA", 1}});
    Bill(103, 3, {{"NUMERO_CTRC", 61}});
    NovoGravado();
    NovoGravado([&](db::DataSet& d) {
        EXPECT_EQ(d.FieldByName("NUMERO_CTRC")->AsInteger(), 62);
        Bill(104, 2, {{"NUMERO_CTRC", 62}});
    });
    EXPECT_EQ(Texto("SELECT LISTAGG(NUMERO_CTRC, ',') WITHIN GROUP (ORDER BY ID_FRETE_CTRC) FROM KORVA_PEC.FRETE_CTRC "
                    "WHERE ID_FRETE_CTRC IN (3, 4)"),
              "61,63");
}

}  // namespace

namespace {

// Base 142,50 at 12 %: 142,50 x 0,12 = 17,10, shown with its two decimals also in the edit
// being typed in (it read "17,1").
TEST_F(Editor, TheIcmsValueShowsItsTwoDecimals) {
    Bill(1, 1, {{"VALOR_SUBTOTAL", 142.5}, {"BASE_CALCULO", 142.5}, {"VALOR_TOTAL", 142.5}});
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        robot.Replace(*e.edAliquota, "12");
        robot.Focus(*e.edSitTrib);
        EXPECT_EQ(core::FormatFloat("0.00", l.Q_Fretes->FieldByName("VALOR_ICMS")->AsFloat()), "17,10");
        EXPECT_EQ(e.edIcms->Text(), "17,10");
        robot.Focus(*e.edIcms);
        EXPECT_EQ(e.edIcms->Text(), "17,10");
        robot.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
}

// With CT-e a situation that reduces the base wants its reduction rate; leaving the
// situation lets the rate be typed only for such a situation.
TEST_F(Editor, AReducingIcmsSituationWantsItsReductionRate) {
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"DESCRICAO", "TRIBUTADA"}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA",
             {{"CODIGO_SITUACAO_TRIBUTARIA", "020"}, {"DESCRICAO", "COM REDUCAO"}, {"CODIGO_TIPO_REDUCAO", 1}});
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    Bill(1, 1, {{"CODIGO_NATUREZA_OPERACAO", 5353}, {"TOTAL_FATURA", 1500}, {"SITUACAO_TRIBUTACAO_ICMS", "000"},
                {"CODIGO_VEICULO", 77}});
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        EXPECT_EQ(e.ConfereGravacao().mensagem, "");
        robot.Replace(*e.edSitTrib, "020");
        robot.Focus(*e.edTotal);
        EXPECT_TRUE(e.edAliqRed->Enabled());
        robot.ExpectMessage(ui::mtInformation, "É necessário informar o campo Alíquota de Redução!");
        robot.Click(*e.B_Grava);
        EXPECT_TRUE(e.edAliqRed->Focused());
        robot.Replace(*e.edAliqRed, "33,33");
        robot.Focus(*e.edTotal);
        EXPECT_EQ(e.ConfereGravacao().mensagem, "");
        robot.Replace(*e.edSitTrib, "000");
        robot.Focus(*e.edTotal);
        EXPECT_FALSE(e.edAliqRed->Enabled());
        // Without CT-e the rate is not asked for.
        d.FieldByName("SITUACAO_TRIBUTACAO_ICMS")->SetAsString("020");
        d.FieldByName("ALIQUOTA_REDUCAO")->SetAsFloat(0);
        EXPECT_EQ(e.ConfereGravacao().mensagem, "É necessário informar o campo Alíquota de Redução!");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 0 WHERE CODIGO_EMPRESA = 1");
        l.AbreParametros();
        EXPECT_EQ(e.ConfereGravacao().mensagem, "");
        d.Cancel();
        e.Close();
    });
}

// Who insures is chosen by its name among the six the CT-e knows, and stored as its code.
TEST_F(Editor, TheInsurancesResponsibleIsChosenByName) {
    Bill(1, 1, {{"RESPONSAVEL_SEGURO", 3}});
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        EXPECT_EQ(e.cbResponsavel->ListItems(),
                  (std::vector<std::string>{"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente CTe",
                                            "Tomador de Serviços"}));
        EXPECT_EQ(e.cbResponsavel->Text(), "Destinatário");
        robot.SelectPage(*e.PageControl1, *e.tsAdicionais);
        robot.Focus(*e.cbResponsavel);
        ui::input::Run(e.cbResponsavel, [&] { e.cbResponsavel->UserSelect(5); });
        EXPECT_EQ(l.Q_Fretes->FieldByName("RESPONSAVEL_SEGURO")->AsInteger(), 5);
        l.Q_Fretes->Cancel();
        e.Close();
    });
}

// "Pr. Rural": the property's code shows while the box is ticked; the sender's property
// stands for the sender on its labels, the recipient's becomes the delivery address; unticking
// clears the code, and the bill keeps what was chosen.
TEST_F(Editor, TheRuralPropertiesOfSenderAndRecipient) {
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 31}, {"ID_ENTIDADE", 10}, {"NOME", "FAZENDA SANTA FE"},
                                             {"CIDADE", "RIO VERDE"}, {"UF", "GO"}, {"CNPJ", "12.345.678/0001-90"}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 32}, {"ID_ENTIDADE", 20}, {"NOME", "SITIO BOA VISTA"},
                                             {"CIDADE", "JATAI"}, {"UF", "GO"}});
    Bill(1, 1, {{"CODIGO_NATUREZA_OPERACAO", 5353}});
    Altera([&](TF_Fretes_CTRC& l, TF_Fretes_CTRC_Detalhe& e) {
        db::DataSet& d = *l.Q_Fretes;
        EXPECT_FALSE(e.edPropRemetente->Visible());
        EXPECT_FALSE(e.b_prop_destinatario->Visible());
        robot.Click(*e.ckRuralRemetente);
        EXPECT_TRUE(e.edPropRemetente->Visible());
        EXPECT_TRUE(e.b_prop_remetente->Visible());
        robot.Replace(*e.edPropRemetente, "31");
        robot.Focus(*e.edNumero);
        EXPECT_EQ(e.lblEnderecoRemetente->Caption(), "FAZENDA SANTA FE");
        EXPECT_EQ(e.lblCidadeRemetente->Caption(), "RIO VERDE");
        EXPECT_EQ(e.lblCNPJRemetente->Caption(), "12.345.678/0001-90");
        robot.Click(*e.ckRuralDestinatario);
        robot.Replace(*e.edPropDestinatario, "32");
        robot.Focus(*e.edNumero);
        EXPECT_EQ(d.FieldByName("ENDERECO_DESTINATARIO")->AsString(), "SITIO BOA VISTA");
        EXPECT_EQ(d.FieldByName("CIDADE_DESTINATARIO")->AsString(), "JATAI");
        robot.Click(*e.ckRuralDestinatario);
        EXPECT_FALSE(e.edPropDestinatario->Visible());
        EXPECT_TRUE(d.FieldByName("ID_PROPRIEDADE_DESTINATARIO")->IsNull());
        robot.Click(*e.B_Grava);
    });
    EXPECT_EQ(Texto("SELECT PROPRIEDADE_RURAL_REMETENTE || '/' || ID_PROPRIEDADE_REMETENTE || '/' || "
                    "PROPRIEDADE_RURAL_DESTINATARIO || '/' || NVL(TO_CHAR(ID_PROPRIEDADE_DESTINATARIO), '-') "
                    "FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1"),
              "1/31/0/-");
}

}  // namespace
