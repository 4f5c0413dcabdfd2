// The payment-modality window opened from the title editor's tab "Modalidade Pagamento":
// a new line for a bank of each rule family laid out and saved with its codes, a stored line
// changed, a refused line that writes nothing, and the returns mode inside the wizard's
// transaction.
#include <gtest/gtest.h>

#include "payables/modality/ModalidadesTitulo.h"
#include "payables/modality/RegrasModalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/tests/Titulos.h"
#include "platform/db/Transaction.h"

namespace {

using titulos_teste::Titulos;

class JanelaModalidade : public Titulos {
public:
    void SetUp() override {
        Titulos::SetUp();
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"LEIAUTE_PAGFOR", "CNAB 240"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 33}, {"NOME", "SANTANDER"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 745}, {"NOME", "CITIBANK"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}});
        for (auto [codigo, descricao] : {std::pair{"01", "Crédito em Conta Corrente"}, std::pair{"41", "TED - Outra Titularidade"},
                                         std::pair{"31", "Pagamento de Títulos de Outros Bancos"}})
            t.Insert("KORVA_FIN.DOMINIO_PAGAMENTO_BANCO",
                     {{"CODIGO_BANCO", 756}, {"LISTA", "M"}, {"CODIGO", codigo}, {"DESCRICAO", descricao}});
        Titulo(1);
    }

    TF_Titulo_Pagar_Detalhe& Editor() { return *lista->F_Titulo_Pagar_Detalhe; }
    TF_Titulo_Pagar_Detalhe_Modalidade& Janela() { return *Editor().Modalidades->F_Titulo_Pagar_Detalhe_Modalidade; }
    db::Query& Linhas() { return *Editor().Modalidades->Q_Titulo_Modalidade; }
    std::string Linha(const char* coluna) {
        return Texto(std::string("SELECT ") + coluna + " FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    }
    int Quantas() { return Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE"); }

    // Opens the title's editor on the tab and runs `script` inside the window of a new line.
    void NovaLinha(const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)>& script) {
        Lista().AbreTitulos(1, 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            robot.SelectPage(*d.PageControl1, *d.TabSheet4);
            robot.OnModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) { script(Janela()); });
            robot.Click(*d.b_add_modalidade);
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
    }
};

}  // namespace

TEST(JanelaModalidadeForm, TemCadaControleQueAsRegrasNomeiam) {
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> j(TF_Titulo_Pagar_Detalhe_Modalidade::Exemplo(ui::Application));
    for (const std::string& n : modalidade::ControlesDasRegras()) EXPECT_NE(j->FindComponent(n), nullptr) << n;
    // Santander's clearing houses: DOC, TED STR and TED CIP or STR.
    ui::DBRadioGroup& camara = *j->rgCamaraCompensacaoSantander;
    ASSERT_EQ(camara.Values().Count(), 3);
    EXPECT_EQ(camara.Values()[0], "700");
    EXPECT_EQ(camara.Values()[1], "810");
    EXPECT_EQ(camara.Values()[2], "888");
}

// Bradesco with "CNAB 240": the tab of that layout, the credit page for a TED, the
// supplier's registered account, stored with the FEBRABAN code 41.
TEST_F(JanelaModalidade, NovaLinhaBradescoCnab240) {
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '3064', DIGITO_AGENCIA = '8', "
           "CONTA_CORRENTE = '55123', DIGITO_CONTA_CORRENTE = '2' WHERE CODIGO_FORNECEDOR = 100");
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_EQ(Linhas().State(), db::DataSetState::Insert);
        EXPECT_EQ(Linhas().FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "01");
        EXPECT_DOUBLE_EQ(Linhas().FieldByName("VALOR")->AsFloat(), 1000);
        EXPECT_EQ(j.AbaAtual(), nullptr);
        robot.Replace(*j.DBEdit2, "237");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(j.leiaute_pagfor, "CNAB 240");
        EXPECT_EQ(j.AbaAtual(), j.TabBradescoCNAB240);
        robot.Select(*j.DBCBFormaLancamentoBradesco, "TED - Outra Titularidade");
        EXPECT_EQ(Linhas().FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "41");
        EXPECT_EQ(j.pgFormaLancBradesco->ActivePage(), j.TabCreditoCCBradesco);
        EXPECT_FALSE(j.TabPix->TabVisible());
        EXPECT_EQ(Linhas().FieldByName("RAZAO_SOCIAL_FAVORECIDO")->AsString(), "CARNES SUL LTDA");
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Quantas(), 1);
    EXPECT_EQ(Linha("MODALIDADE_PAGAMENTO"), "41");
    EXPECT_EQ(Linha("DESCRICAO_MODALIDADE"), "TED - Outra Titularidade");
    EXPECT_EQ(Linha("CODIGO_BANCO_MODALIDADE"), "237");
    EXPECT_EQ(Linha("VALOR"), "1000");
    EXPECT_EQ(Linha("CODIGO_BANCO_FORNECEDOR"), "1");
    EXPECT_EQ(Linha("CODIGO_AGENCIA_FORNECEDOR"), "3064");
    EXPECT_EQ(Linha("DIGITO_AGENCIA_FORNECEDOR"), "8");
    EXPECT_EQ(Linha("CONTA_CORRENTE_FORNECEDOR"), "55123");
    EXPECT_EQ(Linha("DIGITO_CONTA_FORNECEDOR"), "2");
    EXPECT_EQ(Linha("CNPJ_CPF_FAVORECIDO"), "88777666000155");
    EXPECT_EQ(Linha("TIPO_CONTA"), "1");
    // The wallet value is what no line covers.
    EXPECT_EQ(Texto("SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), "0");
}

// Santander's DOC writes its clearing house; a line one cent over the title is refused,
// shows its message and leaves nothing written.
TEST_F(JanelaModalidade, SantanderDocERecusaDeUmCentavo) {
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        robot.Replace(*j.DBEdit2, "33");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(j.AbaAtual(), j.TabSantander);
        robot.Select(*j.dbFormaLancamentoSantander, "Transferências para outros bancos (DOC, TED CIP e TED STR)");
        EXPECT_EQ(Linhas().FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "03");
        EXPECT_EQ(Linhas().FieldByName("CODIGO_COMPENSACAO")->AsString(), "700");
        EXPECT_TRUE(j.pnlCamaraCompensacaoSantander->Visible());
        EXPECT_EQ(j.TabCreditoCCSantander->Caption(), "Transferências para outros bancos (DOC, TED CIP e TED STR)");
        robot.Replace(*j.DBEdit1, "1000,01");
        robot.ExpectMessage(ui::mtWarning, "O valor a pagar não pode ser maior que o valor do título!");
        robot.Click(*j.B_Grava);
        EXPECT_EQ(Quantas(), 0);
        EXPECT_TRUE(j.Visible());
        EXPECT_EQ(Linhas().State(), db::DataSetState::Insert);
        robot.Replace(*j.DBEdit1, "1000");
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Linha("CODIGO_COMPENSACAO"), "700");
    EXPECT_EQ(Linha("MODALIDADE_PAGAMENTO"), "03");
}

// Citibank's own three-digit codes; Sicoob's forms from the database list.
TEST_F(JanelaModalidade, CitibankESicoob) {
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        robot.Replace(*j.DBEdit2, "745");
        robot.Focus(*j.DBEdit1);
        robot.Select(*j.dbFormaLancamentoCtb, "Pagamento de título bancário (Ficha de Compensação)");
        EXPECT_EQ(Linhas().FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "081");
        EXPECT_EQ(j.pgFormaLancCtb->ActivePage(), j.TabDupBancariaCtb);
        EXPECT_FALSE(j.TabCreditoCCCtb->TabVisible());
        robot.Replace(*j.DBEdit2, "756");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(j.AbaAtual(), j.TbSSicoob);
        EXPECT_EQ(j.Q_ModalidadePagFor->RecordCount(), 3);
        j.DBLkC_ModalidadeSicoob->SetKeyValue(db::Value("41"));
        j.FormaListaChange(j.DBLkC_ModalidadeSicoob);
        EXPECT_EQ(Linhas().FieldByName("CODIGO_COMPENSACAO")->AsString(), "018");
        EXPECT_EQ(Linhas().FieldByName("DESCRICAO_MODALIDADE")->AsString(), "TED - Outra Titularidade");
        EXPECT_EQ(j.PgCSicoob->ActivePage(), j.TbSCreditoCCSicoob);
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Linha("CODIGO_BANCO_MODALIDADE"), "756");
    EXPECT_EQ(Linha("MODALIDADE_PAGAMENTO"), "41");
    EXPECT_EQ(Linha("CODIGO_COMPENSACAO"), "018");
}

// A stored line opened again: its bank's tab at show, the change stored over it with the
// account the line did not have, resolved from the supplier entity's active account.
TEST_F(JanelaModalidade, LinhaExistenteAlterada) {
    t.Insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE",
             {{"ID_TITULO_PAGAR_MODALIDADE", 50}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR", 400},
              {"CODIGO_BANCO_MODALIDADE", 1}, {"MODALIDADE_PAGAMENTO", "11"}, {"DESCRICAO_MODALIDADE",
               "Pagamento de Contas e Tributos com Código de Barras"}, {"PAGAMENTO_FGTS", 0},
              {"RAZAO_SOCIAL_FAVORECIDO", "GUARDADO"}});
    // An inactive account of the entity, of a lower key, is passed over.
    t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE",
             {{"ID_CONTA_CORRENTE_ENTIDADE", 0}, {"ID_ENTIDADE", 1000}, {"ID_ENTIDADE_FAVORECIDO", 1000},
              {"CODIGO_BANCO", 237}, {"CONTA", "999"}, {"ATIVA", 0}});
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.SelectPage(*d.PageControl1, *d.TabSheet4);
        // 1,000.00 less the 400.00 line.
        EXPECT_DOUBLE_EQ(Campo("VALOR_CARTEIRA")->AsFloat(), 600);
        EXPECT_FALSE(d.edtFavorecido->Enabled());
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Modalidade& j = Janela();
            EXPECT_EQ(Linhas().State(), db::DataSetState::Edit);
            EXPECT_EQ(j.AbaAtual(), j.TabBrasil);
            EXPECT_EQ(j.pgFormaLancBB->ActivePage(), j.TabDupBancariaBB);
            EXPECT_FALSE(j.TabTributoBB->TabVisible());
            EXPECT_EQ(Linhas().FieldByName("FINALIDADE_DOC")->AsString(), "98");
            robot.Replace(*j.DBEdit1, "450");
            robot.Click(*j.B_Grava);
        });
        robot.DblClick(*d.DBGridModalidade);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Quantas(), 1);
    EXPECT_EQ(Linha("VALOR"), "450");
    EXPECT_EQ(Linha("FINALIDADE_DOC"), "98");
    EXPECT_EQ(Linha("RAZAO_SOCIAL_FAVORECIDO"), "GUARDADO");
    EXPECT_EQ(Linha("CODIGO_BANCO_FORNECEDOR"), "341");
    EXPECT_EQ(Linha("CODIGO_AGENCIA_FORNECEDOR"), "0415");
    EXPECT_EQ(Linha("CONTA_CORRENTE_FORNECEDOR"), "12345");
    EXPECT_EQ(Linha("DIGITO_CONTA_FORNECEDOR"), "6");
}

// Returns mode: the title and its line are posted and applied in the wizard's transaction,
// which decides for both.
TEST_F(JanelaModalidade, DevolucaoGravaNaTransacaoDoAssistente) {
    t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");  // the wizard's titles take the sequence's keys
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "assistente confirma" : "assistente desfaz");
        db::Transaction assistente(t.Database());
        titulos::TContextoTituloPagar c;
        c.devolucao = titulos::TDevolucao{2, 100, 250.75};
        TF_Titulo_Pagar& l = Lista(c);
        l.Q_Empresa->Open();
        l.AbreTitulos(0, l.EmpresaDaLista());
        Editor().AtivaOuDesativa = true;
        l.Q_TituloPagar->Insert();
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            robot.Replace(*d.DBEdit1, "DEV-1");
            robot.SelectPage(*d.PageControl1, *d.TabSheet4);
            robot.OnModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
                TF_Titulo_Pagar_Detalhe_Modalidade& j = Janela();
                EXPECT_FALSE(j.B_Novo->Enabled());
                EXPECT_DOUBLE_EQ(Linhas().FieldByName("VALOR")->AsFloat(), 250.75);
                robot.Replace(*j.DBEdit2, "341");
                robot.Focus(*j.DBEdit1);
                robot.Select(*j.dbFormaLancamentoItau, "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");
                robot.Click(*j.B_Grava);
            });
            robot.Click(*d.b_add_modalidade);
            robot.Click(*d.B_Sair);
        });
        Editor().ShowModal();
        EXPECT_EQ(Quantas(), 1);
        EXPECT_EQ(Texto("SELECT MODALIDADE_PAGAMENTO FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE"), "31");
        lista.reset();
        if (confirma) assistente.Commit();
        else assistente.Rollback();
        EXPECT_EQ(Quantas(), confirma ? 1 : 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-1'"), confirma ? 1 : 0);
    }
}
