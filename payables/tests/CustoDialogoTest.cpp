// The allocation line dialog's lookups and exits: a commitment or cost object the user may
// not charge is refused on leaving its edit with its message; with the unified chart the
// commitment's account decides the cost object; the accounting history's code brings its
// description and key.
#include <gtest/gtest.h>

#include <string>

#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/tests/Titulos.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace {

using titulos_teste::Titulos;

class DialogoCusto : public Titulos {
public:
    void SetUp() override {
        Titulos::SetUp();
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1");
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"DESCRICAO", "DESPESAS"}, {"TIPO", "D"}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 2}, {"DESCRICAO", "RECEITAS"}, {"TIPO", "R"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 50}, {"DESCRICAO", "FRETES "}, {"CODIGO_GRUPO_EMPENHO", 1}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 51}, {"DESCRICAO", "VENDAS"}, {"CODIGO_GRUPO_EMPENHO", 2}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 52}, {"DESCRICAO", "ENERGIA"}, {"CODIGO_GRUPO_EMPENHO", 1},
                                       {"ATIVO", 0}});
        for (const auto& [objeto, nome, ativo] :
             {std::tuple{7, "ABATE", 1}, std::tuple{8, "DESOSSA", 1}, std::tuple{9, "EXPEDICAO", 0}})
            t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", objeto}, {"DESCRICAO", nome}, {"ATIVO", ativo}});
        for (int objeto : {7, 9})
            t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", objeto}, {"CODIGO_FUNCIONARIO", 1}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 900}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3101},
                                              {"DESCRICAO", "FRETES S/ COMPRAS"}});
        // Commitment 50 for company 1 with the user's object 7 and the other object 8; the
        // sales commitment and the inactive one are linked too.
        int id = 0;
        for (const auto& [empenho, objeto] :
             {std::pair{50, 7}, std::pair{50, 8}, std::pair{51, 7}, std::pair{52, 7}, std::pair{50, 9}})
            t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", ++id}, {"CODIGO_EMPENHO", empenho},
                                                 {"CODIGO_EMPRESA", 1}, {"CODIGO_OBJETO_CUSTO", objeto},
                                                 {"CODIGO_CONTA_CONTABIL", 900}});
        t.Insert("KORVA_FIS.HISTORICO", {{"ID_HISTORICO", 31}, {"CODIGO_HISTORICO", 120}, {"DESCRICAO", "PAGTO FRETE"}});
        Titulo(1);
    }
    TF_Titulo_Pagar_Detalhe& Editor() { return *lista->F_Titulo_Pagar_Detalhe; }

    // Opens the dialog on a new line of title 1 and runs `corpo` while it shows.
    template <class F>
    void NaLinha(F corpo) {
        Lista().AbreTitulos(1, 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            robot.SelectPage(*d.PageControl1, *d.TabSheet2);
            robot.OnModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
                corpo(*d.F_Titulo_Pagar_Detalhe_Custo, *d.Q_Custo_Titulo_Pagar);
                robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
                robot.Click(*d.F_Titulo_Pagar_Detalhe_Custo->B_Sair);
            });
            robot.Click(*d.b_adiciona);
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
    }
    // Leaves the edit with the text typed: true when the exit let the focus go.
    bool Sai(ui::WinControl& edit, const std::string& texto, void (TF_Titulo_Pagar_Detalhe_Custo::*saida)(ui::Component*),
             TF_Titulo_Pagar_Detalhe_Custo& c) {
        robot.Replace(edit, texto);
        try {
            (c.*saida)(&edit);
        } catch (const core::EAbort&) {
            return false;
        }
        return true;
    }
};

TEST_F(DialogoCusto, EmpenhoEObjetoDoUsuarioSemPlanoUnificado) {
    NaLinha([&](TF_Titulo_Pagar_Detalhe_Custo& c, db::Query& linha) {
        EXPECT_EQ(c.lblEmpenho->Caption(), "Empenho");
        EXPECT_TRUE(c.lblConta->Visible());
        EXPECT_FALSE(c.pnlHistorico->Visible());
        // The sales commitment (group R) and the inactive one are no choice.
        for (const char* empenho : {"51", "52", "77"}) {
            SCOPED_TRACE(empenho);
            robot.ExpectMessage(ui::mtWarning, kEmpenhoInvalido);
            EXPECT_FALSE(Sai(*c.DBEdit3, empenho, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit, c));
        }
        EXPECT_TRUE(Sai(*c.DBEdit3, "50", &TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit, c));
        EXPECT_EQ(linha.FieldByName("DESCRICAO_EMPENHO")->AsString(), "(50) FRETES");
        // Object 8 is not the user's; 9 is the user's but inactive.
        for (const char* objeto : {"8", "9"}) {
            SCOPED_TRACE(objeto);
            robot.ExpectMessage(ui::mtWarning, kObjetoEmpenhoInvalido);
            EXPECT_FALSE(Sai(*c.DBEdit2, objeto, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit, c));
        }
        EXPECT_TRUE(Sai(*c.DBEdit2, "7", &TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit, c));
        EXPECT_EQ(linha.FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "ABATE");
        EXPECT_EQ(c.lblConta->Caption(), "3101 - FRETES S/ COMPRAS");
        // An empty edit is not checked.
        EXPECT_TRUE(Sai(*c.DBEdit2, "", &TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit, c));
        EXPECT_EQ(robot.PendingExpectations(), 0);
    });
}

TEST_F(DialogoCusto, ContaDoPlanoUnificadoDecideOObjeto) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$_visualiza_historico_titulo_pagar"}, {"VALOR_N", 1}});
    // Account 50 has a cost centre and one object (7); 60 a centre and two (7, 8); 70 none.
    for (const auto& [chave, conta, centro] : {std::tuple{501, 50, 1}, std::tuple{601, 60, 1}, std::tuple{701, 70, 0}})
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", chave}, {"CODIGO_EMPRESA", 1}, {"CONTA", conta},
                                              {"DESCRICAO", "CONTA " + std::to_string(conta)}, {"POSSUI_CENTRO_CUSTO", centro}});
    for (const auto& [conta, objeto] : {std::pair{501, 7}, std::pair{601, 7}, std::pair{601, 8}})
        t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", objeto}});
    NaLinha([&](TF_Titulo_Pagar_Detalhe_Custo& c, db::Query& linha) {
        EXPECT_EQ(c.lblEmpenho->Caption(), "Conta Contábil");
        EXPECT_FALSE(c.lblConta->Visible());
        EXPECT_TRUE(c.pnlHistorico->Visible());
        struct Caso {
            int empenho;
            const char* objeto;
            bool travado;
        };
        for (const Caso& k : {Caso{50, "7", true}, Caso{60, "", false}, Caso{70, "<nulo>", true}, Caso{99, "<nulo>", true}}) {
            SCOPED_TRACE(k.empenho);
            linha.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(8);
            c.verifica_conta_contabil(k.empenho);
            const std::string objeto = std::string(k.objeto) == "" ? linha.FieldByName("CODIGO_OBJETO_CUSTO")->AsString()
                                       : linha.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull() ? "<nulo>"
                                           : linha.FieldByName("CODIGO_OBJETO_CUSTO")->AsString();
            EXPECT_EQ(objeto, std::string(k.objeto) == "" ? "8" : k.objeto);
            EXPECT_EQ(c.b_objeto->Enabled(), !k.travado);
            EXPECT_EQ(c.DBEdit2->ReadOnly(), k.travado);
        }
        // The history's code brings its description and its key.
        robot.Replace(*c.DBEdit4, "120");
        c.DBEdit4Exit(c.DBEdit4);
        EXPECT_EQ(linha.FieldByName("DESCRICAO_HISTORICO")->AsString(), "PAGTO FRETE");
        EXPECT_EQ(linha.FieldByName("ID_HISTORICO")->AsInteger(), 31);
    });
}

// With the unified chart a line whose account has no cost centre is stored without a cost
// object, also when the object came to it past the dialog's exits (here typed into the line
// while the clerk is in the value).
TEST_F(DialogoCusto, SemCentroDeCustoALinhaGravaSemObjeto) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 70}, {"DESCRICAO", "TAXAS"}, {"CODIGO_GRUPO_EMPENHO", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 701}, {"CODIGO_EMPRESA", 1}, {"CONTA", 70},
                                          {"DESCRICAO", "TAXAS"}, {"POSSUI_CENTRO_CUSTO", 0}});
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.SelectPage(*d.PageControl1, *d.TabSheet2);
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Custo& c = *d.F_Titulo_Pagar_Detalhe_Custo;
            db::Query& linha = *d.Q_Custo_Titulo_Pagar;
            EXPECT_TRUE(Sai(*c.DBEdit3, "70", &TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit, c));
            robot.Focus(*c.DBEdit1);
            linha.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(8);
            robot.Click(*c.B_Grava);
        });
        robot.Click(*d.b_adiciona);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Texto("SELECT CODIGO_EMPENHO || '/' || NVL(TO_CHAR(CODIGO_OBJETO_CUSTO), '-') FROM KORVA_FIN.CUSTO_TITULO_PAGAR"),
              "70/-");
}

// Whoever approves the payment without the right to change the allocation deletes a line
// without the reminder of what is left; with the right, the reminder follows.
TEST_F(DialogoCusto, AprovacaoSemDireitoNaoLembraOQueFalta) {
    for (bool direito : {false, true}) {
        SCOPED_TRACE(direito);
        t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 90}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                                  {"CODIGO_EMPENHO", 50}, {"CODIGO_OBJETO_CUSTO", 7}, {"VALOR", 400.00}});
        Lista().AbreTitulos(1, 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            d.aprovacao = true;
            d.altera_distribuicao = direito;
            robot.SelectPage(*d.PageControl1, *d.TabSheet2);
            robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
            if (direito)
                robot.ExpectMessage(ui::mtWarning, "Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!",
                                    ui::mrOk);
            robot.Click(*d.b_exclui);
            EXPECT_EQ(robot.PendingExpectations(), 0);
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
        lista.reset();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR"), 0);
    }
}

}  // namespace
