// The instruction window by robot: a batch on several titles through the detail dialog,
// a species change on several titles without it, the titles of two "Pesquisar e Incluir"
// kept, a pending title out of the list until removed, a failed batch leaving nothing,
// the instruction search's limit, and the return mode's complements, rows and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include <tuple>
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/instructions/U_Instrucao_Titulo.h"
#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.h"
#include "shell/forms/FiltroSeams.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Company 1; open titles 100 "NF100-1" (1000.00), 101 "NF101-1" (500.00) and 102
// "AV200-1" (300.00) of order 900, and 103 settled. Types: 2 rebate (amount), 4 protest
// (no complement), 3 species change; species 3 "CARTEIRA" (not bank collection). Today is
// 13/03/2024.
class JanelaInstrucao : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;

    void SetUp() override {
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        Tipo(2, "ABATIMENTO", "V", 1, 1, "N");
        Tipo(3, "ALTERA ESPECIE", "I", 0, 1, "C");
        Tipo(4, "PROTESTAR", "", 0, 0, "");
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
        Titulo(100, "NF100-1", 1000.0);
        Titulo(101, "NF101-1", 500.0);
        Titulo(102, "AV200-1", 300.0);
        Titulo(103, "NF103-1", 700.0);
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('01/03/2024', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 103");
        for (int titulo : {100, 101, 102})
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                     {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_PEDIDO", 900}});
    }

    void Tipo(int codigo, const char* descricao, const char* campo, int atualiza, int complemento, const char* tipo) {
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", codigo},
                                                  {"DESCRICAO", descricao},
                                                  {"CAMPO_MODIFICACAO", campo},
                                                  {"ATUALIZA_TITULO", atualiza},
                                                  {"COMPLEMENTO", complemento},
                                                  {"TIPO_COMPLEMENTO", tipo}});
    }

    void Titulo(int chave, const char* numero, double valor) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave},
                                              {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", 1},
                                              {"CODIGO_EMPRESA_LOCAL", 1},
                                              {"ORIGEM", "D"},
                                              {"VALOR", valor},
                                              {"DATA_EMISSAO", "01/03/2024"},
                                              {"DATA_VENCIMENTO", "15/03/2024"}});
    }

    TF_Instrucao_Titulo* Abre(TContextoInstrucaoTitulo contexto = {}) {
        auto* f = new TF_Instrucao_Titulo(ui::Application, std::move(contexto));
        f->Show();
        return f;
    }

    void Instrucao(TF_Instrucao_Titulo& f, const std::string& codigo) {
        robot.Replace(*f.Edit_Instrucao, codigo);
        f.Edit_InstrucaoExit(f.Edit_Instrucao);
    }

    // The keys the title list shows, smallest first (the list has no order of its own).
    static std::string Titulos(TF_Instrucao_Titulo& f) {
        std::vector<long long> chaves;
        db::Query* q = f.Q_Titulo;
        if (!q->Active()) return "";
        for (q->First(); !q->Eof(); q->Next()) chaves.push_back(q->FieldByName("CHAVE")->AsInteger());
        q->First();
        std::sort(chaves.begin(), chaves.end());
        std::string r;
        for (long long c : chaves) r += (r.empty() ? "" : ",") + std::to_string(c);
        return r;
    }

    // "title:code:complement:remark" of each pending row, by title.
    static std::string Pendentes(TF_Instrucao_Titulo& f) {
        std::vector<std::string> linhas;
        db::DataSet* q = f.Q_Instrucao;
        for (q->First(); !q->Eof(); q->Next())
            linhas.push_back(q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString() + ":" +
                             q->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsString() + ":" +
                             q->FieldByName("COMPLEMENTO")->AsString() + ":" + q->FieldByName("OBSERVACAO")->AsString());
        std::sort(linhas.begin(), linhas.end());
        std::string r;
        for (const std::string& l : linhas) r += (r.empty() ? "" : " ") + l;
        return r;
    }

    // A number the database answers, whole or not.
    double Numero(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? double(v.Integer()) : v.IsNull() ? 0 : v.Float();
    }

    std::string Gravadas() {
        const db::Value v = t.Scalar("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || ':' || CODIGO_INSTRUCAO_COBRANCA || ':' || "
                        "COMPLEMENTO || ':' || OBSERVACAO, ' ') WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_RECEBER, "
                                     "SEQUENCIAL_INSTRUCAO_RECEBER) FROM KORVA_FIN.INSTRUCAO_TITULO");
        return v.IsNull() ? "" : v.Text();
    }

    void Detalhe(const std::string& complemento, const std::string& observacao, bool ok = true) {
        robot.OnModal("TF_Instrucao_Titulo_Detalhe", [=, this](ui::Form& d) {
            auto& dlg = static_cast<TF_Instrucao_Titulo_Detalhe&>(d);
            if (!complemento.empty()) robot.Replace(*dlg.DBEdit1, complemento);
            robot.Replace(*dlg.DBMemo_Observacao, observacao);
            robot.Click(robot.Get(d, ok ? "B_OK" : "B_Cancela"));
        });
    }
};

TEST_F(JanelaInstrucao, VariosTitulosUmDialogoEConfirmarGravaTodos) {
    auto* f = Abre();
    Instrucao(*f, "2");
    EXPECT_EQ(f->Lb_Instrucao->Caption(), "ABATIMENTO");
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "100,101,102");  // the settled title is not offered
    robot.Click(*f->b_seleciona);
    Detalhe("10,50", "desconto comercial");
    robot.Click(*f->B_Adiciona);
    EXPECT_EQ(Pendentes(*f), "100:2:10,50:desconto comercial 101:2:10,50:desconto comercial "
                             "102:2:10,50:desconto comercial");
    EXPECT_EQ(Titulos(*f), "");  // pending titles leave the list
    EXPECT_EQ(f->Lb_Total->Caption(), "1800,00");
    EXPECT_EQ(Gravadas(), "");  // nothing written before "Confirmar"
    robot.ExpectMessage(ui::mtInformation, "Operação confirmada !");
    robot.Click(*f->B_Confirmar);
    EXPECT_EQ(Gravadas(), "100:2:10,50:desconto comercial 101:2:10,50:desconto comercial "
                          "102:2:10,50:desconto comercial");
    // Each rebate lowered its title.
    EXPECT_EQ(Numero("SELECT SUM(ROUND(VALOR * 100)) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
                       "IN (100, 101, 102)"),
              (1800.0 - 31.5) * 100);
    EXPECT_EQ(Pendentes(*f), "");
    EXPECT_FALSE(f->B_Confirmar->Enabled());
    EXPECT_EQ(f->Lb_Total->Caption(), "0,00");
}

TEST_F(JanelaInstrucao, TrocaDeEspecieEmVariosTitulosSemDialogo) {
    auto* f = Abre();
    Instrucao(*f, "3");
    EXPECT_TRUE(f->Edit_Especie->Enabled());
    robot.Replace(*f->Edit_Especie, "3");
    f->Edit_EspecieExit(f->Edit_Especie);
    EXPECT_EQ(f->Lb_Especie->Caption(), "CARTEIRA");
    EXPECT_FALSE(f->pnlContaCorrente->Visible());  // not bank collection: no account
    robot.Click(*f->B_Pesquisa);
    robot.Click(*f->b_seleciona);
    robot.Click(*f->B_Adiciona);  // no modal is scripted: none may show
    EXPECT_EQ(Pendentes(*f), "100:3:3:. 101:3:3:. 102:3:3:.");
}

TEST_F(JanelaInstrucao, PesquisarEIncluirDuasVezesGuardaAsDuas) {
    auto* f = Abre();
    // Another list's key (the title editor's instalments) is not one of this search's.
    t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (33, 101)");
    Instrucao(*f, "4");
    robot.Select(*f->ComboBox2, "=");
    for (const char* numero : {"NF100-1", "AV200-1"}) {
        robot.Replace(*f->Edit_Filtro, numero);
        Detalhe("", "", false);  // the search adds at once; the clerk cancels the dialog
        robot.Click(*f->B_PesquisaIncluir);
    }
    EXPECT_EQ(Titulos(*f), "100,102");
    EXPECT_EQ(Pendentes(*f), "");
    // Adding one takes it out of the list; removing it brings it back.
    Detalhe("", "protestar");
    robot.Click(*f->B_Adiciona);
    EXPECT_EQ(Pendentes(*f), "100:4:.:protestar");  // a type without complement takes "."
    EXPECT_EQ(Titulos(*f), "102");
    robot.Click(*f->B_Remove);
    EXPECT_EQ(Pendentes(*f), "");
    EXPECT_EQ(Titulos(*f), "100,102");
    EXPECT_FALSE(f->B_Confirmar->Enabled());
}

TEST_F(JanelaInstrucao, FalhaNaSegundaGravacaoNaoGravaNenhuma) {
    auto* f = Abre();
    Instrucao(*f, "4");
    robot.Click(*f->B_Pesquisa);
    robot.Click(*f->b_seleciona);
    Detalhe("", "x");
    robot.Click(*f->B_Adiciona);
    const std::int64_t proxima = t.Scalar("SELECT KORVA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL FROM DUAL").Integer();
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", proxima + 2},
                                            {"SEQUENCIAL_TITULO_RECEBER", 999},
                                            {"CODIGO_INSTRUCAO_COBRANCA", 4}});
    robot.ExpectMessageContaining("Nenhuma das instruções foi gravada.");
    robot.Click(*f->B_Confirmar);
    EXPECT_EQ(Gravadas(), "999:4::");
    EXPECT_EQ(Pendentes(*f), "100:4:.:x 101:4:.:x 102:4:.:x");  // still there to try again
}

TEST_F(JanelaInstrucao, LimiteDaEmpresaRestringeAPesquisaDeInstrucoes) {
    struct Caso {
        const char* limite;
        std::vector<std::string> ofertadas;
    } casos[] = {{nullptr, {"2", "3", "4"}}, {"3", {"2", "3"}}, {"0", {}}};
    // Another company's limit, keyed ahead, is not this company's.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"CODIGO_INSTRUCAO_COBRANCA", 2}});
    for (const Caso& c : casos) {
        t.Exec(std::string("UPDATE KORVA_FIN.PARAMETROS SET CODIGO_INSTRUCAO_COBRANCA = ") +
               (c.limite ? c.limite : "NULL") + " WHERE CODIGO_EMPRESA = 1");
        auto* f = Abre();
        std::vector<std::string> ofertadas;
        // The search dialog's list, as the dialog would read it.
        forms::SetPesquisaRunner([&](const forms::PesquisaPedido& p) {
            db::Query q(&t.Database());
            q.SQL().SetText(p.SQL);
            q.Open();
            for (; !q.Eof(); q.Next()) ofertadas.push_back(q.FieldByName("Código")->AsString());
            return db::Value();
        });
        robot.Click(*f->b_instrucao);
        forms::SetPesquisaRunner(nullptr);
        std::sort(ofertadas.begin(), ofertadas.end());
        EXPECT_EQ(ofertadas, c.ofertadas) << (c.limite ? c.limite : "null");
        ui::Free(f);
    }
}

// The goods return: order 900's titles, composition and totals handed over.
class JanelaInstrucaoDevolucao : public JanelaInstrucao {
protected:
    TContextoInstrucaoTitulo Contexto(bool agrupado) {
        TContextoInstrucaoTitulo c;
        instrucoes::ContextoDevolucao d;
        d.tipoDevolucao = 0;
        d.integral = !agrupado;
        d.pedido = 900;
        d.pedidoAgrupado = agrupado;
        d.idDevolucaoPedido = 55;
        d.totalDesconto = 80;
        d.totalDesconto2 = 40;
        d.totalValorIcmsSt = 0.5;
        d.codigoInstrucaoIntegral = 2;
        d.sqlTitulosAbertos =
            "SELECT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO NUMERO, T.VALOR, T.ABATIMENTO, "
            "T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO VENCIMENTO, '' FAVORECIDO, T.VALOR VALOR_ABERTO "
            "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER IN "
            "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";
        c.devolucao = d;
        c.instrucao = 2;
        c.descricaoInstrucao = "ABATIMENTO";
        return c;
    }
};

TEST_F(JanelaInstrucaoDevolucao, ComplementoDaDevolucaoEGravacaoNaTransacaoDoAssistente) {
    // Grouped order: title 102 (300.00, rebate 30) takes the 80.00 whole; 101 (500.00,
    // rebate 450) only what is left of it, 50.00.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ABATIMENTO = 30 WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ABATIMENTO = 450 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    db::Transaction assistente(t.Database());
    auto* f = Abre(Contexto(true));
    // Another list's key is not an instructed title.
    t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (33, 100)");
    EXPECT_EQ(Titulos(*f), "100,101,102");
    EXPECT_FALSE(f->B_Pesquisa->Enabled());
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(102)));
    Detalhe("", "devolucao");
    robot.Click(*f->B_Adiciona);
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(101)));
    Detalhe("", "devolucao");
    robot.Click(*f->B_Adiciona);
    EXPECT_EQ(Pendentes(*f), "101:2:50:devolucao 102:2:80:devolucao");
    robot.ExpectMessage(ui::mtInformation, "Operação confirmada !");
    robot.Click(*f->B_Confirmar);
    EXPECT_EQ(Titulos(*f), "100");  // instructed titles leave the list
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 55")
                  .Integer(),
              2);
    // Nothing committed: the wizard rolls back and nothing of it stays.
    assistente.Rollback();
    EXPECT_EQ(Gravadas(), "");
}

// A click on a column title orders the title list until the next search; in return mode a
// sorted list keeps its order when a confirmation takes the instructed titles out of it.
std::string OrdemDaLista(TF_Instrucao_Titulo& f) {
    std::string r;
    db::Query* q = f.Q_Titulo;
    for (q->First(); !q->Eof(); q->Next()) r += (r.empty() ? "" : ",") + q->FieldByName("CHAVE")->AsString();
    q->First();
    return r;
}

TEST_F(JanelaInstrucao, TituloDaColunaOrdenaALista) {
    auto* f = Abre();
    Instrucao(*f, "4");
    robot.Click(*f->B_Pesquisa);
    ui::DBGrid* g = f->DBGrid_Titulos;
    ui::input::Run(g, [&] { g->UserClickTitle(g->ColumnByField("VALOR")); });
    EXPECT_EQ(OrdemDaLista(*f), "102,101,100");
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(100)));
    EXPECT_EQ(f->Q_Titulo->FieldByName("VALOR")->DisplayText(), "1.000,00");
    ui::input::Run(g, [&] { g->UserClickTitle(g->ColumnByField("NUMERO")); });
    EXPECT_EQ(OrdemDaLista(*f), "102,100,101");  // AV200-1, NF100-1, NF101-1
    EXPECT_EQ(f->Q_Titulo->SQL().Text().find("ORDER BY \"VALOR\""), std::string::npos);
    // A pending title leaves the list, which its next search builds without the order.
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(100)));
    Detalhe("", "protesto");
    robot.Click(*f->B_Adiciona);
    EXPECT_EQ(f->Q_Titulo->SQL().Text().find("ORDER BY \""), std::string::npos);
    EXPECT_EQ(Titulos(*f), "101,102");
}

// Insert on the title grid adds the instruction, Ctrl+Delete on the pending grid removes it;
// neither acts while its button cannot.
TEST_F(JanelaInstrucao, TeclasDasGradesAdicionamERemovem) {
    auto* f = Abre();
    Instrucao(*f, "4");
    robot.Press(*f->DBGrid_Titulos, ui::VK_INSERT);  // no search yet: "Adiciona" is off
    EXPECT_TRUE(f->Q_Instrucao->IsEmpty());
    robot.Click(*f->B_Pesquisa);
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(101)));
    Detalhe("", "protesto");
    robot.Press(*f->DBGrid_Titulos, ui::VK_INSERT);
    EXPECT_EQ(Pendentes(*f), "101:4:.:protesto");
    EXPECT_EQ(Titulos(*f), "100,102");
    robot.Press(*f->DBGrid_Instrucao, ui::VK_DELETE, ui::ssCtrl);
    EXPECT_EQ(Pendentes(*f), "");
    EXPECT_EQ(Titulos(*f), "100,101,102");
    EXPECT_FALSE(f->B_Remove->Enabled());
}

TEST_F(JanelaInstrucaoDevolucao, ListaOrdenadaContinuaOrdenadaDepoisDeConfirmar) {
    db::Transaction assistente(t.Database());
    auto* f = Abre(Contexto(false));
    ui::DBGrid* g = f->DBGrid_Titulos;
    ui::input::Run(g, [&] { g->UserClickTitle(g->ColumnByField("VALOR")); });
    EXPECT_EQ(OrdemDaLista(*f), "102,101,100");
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(101)));
    Detalhe("", "d");
    robot.Click(*f->B_Adiciona);
    robot.ExpectMessage(ui::mtInformation, "Operação confirmada !");
    robot.Click(*f->B_Confirmar);
    EXPECT_EQ(OrdemDaLista(*f), "102,100");
    assistente.Rollback();
}

TEST_F(JanelaInstrucaoDevolucao, FechamentoComTotalDiferentePerguntaENaoApagaTudo) {
    auto* f = Abre(Contexto(false));
    // Integral, not grouped: x = 40.00 + 0.50 = 40.50 with 1000.00 open.
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(100)));
    Detalhe("", "d");
    robot.Click(*f->B_Adiciona);
    EXPECT_EQ(Pendentes(*f), "100:2:40,50:d");
    robot.ExpectMessage(ui::mtInformation, "Operação confirmada !");
    robot.Click(*f->B_Confirmar);
    EXPECT_EQ(Numero("SELECT ROUND(VALOR * 100) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 100"),
              95950.0);
    // 40.50 instructed against 80.00 returned: "No" keeps the window and deletes the order's
    // instructions, giving the title its value back.
    robot.ExpectMessage(ui::mtConfirmation,
                        "Valor da Instrução (R$ 40,50) não confere com o Valor Total da Devolução (R$ 80,00). Deseja "
                        "Continuar!",
                        ui::mrNo);
    f->Close();
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(Gravadas(), "");
    EXPECT_EQ(Numero("SELECT ROUND(VALOR * 100) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 100"),
              100000.0);
}


// The account of a species change and the title list's conditions: species 5 is bank
// collection on bank 237; company 1 holds accounts 902 ("67890") and 904 ("11111") of bank
// 237 and 901 ("12345") of bank 1; company 2 holds 903 ("67890") of bank 237. Title 110 is
// of company 2, due 30/04/2024; the others of company 1, due 15/03/2024.
class JanelaInstrucaoConta : public JanelaInstrucao {
protected:
    void SetUp() override {
        JanelaInstrucao::SetUp();
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "0100"}, {"NOME", "SE"}});
        t.Insert("KORVA_FIN.AGENCIA",
                 {{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "0001"}, {"NOME", "CENTRO"}});
        for (auto [chave, agencia, numero, empresa, nome] :
             {std::tuple{901, 1, "12345", 1, "CONTA BB"}, std::tuple{902, 2, "67890", 1, "COBRANCA UM"},
              std::tuple{903, 2, "67890", 2, "COBRANCA DOIS"}, std::tuple{904, 2, "11111", 1, "RESERVA UM"}})
            t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", chave},
                                                  {"SEQUENCIAL_AGENCIA", agencia},
                                                  {"CODIGO_BANCO", agencia == 1 ? 1 : 237},
                                                  {"NUMERO_CONTA", numero},
                                                  {"CODIGO_EMPRESA", empresa},
                                                  {"NOME", nome}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 5}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237}});
        Titulo(110, "NF110-1", 200.0);
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2, CODIGO_EMPRESA_LOCAL = 2, DATA_VENCIMENTO = "
               "TO_DATE('30/04/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 110");
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 4}, {"CODIGO_ESPECIE", "DM"}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 5}, {"CODIGO_ESPECIE", "NP"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"RAZAO_SOCIAL", "MERCADO CINCO"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6}, {"RAZAO_SOCIAL", "MERCADO SEIS"}});
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 5, SEQUENCIAL_ESPECIE_TITULO = 4");
    }

    void Especie(TF_Instrucao_Titulo& f, const char* local) {
        Instrucao(f, "3");
        robot.Replace(*f.Edit_Especie, "5");
        f.Edit_EspecieExit(f.Edit_Especie);
        robot.Replace(*f.EdtEmpresaLocal, local);
        f.EdtEmpresaLocalExit(f.EdtEmpresaLocal);
    }
};

TEST_F(JanelaInstrucaoConta, ContaDaEspecieDoBancoEDaEmpresaLocal) {
    auto* f = Abre();
    Especie(*f, "1");
    EXPECT_TRUE(f->pnlContaCorrente->Visible());
    EXPECT_EQ(f->lbEmpresaLocal->Caption(), "FRIGORIFICO UM");
    EXPECT_EQ(Titulos(*f), "100,101,102");  // the local company's titles only
    // An unknown local company is said so.
    robot.Replace(*f->EdtEmpresaLocal, "9");
    robot.ExpectMessage(ui::mtWarning, "Empresa Local não cadastrada!");
    f->EdtEmpresaLocalExit(f->EdtEmpresaLocal);
    EXPECT_EQ(f->lbEmpresaLocal->Caption(), "");
    robot.Replace(*f->EdtEmpresaLocal, "1");
    f->EdtEmpresaLocalExit(f->EdtEmpresaLocal);
    // Bank 1's account is not the species' bank.
    robot.Replace(*f->EdtContaCorrente, "12345");
    robot.ExpectMessage(ui::mtWarning, "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
    EXPECT_FALSE(f->SelecionaContaCorrente(false));
    // 67890 is company 1's 902 (company 2's 903 has the same number).
    robot.Replace(*f->EdtContaCorrente, "67890");
    ASSERT_TRUE(f->SelecionaContaCorrente(false));
    EXPECT_EQ(f->contaCorrenteSelecionada.getSequencialContaCorrente(), 902);
    EXPECT_EQ(f->lbConta->Caption(), "COBRANCA UM");
    EXPECT_EQ(f->lbBanco->Caption(), "237 - BRADESCO");
    EXPECT_EQ(f->lbAgencia->Caption(), "0001 - CENTRO");
    // From the button: the search's choice is the account, asked once (the list narrowed to
    // the chosen key leaves it alone), also when it is not the first listed.
    int perguntas = 0;
    forms::SetPesquisaRunner([&](const forms::PesquisaPedido&) {
        ++perguntas;
        return db::Value(std::int64_t(902));
    });
    ASSERT_TRUE(f->SelecionaContaCorrente(true));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(f->contaCorrenteSelecionada.getSequencialContaCorrente(), 902);
    EXPECT_EQ(f->EdtContaCorrente->Text(), "67890");
    std::string lista;
    forms::SetPesquisaRunner([&](const forms::PesquisaPedido& p) {
        lista = p.SQL;
        return db::Value(std::int64_t(904));
    });
    ASSERT_TRUE(f->SelecionaContaCorrente(true));
    forms::SetPesquisaRunner(nullptr);
    EXPECT_EQ(f->contaCorrenteSelecionada.getSequencialContaCorrente(), 904);
    EXPECT_EQ(f->EdtContaCorrente->Text(), "11111");
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(101)));
    robot.Click(*f->B_Adiciona);
    EXPECT_EQ(f->Q_Instrucao->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 904);
    EXPECT_EQ(f->Q_Instrucao->FieldByName("FAVORECIDO")->AsString(), "MERCADO CINCO");
    robot.ExpectMessage(ui::mtInformation, "Operação confirmada !");
    robot.Click(*f->B_Confirmar);
    EXPECT_EQ(Gravadas(), "101:3:5:.");
    EXPECT_EQ(t.Scalar("SELECT TO_CHAR(SEQ_CONTA_CORRENTE) FROM KORVA_FIN.INSTRUCAO_TITULO").Text(), "904");
}

// A branch draws on its head office's accounts, never on those of its own branches: company
// 3 is a branch of company 2 and has company 1 as a branch of its own.
TEST_F(JanelaInstrucaoConta, FilialUsaAsContasDaMatriz) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "FILIAL TRES"}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 3}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 1}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_FILIAL", 4}});  // another's head office
    auto* f = Abre();
    Especie(*f, "3");
    robot.Replace(*f->EdtContaCorrente, "67890");
    ASSERT_TRUE(f->SelecionaContaCorrente(false));
    EXPECT_EQ(f->contaCorrenteSelecionada.getSequencialContaCorrente(), 903);
    EXPECT_EQ(f->lbConta->Caption(), "COBRANCA DOIS");
    // Company 1's own account is not the branch's.
    robot.Replace(*f->EdtContaCorrente, "11111");
    robot.ExpectMessage(ui::mtWarning, "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
    EXPECT_FALSE(f->SelecionaContaCorrente(false));
}

// "Todos os Títulos de Pastas Fechadas": the open titles of orders on a closed load list, of
// a species the bank receives in a remittance, collected by the bank and with no instruction
// that goes in one. Order 900 is on closed load list 50, order 901 on open load list 51.
TEST_F(JanelaInstrucaoConta, PastasFechadasSoOsTitulosProntosParaARemessa) {
    t.Exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET REMESSA_BANCARIA = 1, DESCRICAO = 'DUPLICATA' WHERE CODIGO_ESPECIE = 'DM'");
    t.Insert("KORVA_FIN.ESPECIE_TITULO",
             {{"SEQUENCIAL_ESPECIE_TITULO", 6}, {"CODIGO_ESPECIE", "DP"}, {"REMESSA_BANCARIA", 1}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 50}, {"DATA_BAIXA", "10/03/2024"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 51}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 900}, {"SEQUENCIAL_ROMANEIO", 50}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 901}, {"SEQUENCIAL_ROMANEIO", 51}});
    Tipo(6, "REMESSA PROTESTO", "", 0, 0, "");
    t.Exec("UPDATE KORVA_FIN.INSTRUCAO_COBRANCA SET GERA_REMESSA = 1 WHERE CODIGO_INSTRUCAO_COBRANCA = 6");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 5");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    // 100 also through its note: listed once.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 100}, {"SEQUENCIAL_NOTA_SAIDA", 77}, {"SEQUENCIAL_PEDIDO", 900}});
    for (int titulo : {103, 110})
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_PEDIDO", 900}});
    struct Novo {
        int chave, especie, pedido;
    };
    for (const Novo& n : {Novo{111, 5, 900}, Novo{112, 4, 901}, Novo{113, 4, 900}, Novo{115, 6, 900}}) {
        Titulo(n.chave, ("NF" + std::to_string(n.chave) + "-1").c_str(), 100.0);
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = " + std::to_string(n.especie) +
               ", ID_ESPECIE_COBRANCA = 5, CODIGO_CLIENTE = 5 WHERE SEQUENCIAL_TITULO_RECEBER = " +
               std::to_string(n.chave));
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", n.chave}, {"SEQUENCIAL_PEDIDO", n.pedido}});
    }
    // 102 was given an instruction the remittance carries; 113 one it does not.
    for (auto [chave, titulo, tipo] : {std::tuple{1, 102, 6}, std::tuple{2, 113, 4}})
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", chave},
                                                {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                {"CODIGO_INSTRUCAO_COBRANCA", tipo}});
    auto* f = Abre();
    Instrucao(*f, "4");
    robot.Click(*f->CheckBox1);
    EXPECT_TRUE(f->Edit_DataInicial->Visible());
    robot.Click(*f->CheckBox_PastasFechadas);
    EXPECT_FALSE(f->CheckBox1->Checked());
    EXPECT_FALSE(f->Edit_DataInicial->Visible());
    EXPECT_TRUE(f->CheckBox_EspecieTitulo->Visible());
    EXPECT_FALSE(f->CheckBox_EspecieTitulo->Checked());
    EXPECT_FALSE(f->Edit_EspecieTitulo->Enabled());
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "100,110,113,115");
    EXPECT_EQ(f->Q_Titulo->FieldByName("FAVORECIDO")->AsString(), "MERCADO CINCO");
    // Only company 2's.
    f->DBLookupComboBox1->SetKeyValue(db::Value(2));
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "110");
    f->DBLookupComboBox1->SetKeyValue(db::Value(0));
    // Only duplicates, the species chosen in its search.
    robot.Click(*f->CheckBox_EspecieTitulo);
    EXPECT_TRUE(f->Edit_EspecieTitulo->Enabled());
    forms::SetPesquisaRunner([&](const forms::PesquisaPedido& p) {
        EXPECT_FALSE(p.WordSearch);
        EXPECT_EQ(p.ResultField, 2);
        return db::Value("DM");
    });
    robot.Press(*f->Edit_EspecieTitulo, ui::VK_F3);  // F3 presses the search button
    forms::SetPesquisaRunner(nullptr);
    EXPECT_EQ(f->Lb_EspecieTitulo->Caption(), "DUPLICATA");
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "100,110,113");
    // A species change for local company 2 keeps that company's titles only.
    Especie(*f, "2");
    EXPECT_EQ(Titulos(*f), "110");
    // A period search leaves the closed folders.
    robot.Click(*f->CheckBox1);
    EXPECT_FALSE(f->CheckBox_PastasFechadas->Checked());
    EXPECT_FALSE(f->Edit_EspecieTitulo->Visible());
}

TEST_F(JanelaInstrucaoConta, EmpresaEPeriodoEscolhemOsTitulos) {
    // The user works in company 1 only: company 2 is not offered.
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()}, {"CODIGO_EMPRESA", 1}});
    auto* f = Abre();
    std::vector<std::string> empresas;
    for (f->Q_Empresa->First(); !f->Q_Empresa->Eof(); f->Q_Empresa->Next())
        empresas.push_back(f->Q_Empresa->FieldByName("DESCRICAO")->AsString());
    EXPECT_EQ(empresas, (std::vector<std::string>{"(01) FRIGORIFICO UM", "<Todas>"}));
    Instrucao(*f, "4");
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "100,101,102,110");  // <Todas>
    f->DBLookupComboBox1->SetKeyValue(db::Value(2));
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "110");
    f->DBLookupComboBox1->SetKeyValue(db::Value(0));
    robot.Click(*f->CheckBox1);
    f->Edit_DataInicial->SetDate(core::EncodeDate(2024, 4, 1));
    f->Edit_DataFinal->SetDate(core::EncodeDate(2024, 4, 30));
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "110");  // due in April
    robot.Select(*f->ComboBox_Periodo, "Emissão");
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "");  // all issued on 01/03
    f->Edit_DataInicial->SetDate(core::EncodeDate(2024, 3, 1));
    robot.Click(*f->B_Pesquisa);
    EXPECT_EQ(Titulos(*f), "100,101,102,110");
    // The list's species and customer are the title's own.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 6 WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    robot.Click(*f->B_Pesquisa);
    ASSERT_TRUE(f->Q_Titulo->Locate("CHAVE", db::Value(101)));
    EXPECT_EQ(f->Q_Titulo->FieldByName("FAVORECIDO")->AsString(), "MERCADO SEIS");
    EXPECT_EQ(f->Q_Titulo->FieldByName("ESPECIE")->AsString(), "DM");
}

}  // namespace
