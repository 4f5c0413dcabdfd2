// The payment-modality window opened from the title editor's tab "Modalidade Pagamento":
// a new line for a bank of each rule family laid out and saved with its codes, a stored line
// changed, a refused line that writes nothing, and the returns mode inside the wizard's
// transaction.
#include <gtest/gtest.h>

#include <set>

#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/modality/ContaFornecedor.sql.h"
#include "payables/modality/ModalidadesTitulo.h"
#include "payables/modality/RegrasModalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/tests/Titulos.h"
#include "platform/db/Transaction.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace {

using titulos_teste::Titulos;

class JanelaModalidade : public Titulos {
public:
    void SetUp() override {
        Titulos::SetUp();
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 33}, {"NOME", "SANTANDER"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 745}, {"NOME", "CITIBANK"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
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

    // The paying bank typed in the header and left.
    void Pagador(TF_Titulo_Pagar_Detalhe_Modalidade& j, const char* banco) {
        robot.Replace(*j.DBEdit2, banco);
        robot.Focus(*j.DBEdit1);
    }

    // Itaú paying another bank's boleto of the supplier's bank 341, on barcode type `tipo`.
    void BoletoItau(TF_Titulo_Pagar_Detalhe_Modalidade& j, const char* tipo) {
        Pagador(j, "341");
        robot.Select(*j.dbFormaLancamentoItau, "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");
        Linhas().FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
        robot.Replace(*j.dbtTipoCodBarItau, tipo);
    }

    // Leaves the window dropping what the line was given.
    void SaiSemGravar(TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        robot.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*j.B_Sair);
    }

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
        Pagador(j, "237");
        EXPECT_EQ(j.leiaute_pagfor, "CNAB 240");
        EXPECT_EQ(j.AbaAtual(), j.TabBradescoCNAB240);
        robot.Select(*j.DBCBFormaLancamentoBradesco, "TED - Outra Titularidade \t");
        EXPECT_EQ(Linhas().FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "41");
        EXPECT_EQ(j.pgFormaLancBradesco->ActivePage(), j.TabCreditoCCBradesco);
        EXPECT_FALSE(j.TabPix->TabVisible());
        EXPECT_EQ(Linhas().FieldByName("RAZAO_SOCIAL_FAVORECIDO")->AsString(), "CARNES SUL LTDA");
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Quantas(), 1);
    EXPECT_EQ(Linha("MODALIDADE_PAGAMENTO"), "41");
    EXPECT_EQ(Linha("DESCRICAO_MODALIDADE"), "TED - Outra Titularidade \t");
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
        Pagador(j, "33");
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
        Pagador(j, "745");
        robot.Select(*j.dbFormaLancamentoCtb, "Pagamento de título bancário (Ficha de Compensação)");
        EXPECT_EQ(Linhas().FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "081");
        EXPECT_EQ(j.pgFormaLancCtb->ActivePage(), j.TabDupBancariaCtb);
        EXPECT_FALSE(j.TabCreditoCCCtb->TabVisible());
        Pagador(j, "756");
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
            // 700.00 in place of the stored 400.00: the lines come to 700.00, not 1,100.00.
            robot.Replace(*j.DBEdit1, "700");
            robot.Click(*j.B_Grava);
        });
        robot.DblClick(*d.DBGridModalidade);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Quantas(), 1);
    EXPECT_EQ(Linha("VALOR"), "700");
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
                Pagador(j, "341");
                robot.Select(*j.dbFormaLancamentoItau, "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");
                // A boleto the page refuses, read while the clerk is elsewhere: this save
                // refuses it as the other does, and writes nothing into the transaction.
                // Itaú 341, factor 1000, 1.000,00: the other 43 digits add to 540 = 49 x 11 + 1,
                // general digit 1, here 2.
                j.edtCodBarItau->SetText(std::string("341") + "9" + "2" + "1000" + "0000100000" +
                                         "1570000012345678901234567");
                robot.ExpectMessage(ui::mtError,
                                    "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!");
                robot.Click(*j.B_Grava);
                EXPECT_EQ(Quantas(), 0);
                EXPECT_TRUE(j.edtCodBarItau->Focused());
                robot.Replace(*j.edtCodBarItau, "");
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

// What the line query reads of one title: its lines only, the totals of the electronic
// payments' returns, what was paid outside the lines, the names beside the codes; changing
// and deleting one line leaves the others as they were.
TEST_F(JanelaModalidade, LinhasTotaisEGravacaoDeUmaLinhaSo) {
    Titulo(2);
    t.Insert("KORVA_RH.PARAMETRO_PAGAMENTO_INSS", {{"ID_PARAMETRO_PAGAMENTO_INSS", 5}, {"CODIGO", 2100},
                                                    {"DESCRICAO", "Empresas em Geral CNPJ"}});
    t.Insert("KORVA_RH.PARAMETRO_PAGAMENTO_INSS", {{"ID_PARAMETRO_PAGAMENTO_INSS", 6}, {"CODIGO", 2208},
                                                    {"DESCRICAO", "Empresas em Geral CEI"}});
    const struct {
        int id, titulo;
        double valor;
        int banco;
    } linhas[] = {{10, 1, 300, 341}, {11, 1, 200, 237}, {12, 2, 100, 1}, {13, 2, 40, 1}};
    for (const auto& l : linhas)
        t.Insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE",
                 {{"ID_TITULO_PAGAR_MODALIDADE", l.id}, {"SEQUENCIAL_TITULO_PAGAR", l.titulo}, {"VALOR", l.valor},
                  {"CODIGO_BANCO_MODALIDADE", l.banco}, {"MODALIDADE_PAGAMENTO", "01"}, {"PAGAMENTO_FGTS", 0},
                  {"ID_PARAMETRO_PAGAMENTO_INSS", l.id == 10 ? 5 : 6}});
    // 300.00 came back rejected, 200.00 paid; a payment of 200.00 settled line 11 and 50.00
    // was paid outside the lines (another title's 70.00 does not count).
    t.Insert("KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO", {{"ID_ITEM_PAGAMENTO_ELETRONICO", 1}, {"ID_TITULO_PAGAR_MODALIDADE", 10},
                                                     {"RETORNO", "R"}});
    t.Insert("KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO", {{"ID_ITEM_PAGAMENTO_ELETRONICO", 2}, {"ID_TITULO_PAGAR_MODALIDADE", 11},
                                                     {"RETORNO", "O"}});
    t.Insert("KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO", {{"ID_ITEM_PAGAMENTO_ELETRONICO", 3}, {"ID_TITULO_PAGAR_MODALIDADE", 12},
                                                     {"RETORNO", "R"}});
    t.Insert("KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO", {{"ID_ITEM_PAGAMENTO_ELETRONICO", 4}, {"ID_TITULO_PAGAR_MODALIDADE", 13},
                                                     {"RETORNO", "O"}});
    t.Insert("KORVA_FIN.PAGAMENTO_TITULO", {{"ID_PAGAMENTO_TITULO", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR", 200},
                                            {"ID_TITULO_PAGAR_MODALIDADE", 11}});
    t.Insert("KORVA_FIN.PAGAMENTO_TITULO", {{"ID_PAGAMENTO_TITULO", 2}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR", 50}});
    t.Insert("KORVA_FIN.PAGAMENTO_TITULO", {{"ID_PAGAMENTO_TITULO", 3}, {"SEQUENCIAL_TITULO_PAGAR", 2}, {"VALOR", 70}});
    // Another entity's account, of a lower key, is not the supplier's.
    t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE",
             {{"ID_CONTA_CORRENTE_ENTIDADE", -1}, {"ID_ENTIDADE", 1030}, {"ID_ENTIDADE_FAVORECIDO", 1030},
              {"CODIGO_BANCO", 756}, {"CONTA", "777"}, {"ATIVA", 1}});
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.SelectPage(*d.PageControl1, *d.TabSheet4);
        db::Query& q = Linhas();
        ASSERT_EQ(q.RecordCount(), 2);
        q.First();
        EXPECT_EQ(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsInteger(), 10);
        EXPECT_EQ(q.FieldByName("BANCO_MODALIDADE")->AsString(), "ITAU");
        EXPECT_EQ(q.FieldByName("BANCO_CREDITO")->AsString(), "ITAU");
        EXPECT_EQ(q.FieldByName("CODIGO_PARAMETRO_PAG_INSS")->AsString(), "2100");
        EXPECT_EQ(q.FieldByName("CONTA_CORRENTE_FORNECEDOR")->AsString(), "12345");
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_LANCADO")->AsFloat(), 500);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_REJEITADO")->AsFloat(), 300);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_LIQUIDADO")->AsFloat(), 200);
        q.Next();
        EXPECT_EQ(q.FieldByName("BANCO_MODALIDADE")->AsString(), "BRADESCO");
        EXPECT_EQ(q.FieldByName("LEIAUTE_PAGFOR")->AsString(), "CNAB 240");
        EXPECT_EQ(q.FieldByName("CODIGO_PARAMETRO_PAG_INSS")->AsString(), "2208");
        db::Query& tot = *d.Modalidades->Q_Total_Modalidade;
        ASSERT_FALSE(tot.IsEmpty());
        EXPECT_DOUBLE_EQ(tot.FieldByName("VALOR_TOTAL")->AsFloat(), 200);            // 500.00 - 300.00 rejected
        EXPECT_DOUBLE_EQ(tot.FieldByName("VALOR_MODALIDADE_BAIXADA")->AsFloat(), 200);  // line 11 paid
        // The wallet: 1,000.00 less 50.00 paid outside, less the 200.00 the lines still carry.
        EXPECT_DOUBLE_EQ(Campo("VALOR_CARTEIRA")->AsFloat(), 750);
        // Line 10 changed from 300.00 to 250.00: 200.00 - 300.00 + 250.00 fits the title.
        q.First();
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            robot.Replace(*Janela().DBEdit1, "250");
            robot.Click(*Janela().B_Grava);
        });
        robot.Click(*d.b_mod_modalidade);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        Linhas().First();
        Linhas().Next();
        robot.Click(*d.b_del_modalidade);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Valores("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE ORDER BY ID_TITULO_PAGAR_MODALIDADE"),
              "250,00 100,00 40,00");
    // Left: line 10, rejected; the wallet is again all but what was paid outside.
    EXPECT_EQ(Texto("SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), "950");
}

// The view banks' lists are the line's bank's; a new line's account type follows its
// supplier's, the supplier's account is its own, and the Itaú payer is the title's local
// company.
TEST_F(JanelaModalidade, ListasContaEPagadorDoTitulo) {
    for (auto [lista, codigo] : {std::pair{"M", "01"}, std::pair{"D", "01"}, std::pair{"T", "00005"}, std::pair{"C", "01"}})
        t.Insert("KORVA_FIN.DOMINIO_PAGAMENTO_BANCO", {{"CODIGO_BANCO", 41}, {"LISTA", lista}, {"CODIGO", codigo}});
    for (auto [lista, codigo] : {std::pair{"D", "02"}, std::pair{"T", "00010"}, std::pair{"C", "02"}})
        t.Insert("KORVA_FIN.DOMINIO_PAGAMENTO_BANCO", {{"CODIGO_BANCO", 756}, {"LISTA", lista}, {"CODIGO", codigo}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 50}, {"RAZAO_SOCIAL", "OUTRO"}, {"TIPO_CONTA", "2"},
                                      {"CODIGO_BANCO", 33}, {"CONTA_CORRENTE", "5050"}});
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA_LOCAL = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '11222333000181', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 2");
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_EQ(Linhas().FieldByName("TIPO_CONTA")->AsString(), "1");
        EXPECT_TRUE(Linhas().FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        Pagador(j, "756");
        EXPECT_EQ(j.Q_ModalidadePagFor->RecordCount(), 3);
        EXPECT_EQ(j.Q_FinalidadeDocPagto->RecordCount(), 1);
        EXPECT_EQ(j.Q_FinalidadeTedPagto->FieldByName("FINALIDADE_TED")->AsString(), "00010");
        EXPECT_EQ(j.Q_CompTipoServicoPagto->FieldByName("COMP_TIPO_SERVICO")->AsString(), "02");
        Pagador(j, "341");
        robot.Select(*j.dbFormaLancamentoItau, "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ");
        EXPECT_EQ(Linhas().FieldByName("RAZAO_SOCIAL_PAGADOR")->AsString(), "FILIAL DOIS");
        EXPECT_EQ(Linhas().FieldByName("CNPJ_CPF_PAGADOR")->AsString(), "11222333000181");
        robot.Click(*j.B_Sair);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
    });
    EXPECT_EQ(Quantas(), 0);
}

// The options of the tabs and the small defaults after the beneficiary's name, the HSBC
// CNPJ/CPF and the Bradesco balance-enquiry time, each writing only where its column asks.
TEST_F(JanelaModalidade, OpcoesEPadroesDasAbas) {
    t.Exec("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237");
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 399}, {"NOME", "HSBC"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET TIPO_CONTA = '2' WHERE CODIGO_FORNECEDOR = 100");
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        auto texto = [&](const char* c) { return l.FieldByName(c)->IsNull() ? std::string("<nulo>") : l.FieldByName(c)->AsString(); };
        EXPECT_EQ(texto("TIPO_CONTA"), "2");  // the supplier's savings account
        Pagador(j, "237");
        EXPECT_EQ(j.AbaAtual(), j.TabBradesco);
        robot.Select(*j.DBComboBox1, "DOC - Documento Ordem de Crédito");
        EXPECT_EQ(texto("MODALIDADE_PAGAMENTO"), "03");
        EXPECT_EQ(j.PageControl2->ActivePage(), j.TabSheet_doc);
        // The beneficiary's name makes the person natural; an empty one changes nothing.
        l.FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("J");
        l.FieldByName("RAZAO_SOCIAL_FAVORECIDO")->Clear();
        j.FavorecidoNomeExit(j.DBEdit32);
        EXPECT_EQ(texto("TIPO_PESSOA_FAVORECIDO"), "J");
        l.FieldByName("RAZAO_SOCIAL_FAVORECIDO")->SetAsString("ACME");
        j.FavorecidoNomeExit(j.DBEdit32);
        EXPECT_EQ(texto("TIPO_PESSOA_FAVORECIDO"), "F");
        // The balance time: no DOC/TED kind gets "C"; "D" stays.
        for (auto [antes, depois] : {std::pair{"", "C"}, std::pair{"X", "C"}, std::pair{"D", "D"}}) {
            if (*antes) l.FieldByName("CAMPO_LIVRE")->SetAsString(antes);
            else l.FieldByName("CAMPO_LIVRE")->Clear();
            j.HoraConsultaSaldoExit(nullptr);
            EXPECT_EQ(texto("CAMPO_LIVRE"), depois) << antes;
        }
        // The DOC/TED kind: the purpose gets 1 only when it has none; "D" shows the short list.
        l.FieldByName("FINALIDADE_DOC")->Clear();
        j.TipoDocTedExit(nullptr);
        EXPECT_EQ(texto("FINALIDADE_DOC"), "1");
        l.FieldByName("FINALIDADE_DOC")->SetAsString("7");
        j.TipoDocTedExit(nullptr);
        EXPECT_EQ(texto("FINALIDADE_DOC"), "7");
        j.rgTipoDocTed->SetItemIndex(1);
        j.TipoDocTedClick(nullptr);
        EXPECT_FALSE(j.rgFinalidadeDoc->Visible());
        EXPECT_TRUE(j.rgFinalidadeDocCurta->Visible());
        // The full purpose: an old "2" account type becomes "01"; a joint account stays.
        for (auto [antes, depois] : {std::pair{"2", "01"}, std::pair{"", "01"}, std::pair{"11", "11"}}) {
            if (*antes) l.FieldByName("TIPO_CONTA")->SetAsString(antes);
            else l.FieldByName("TIPO_CONTA")->Clear();
            j.FinalidadeDocExit(nullptr);
            EXPECT_EQ(texto("TIPO_CONTA"), depois) << antes;
        }
        // HSBC: the CNPJ/CPF and the account type give the supplier purpose 20 when none is chosen.
        Pagador(j, "399");
        EXPECT_EQ(j.AbaAtual(), j.TabHSBC);
        l.FieldByName("FINALIDADE_DOC")->Clear();
        j.CnpjHSBCExit(j.DBEdit5);
        EXPECT_EQ(texto("FINALIDADE_DOC"), "20");
        l.FieldByName("FINALIDADE_DOC")->SetAsString("4");
        j.CnpjHSBCExit(j.DBEdit5);
        j.TipoContaHSBCExit(nullptr);
        EXPECT_EQ(texto("FINALIDADE_DOC"), "4");
        l.FieldByName("FINALIDADE_DOC")->Clear();
        j.TipoContaHSBCExit(nullptr);
        EXPECT_EQ(texto("FINALIDADE_DOC"), "20");
        // The FGTS flag of a new line sets the taxpayer kind 2 when ticked, and lays the tab out.
        Pagador(j, "1");
        robot.Select(*j.dbFormaLancamento, "Pagamento de Contas e Tributos com Código de Barras");
        EXPECT_FALSE(j.TabTributoBB->TabVisible());
        l.FieldByName("TIPO_CONTRIBUINTE")->Clear();
        l.FieldByName("PAGAMENTO_FGTS")->SetAsInteger(0);
        j.FgtsClick(j.ckPagFGTSBB);
        EXPECT_EQ(texto("TIPO_CONTRIBUINTE"), "<nulo>");
        l.FieldByName("PAGAMENTO_FGTS")->SetAsInteger(1);
        j.FgtsClick(j.ckPagFGTSBB);
        EXPECT_EQ(texto("TIPO_CONTRIBUINTE"), "2");
        EXPECT_TRUE(j.TabTributoBB->TabVisible());
        // The layout choice names what is typed on its own label.
        j.rgTipoLayoutBB->SetItemIndex(1);
        j.TipoLayoutClick(j.rgTipoLayoutBB);
        EXPECT_EQ(j.lblCodBarBB->Caption(), "Linha Digitável");
        j.rgTipoLayoutBradesco->SetItemIndex(1);
        j.TipoLayoutClick(j.rgTipoLayoutBradesco);
        EXPECT_EQ(j.Label230->Caption(), "Linha Digitável");
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*j.B_Sair);
    });
    EXPECT_EQ(Quantas(), 0);
}

// Banrisul's PIX: the clearing house "PIX" only with form 45, which needs its key type and,
// but for bank data, its key; each refusal leaves nothing written.
TEST_F(JanelaModalidade, BanrisulPix) {
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 41}, {"NOME", "BANRISUL"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
    for (auto [codigo, descricao] : {std::pair{"01", "Crédito em Conta Corrente"}, std::pair{"45", "Transferências via PIX"}})
        t.Insert("KORVA_FIN.DOMINIO_PAGAMENTO_BANCO",
                 {{"CODIGO_BANCO", 41}, {"LISTA", "M"}, {"CODIGO", codigo}, {"DESCRICAO", descricao}});
    const std::string inicio = "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo ";
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "41");
        j.cmbBanrisulModalidade->SetKeyValue(db::Value("01"));
        j.FormaListaChange(j.cmbBanrisulModalidade);
        EXPECT_EQ(j.pgcBanrisulTipoDocumentos->ActivePage(), j.tabBanrisulContaCorrente);
        // Refused when chosen, and again at the save if it stayed.
        const std::string soPix = "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"";
        robot.ExpectMessage(ui::mtInformation, soPix);
        robot.Select(*j.rgpBanrisulCamaraCompensacao, 2);
        robot.ExpectMessage(ui::mtInformation, soPix);
        robot.Click(*j.B_Grava);
        EXPECT_EQ(Quantas(), 0);
        j.cmbBanrisulModalidade->SetKeyValue(db::Value("45"));
        j.FormaListaChange(j.cmbBanrisulModalidade);
        EXPECT_EQ(l.FieldByName("CODIGO_COMPENSACAO")->AsString(), "009");
        l.FieldByName("TIPO_CHAVE")->Clear();
        robot.ExpectMessage(ui::mtInformation, inicio + "\"Tipo PIX\" prenchido! Por favor verifique");
        robot.Click(*j.B_Grava);
        robot.Select(*j.ckb_Banrisul_tipo_chave_pix, 1);
        l.FieldByName("CHAVE_PIX")->SetAsString("   ");
        robot.ExpectMessage(ui::mtInformation, inicio + "\"CHAVE PIX\" prenchido! Por favor verifique");
        robot.Click(*j.B_Grava);
        EXPECT_EQ(Quantas(), 0);
        robot.Select(*j.ckb_Banrisul_tipo_chave_pix, 4);  // bank data: no key
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Quantas(), 1);
    EXPECT_EQ(Linha("TIPO_CHAVE"), "05");
    EXPECT_EQ(Linha("CODIGO_COMPENSACAO"), "009");
}

// A stored PIX QR line opened again loses the account and the key; a title that pays a
// favoured party keeps that party's account read-only; a closed invoice's line cannot be saved.
TEST_F(JanelaModalidade, LinhaPixFavorecidoENotaFechada) {
    t.Insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE",
             {{"ID_TITULO_PAGAR_MODALIDADE", 60}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR", 100},
              {"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "47"}, {"PAGAMENTO_FGTS", 0},
              {"CODIGO_BANCO_FORNECEDOR", 341}, {"CONTA_CORRENTE_FORNECEDOR", "12345"}, {"TIPO_CHAVE", "02"},
              {"CHAVE_PIX", "a@b.c"}, {"PIX_QRCODE", "000201"}});
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 103, ID_CONTA_CORRENTE_ENTIDADE = 2 "
           "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.SelectPage(*d.PageControl1, *d.TabSheet4);
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Modalidade& j = Janela();
            db::Query& l = Linhas();
            for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "TIPO_CHAVE", "CHAVE_PIX"})
                EXPECT_TRUE(l.FieldByName(c)->IsNull()) << c;
            EXPECT_EQ(l.FieldByName("PIX_QRCODE")->AsString(), "000201");
            EXPECT_TRUE(j.dbCcFornItau->ReadOnly());
            EXPECT_TRUE(j.dbeFavorecidoItau->ReadOnly());
            EXPECT_TRUE(j.rgTipoPessoaItau->ReadOnly());
            EXPECT_FALSE(j.psqBancoItau1->Enabled());
            EXPECT_FALSE(j.B_AtualizaCadForn->Enabled());
            EXPECT_TRUE(j.B_Grava->Enabled());
            robot.Click(*j.B_Grava);
        });
        robot.Click(*d.b_mod_modalidade);
        // The invoice closed: the window opens read-only.
        d.v_nota_entrada_fechado = true;
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Modalidade& j = Janela();
            EXPECT_FALSE(j.B_Grava->Enabled());
            EXPECT_FALSE(j.DBEdit2->Enabled());
            // The show cleared the account and key again; the clerk leaves without saving.
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*j.B_Sair);
        });
        robot.Click(*d.b_mod_modalidade);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Linha("CHAVE_PIX"), "<nulo>");
    EXPECT_EQ(Linha("PIX_QRCODE"), "000201");
}

// The show-time pages of the two tabs whose lists switch them: Bradesco without CNAB 240
// and HSBC, by the stored line's form.
TEST_F(JanelaModalidade, PaginasAoMostrarBradescoEHsbc) {
    t.Exec("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237");
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 399}, {"NOME", "HSBC"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
    const struct {
        int banco;
        const char* forma;
        std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> confere;
    } casos[] = {
        {237, "05",
         [](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
             EXPECT_EQ(j.PageControl2->ActivePage(), j.TabSheet_cc);
             EXPECT_EQ(j.TabSheet_cc->Caption(), "Crédito em Conta Corrente Real Time");
             EXPECT_FALSE(j.Label45->Visible());
             EXPECT_TRUE(j.dbHoraSaldoCC->Visible());
             EXPECT_FALSE(j.TabSheet_doc->TabVisible());
             EXPECT_TRUE(j.DBEdit1->Enabled());
         }},
        {237, "07",
         [](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
             EXPECT_EQ(j.TabSheet_doc->Caption(), "TED CIP");
             EXPECT_TRUE(j.dbHoraSaldoDoc->Visible());
             EXPECT_FALSE(j.DBEdit1->Enabled());
         }},
        {399, "02",
         [](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
             EXPECT_EQ(j.PageControl3->ActivePage(), j.TabSheet1);
             EXPECT_EQ(j.TabSheet1->Caption(), "Crédito Administrativo");
             EXPECT_FALSE(j.TabSheet2->TabVisible());
             EXPECT_FALSE(j.dbAgFornHSBC->ReadOnly());
             EXPECT_TRUE(j.dbCcFornHSBC->ReadOnly());
             EXPECT_FALSE(j.DBEdit11->Visible());
         }},
        {399, "34",
         [](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
             EXPECT_TRUE(j.dbAgFornHSBC->ReadOnly());
             EXPECT_TRUE(j.rgTipoServicoHSBC->ReadOnly());
             EXPECT_TRUE(j.DBEdit11->Visible());
         }},
        {399, "31",
         [](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
             EXPECT_EQ(j.PageControl3->ActivePage(), j.TabSheet2);
             EXPECT_FALSE(j.TabSheet1->TabVisible());
         }},
    };
    int id = 70;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.forma);
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE");
        t.Insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE",
                 {{"ID_TITULO_PAGAR_MODALIDADE", ++id}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR", 100},
                  {"CODIGO_BANCO_MODALIDADE", c.banco}, {"MODALIDADE_PAGAMENTO", c.forma}, {"PAGAMENTO_FGTS", 0},
                  {"CODIGO_BANCO_FORNECEDOR", std::string(c.forma) == "31" ? 1 : c.banco}});
        Lista().AbreTitulos(1, 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            robot.SelectPage(*d.PageControl1, *d.TabSheet4);
            robot.OnModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
                c.confere(Janela());
                robot.Click(*Janela().B_Grava);
            });
            robot.Click(*d.b_mod_modalidade);
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
        lista.reset();
    }
}

// "&Atualizar Fornecedor": the line's account written into the supplier register whole, an
// agency that is not a number refused with nothing written, "No" writes nothing; a PIX line
// of a PIX bank writes its key after the key's check, which can refuse it.
TEST_F(JanelaModalidade, AtualizaFornecedor) {
    auto registro = [&](const char* coluna) {
        return Texto(std::string("SELECT ") + coluna + " FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 100");
    };
    const std::string antes = registro("CONTA_CORRENTE");
    const std::string pergunta =
        "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?";
    const std::string falhou = "Não foi possível atualizar os dados no cad. do forncedor!";
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Pagador(j, "341");
        robot.Select(*j.dbFormaLancamentoItau, "TED - OUTRO TITULAR");
        db::Query& l = Linhas();
        l.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsString("237");
        l.FieldByName("CODIGO_AGENCIA_FORNECEDOR")->SetAsString("04A5");
        l.FieldByName("DIGITO_AGENCIA_FORNECEDOR")->SetAsString("1");
        l.FieldByName("CONTA_CORRENTE_FORNECEDOR")->SetAsString("0098765");
        l.FieldByName("DIGITO_CONTA_FORNECEDOR")->SetAsString("0");
        robot.ExpectMessage(pergunta, ui::mrYes);
        robot.ExpectMessage(ui::mtWarning, falhou);
        robot.Click(*j.B_AtualizaCadForn);
        EXPECT_EQ(registro("CONTA_CORRENTE"), antes);
        EXPECT_EQ(registro("CODIGO_BANCO"), "<nulo>");
        l.FieldByName("CODIGO_AGENCIA_FORNECEDOR")->SetAsString("0415");
        robot.ExpectMessage(pergunta, ui::mrNo);
        robot.Click(*j.B_AtualizaCadForn);
        EXPECT_EQ(registro("CONTA_CORRENTE"), antes);
        robot.ExpectMessage(pergunta, ui::mrYes);
        robot.ExpectMessage(ui::mtWarning, "Dados atualizados!");
        robot.Click(*j.B_AtualizaCadForn);
        EXPECT_EQ(registro("CODIGO_BANCO"), "237");
        EXPECT_EQ(registro("CODIGO_AGENCIA"), "0415");
        EXPECT_EQ(registro("DIGITO_AGENCIA"), "1");
        EXPECT_EQ(registro("CONTA_CORRENTE"), "0098765");
        EXPECT_EQ(registro("DIGITO_CONTA_CORRENTE"), "0");

        // PIX: the Bradesco page's key check refuses an e-mail without "@".
        robot.Select(*j.dbFormaLancamentoItau, "PIX TRANSFERÊNCIA");
        EXPECT_EQ(l.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "45");
        l.FieldByName("TIPO_CHAVE")->SetAsString("02");
        l.FieldByName("CHAVE_PIX")->SetAsString("financeiro.carnessul.com.br");
        robot.ExpectMessage(pergunta, ui::mrYes);
        robot.ExpectMessage(ui::mtError, "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
        robot.ExpectMessage(ui::mtWarning, falhou);
        robot.Click(*j.B_AtualizaCadForn);
        EXPECT_EQ(registro("CHAVE_PIX"), "<nulo>");
        l.FieldByName("CHAVE_PIX")->SetAsString("financeiro@carnessul.com.br");
        robot.ExpectMessage(pergunta, ui::mrYes);
        robot.Click(*j.B_AtualizaCadForn);
        EXPECT_EQ(registro("TIPO_CHAVE"), "02");
        EXPECT_EQ(registro("CHAVE_PIX"), "FINANCEIRO@CARNESSUL.COM.BR");
        // The account stays as the first update wrote it.
        EXPECT_EQ(registro("CONTA_CORRENTE"), "0098765");
        SaiSemGravar(j);
    });
}

// The tribute fields through the window: the INSS code looked up on leaving its edit, the
// Citibank branch named by the list, the Unibanco GPS code and document type from theirs.
TEST_F(JanelaModalidade, CodigosDeTributoEFilial) {
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 409}, {"NOME", "UNIBANCO"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
    t.Insert("KORVA_RH.PARAMETRO_PAGAMENTO_INSS",
             {{"ID_PARAMETRO_PAGAMENTO_INSS", 7}, {"CODIGO", 2100}, {"DESCRICAO", "EMPRESAS EM GERAL CNPJ"}});
    t.Insert("KORVA_RH.PARAMETRO_PAGAMENTO_INSS",
             {{"ID_PARAMETRO_PAGAMENTO_INSS", 8}, {"CODIGO", 2003}, {"DESCRICAO", "SIMPLES CNPJ"}});
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "341");
        robot.Select(*j.dbFormaLancamentoItau, "DARF NORMAL");
        EXPECT_EQ(j.pgFormaLancItau->ActivePage(), j.TabTributoItau);
        robot.Replace(*j.dbtCodigoPagamentoItau, "2100");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsString(), "7");
        EXPECT_EQ(l.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->AsString(), "EMPRESAS EM GERAL CNPJ");
        robot.Replace(*j.dbtCodigoPagamentoItau, "9999");
        robot.ExpectMessage(ui::mtError, "Atenção! \rCódigo de Pagamento não localizado!");
        robot.Focus(*j.DBEdit1);
        EXPECT_TRUE(l.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->IsNull());
        // The search by description, bound as a parameter.
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
            robot.Type(robot.Get(f, "Word_Search"), "simples");
            robot.Press(ui::VK_RETURN);
            EXPECT_EQ(F_PesquisaGlobal->Query->RecordCount(), 1);
            robot.Press(ui::VK_RETURN);
        });
        robot.Click(*j.psqCodigoPagamentoItau);
        EXPECT_EQ(l.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsString(), "8");

        Pagador(j, "745");
        robot.Select(*j.dbFormaLancamentoCtb, "Cheque administrativo");
        robot.Replace(*j.dbeFilialCitiBank, "001");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(j.lblFilialCitiBank->Caption(), "SÃO PAULO");
        robot.Replace(*j.dbeFilialCitiBank, "1");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(j.lblFilialCitiBank->Caption(), "");
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
            EXPECT_EQ(F_PesquisaGlobal->Query->RecordCount(), 11);
            F_PesquisaGlobal->Query->Last();
            robot.Click(robot.Get(f, "B_OK"));
        });
        robot.Click(*j.psqFilialCitiBank);
        EXPECT_EQ(l.FieldByName("CODIGO_FILIAL")->AsString(), "021");

        Pagador(j, "409");
        robot.Select(*j.dbFormaLancamentoUnb, "Tributo - GPS (Guia da Previdência Social)");
        EXPECT_EQ(l.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "07");
        auto gps2100 = [&](ui::Form& f) {
            db::Query& q = *F_PesquisaGlobal->Query;
            EXPECT_EQ(q.RecordCount(), 76);
            ASSERT_TRUE(q.Locate("Código", db::Value(2100)));
            robot.Click(robot.Get(f, "B_OK"));
        };
        robot.OnModal("TF_PesquisaGlobal", gps2100);
        robot.Click(*j.psqCodPagGPSUnb);
        EXPECT_EQ(l.FieldByName("CODIGO_RECEITA_TRIBUTO")->AsString(), "2100");
        robot.OnModal("TF_PesquisaGlobal", gps2100);
        robot.Click(*j.psqTipoDocUnb);
        EXPECT_EQ(l.FieldByName("TIPO_DOCUMENTO")->AsString(), "3");
        SaiSemGravar(j);
    });
}

// Typing a PIX key in the Itaú memo: the type's length, digits only and "+55" for a
// telephone; a bank search written into the supplier bank and named.
TEST_F(JanelaModalidade, ChavePixEPesquisaDeBanco) {
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "341");
        robot.Select(*j.dbFormaLancamentoItau, "PIX TRANSFERÊNCIA");
        robot.Select(*j.cxTipoChave, 0);
        EXPECT_EQ(j.memoChave->MaxLength(), 14);
        robot.Type(*j.memoChave, "(51) 999887766");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("CHAVE_PIX")->AsString(), "+5551999887766");
        // Itaú empties the key when the type changes.
        robot.Select(*j.cxTipoChave, 2);
        EXPECT_TRUE(l.FieldByName("CHAVE_PIX")->IsNull());
        robot.Type(*j.memoChave, "123456789012");
        robot.ExpectMessage(ui::mtError, "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.");
        EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
        robot.Replace(*j.memoChave, "12345678909");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("CHAVE_PIX")->AsString(), "12345678909");

        robot.Select(*j.dbFormaLancamentoItau, "TED - OUTRO TITULAR");
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
            robot.Type(robot.Get(f, "Word_Search"), "itau");
            robot.Press(ui::VK_RETURN);
            robot.Press(ui::VK_RETURN);
        });
        robot.Click(*j.psqBancoItau1);
        EXPECT_EQ(l.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString(), "341");
        EXPECT_EQ(l.FieldByName("BANCO_CREDITO")->AsString(), "ITAU");
        SaiSemGravar(j);
    });
}

// The supplier bank Santander proposes: the register's bank, else the supplier entity's
// first active account (an inactive one of a lower key and another entity's passed over).
TEST_F(JanelaModalidade, SantanderPropoeOBancoDoFornecedor) {
    t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE", {{"ID_CONTA_CORRENTE_ENTIDADE", 0}, {"ID_ENTIDADE", 1000},
                                                    {"ID_ENTIDADE_FAVORECIDO", 1000}, {"CODIGO_BANCO", 237}, {"ATIVA", 0}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE", {{"ID_CONTA_CORRENTE_ENTIDADE", -1}, {"ID_ENTIDADE", 1030},
                                                    {"ID_ENTIDADE_FAVORECIDO", 1030}, {"CODIGO_BANCO", 756}, {"ATIVA", 1}});
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "33");
        robot.Select(*j.dbFormaLancamentoSantander, "Tributo - DARF Normal");
        EXPECT_EQ(l.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "16");
        EXPECT_EQ(l.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString(), "341");
        EXPECT_EQ(l.FieldByName("BANCO_CREDITO")->AsString(), "ITAU");
        // The stored title's supplier decides.
        t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 103 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        robot.Select(*j.dbFormaLancamentoSantander, "Tributo - GPS (Guia da Previdência Social)");
        EXPECT_EQ(l.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString(), "756");
        EXPECT_EQ(l.FieldByName("BANCO_CREDITO")->AsString(), "SICOOB");
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 237 WHERE CODIGO_FORNECEDOR = 103");
        robot.Select(*j.dbFormaLancamentoSantander, "Tributo - DARF Simples");
        EXPECT_EQ(l.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString(), "237");
        t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 100 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        SaiSemGravar(j);
    });
}

// A collection page's bank takes the bank's default barcode type once; a type changed by
// hand stays while the bank does.
TEST_F(JanelaModalidade, CobrancaEscolheOTipoPadraoDoBanco) {
    for (auto [id, banco, padrao] : {std::tuple{1, 237, 0}, std::tuple{2, 341, 1}, std::tuple{3, 237, 1}})
        t.Insert("KORVA_FIN.TIPO_CODBAR", {{"ID_TIPO_CODBAR", id}, {"CODIGO_BANCO", banco}, {"DESCRICAO", "TIPO"},
                                           {"CODIGO_BARRA_PADRAO", padrao}});
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "1");
        robot.Select(*j.dbFormaLancamento, "Pagamento de Títulos de outros Bancos");
        EXPECT_EQ(j.pgFormaLancBB->ActivePage(), j.TabDupBancariaBB);
        robot.Replace(*j.dbtCodBancoFornBB, "237");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(j.lblBancoForn->Caption(), "BRADESCO");
        EXPECT_EQ(l.FieldByName("ID_TIPO_CODBAR")->AsString(), "3");
        EXPECT_DOUBLE_EQ(j.NovoCodBanco, 237);
        robot.Replace(*j.dbtTipoCodBarBB, "1");
        robot.Replace(*j.dbtCodBancoFornBB, "237");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("ID_TIPO_CODBAR")->AsString(), "1");
        robot.Replace(*j.dbtCodBancoFornBB, "341");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("ID_TIPO_CODBAR")->AsString(), "2");
        EXPECT_EQ(j.lblBancoForn->Caption(), "ITAU");
        SaiSemGravar(j);
    });
}

// The paying bank: one the register does not hold is refused and no tab is left; a stored
// line takes its own supplier bank again when the paying bank is left, a new one keeps the
// bank typed.
TEST_F(JanelaModalidade, BancoPagadorEBancoDoFornecedor) {
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 104}, {"NOME", "CAIXA"}, {"LEIAUTE_PAGFOR", "CNAB 240"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 748}, {"NOME", "SICREDI"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 422}, {"NOME", "SAFRA"}, {"LEIAUTE_PAGFOR", "  "},
                                 {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
    t.Insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE",
             {{"ID_TITULO_PAGAR_MODALIDADE", 50}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR", 400},
              {"CODIGO_BANCO_MODALIDADE", 237}, {"MODALIDADE_PAGAMENTO", "41"}, {"PAGAMENTO_FGTS", 0},
              {"CODIGO_BANCO_FORNECEDOR", 756}, {"CONTA_CORRENTE_FORNECEDOR", "40566"}});
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.SelectPage(*d.PageControl1, *d.TabSheet4);
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Modalidade& j = Janela();
            db::Query& l = Linhas();
            EXPECT_EQ(j.AbaAtual(), j.TabBradescoCNAB240);
            l.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsString("341");
            robot.Replace(*j.DBEdit2, "999");
            robot.ExpectMessage(ui::mtError, "Banco não Localizado! Por favor, verifique!");
            EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
            EXPECT_EQ(j.AbaAtual(), nullptr);
            EXPECT_TRUE(l.FieldByName("BANCO_MODALIDADE")->IsNull());
            // In the register, but without electronic payment, or without its layout: refused alike.
            for (const char* banco : {"104", "748", "422"}) {
                SCOPED_TRACE(banco);
                Pagador(j, "237");
                EXPECT_EQ(j.AbaAtual(), j.TabBradescoCNAB240);
                robot.Replace(*j.DBEdit2, banco);
                robot.ExpectMessage(ui::mtError, "Banco não Localizado! Por favor, verifique!");
                EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
                EXPECT_EQ(j.AbaAtual(), nullptr);
                EXPECT_TRUE(l.FieldByName("BANCO_MODALIDADE")->IsNull());
                EXPECT_EQ(j.leiaute_pagfor, "");
            }
            Pagador(j, "237");
            EXPECT_EQ(j.AbaAtual(), j.TabBradescoCNAB240);
            EXPECT_EQ(l.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString(), "756");
            EXPECT_EQ(l.FieldByName("BANCO_CREDITO")->AsString(), "SICOOB");
            robot.Click(*j.B_Sair);
            robot.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        });
        robot.DblClick(*d.DBGridModalidade);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    lista.reset();
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        l.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsString("237");
        Pagador(j, "33");
        EXPECT_EQ(l.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString(), "237");
        EXPECT_EQ(l.FieldByName("BANCO_CREDITO")->AsString(), "BRADESCO");
        SaiSemGravar(j);
    });
}

// The paying bank's search lists only the banks that send payments electronically; the
// supplier bank's lists every bank.
TEST_F(JanelaModalidade, PesquisaDoBancoPagadorSoComRemessa) {
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 104}, {"NOME", "CAIXA"}, {"LEIAUTE_PAGFOR", "CNAB 240"}});
    EXPECT_EQ(titulos_teste::CodigosDaPesquisa(ContaFornecedor_sql::PesquisaBancoPagador, "%"), "1 33 237 341 745 756 ");
    EXPECT_EQ(titulos_teste::CodigosDaPesquisa(ContaFornecedor_sql::PesquisaBancoFornecedor, "%"),
              "1 33 104 237 341 745 756 ");
}

// The DDA page of Bradesco without CNAB 240: its bank's exit, the account type's default
// document type; the boleto grid's row template filled for two fields runs as one statement.
TEST_F(JanelaModalidade, PaginaDdaEModeloDoBoleto) {
    t.Exec("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237");
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "237");
        EXPECT_EQ(j.AbaAtual(), j.TabBradesco);
        robot.Select(*j.DBComboBox1, "Rastreamento de Titulo (DDA)");
        EXPECT_EQ(l.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "30");
        EXPECT_EQ(j.PageControl2->ActivePage(), j.TabDDA);
        robot.Replace(*j.DBEdit115, "341");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("BANCO_CREDITO")->AsString(), "ITAU");
        EXPECT_TRUE(j.Panel14->Visible());
        robot.Replace(*j.DBEdit115, "237");
        robot.Focus(*j.DBEdit1);
        EXPECT_FALSE(j.Panel14->Visible());
        // The account type left with no document type: the first, and the focus on it.
        l.FieldByName("TIPO_DOCUMENTO")->Clear();
        robot.Focus(*j.cxDBRadioGroup10);
        robot.TryFocus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("TIPO_DOCUMENTO")->AsString(), "01");
        EXPECT_TRUE(j.rgTipoDocumentoDDA->Focused());
        l.FieldByName("TIPO_DOCUMENTO")->SetAsString("04");
        robot.Focus(*j.cxDBRadioGroup10);
        robot.TryFocus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("TIPO_DOCUMENTO")->AsString(), "04");
        SaiSemGravar(j);
        std::string sql;
        for (auto [descricao, valor, nome] : {std::tuple{"Nosso Número", "12345678", "NOSSO_NUMERO"},
                                              std::tuple{"Carteira", "09", "CARTEIRA"}}) {
            std::string linha = j.SQL_Boleto;
            for (auto [marca, v] : {std::pair{"/*DESCRICAO_CAMPO*/", descricao}, std::pair{"/*VALOR_CAMPO*/", valor},
                                    std::pair{"/*NOME_CAMPO*/", nome}})
                linha.replace(linha.find(marca), std::string_view(marca).size(), v);
            sql += (sql.empty() ? "" : " UNION ALL ") + linha;
        }
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM (" + sql + ") X WHERE X.NOME_CAMPO = 'CARTEIRA' AND X.VALOR_CAMPO = '09'"), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM (" + sql + ") X"), 2);
    });
}

// The boleto field grid of the line's barcode type: the layout's fields of the chosen kind in
// their order, each column once, with the line's values (an amount as typed, an empty column
// a blank, a quote and a placeholder's text as they are); a value corrected in the grid goes
// into its column when its edit is left, and every row before the save.
TEST_F(JanelaModalidade, GridDoBoleto) {
    t.Insert("KORVA_FIN.TIPO_CODBAR", {{"ID_TIPO_CODBAR", 5}, {"CODIGO_BANCO", 341}, {"DESCRICAO", "BOLETO ITAU"},
                                       {"CODIGO_BARRA_PADRAO", 1}});
    t.Insert("KORVA_FIN.TIPO_CODBAR", {{"ID_TIPO_CODBAR", 6}, {"CODIGO_BANCO", 341}, {"DESCRICAO", "SO LINHA"},
                                       {"CODIGO_BARRA_PADRAO", 0}});
    struct Campo {
        int seq, tipoCodBar, ordem;
        const char *descricao, *nome;
        int posicao, tamanho, tipo;
    } campos[] = {
        {1, 5, 3, "Valor do Documento", "VALOR_DOCUMENTO", 10, 10, 0},
        {2, 5, 1, "Banco", "CODIGO_BANCO", 1, 3, 0},
        {3, 5, 2, "Nosso Número", "NOSSO_NUMERO", 20, 5, 0},
        {4, 5, 4, "Nosso Número", "NOSSO_NUMERO", 25, 3, 0},
        {5, 5, 5, "Moeda ('9' = R$)", "MOEDA", 4, 1, 0},
        {6, 5, 1, "Campo Livre", "CAMPO_LIVRE", 20, 25, 1},
        {7, 6, 1, "Banco", "CODIGO_BANCO", 1, 3, 1},
    };
    for (const Campo& c : campos)
        t.Insert("KORVA_FIN.CONFIG_BOLETO",
                 {{"SEQUENCIAL_CONFIG_BOLETO", c.seq}, {"ID_TIPO_CODBAR", c.tipoCodBar}, {"ORDEM", c.ordem},
                  {"DESCRICAO", c.descricao}, {"NOME_CAMPO", c.nome}, {"POSICAO", c.posicao},
                  {"TAMANHO", c.tamanho}, {"TIPO", c.tipo}});
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        db::Query& g = *j.Q_Grid;
        const auto grid = [&] {
            std::string s;
            if (!g.Active()) return std::string("<fechado>");
            const db::Bookmark b = g.GetBookmark();
            for (g.First(); !g.Eof(); g.Next())
                s += g.FieldByName("DESCRICAO_CAMPO")->AsString() + "=" + g.FieldByName("VALOR_CAMPO")->AsString() + "(" +
                     g.FieldByName("NOME_CAMPO")->AsString() + ") ";
            g.GotoBookmark(b);
            return s;
        };
        Pagador(j, "341");
        robot.Select(*j.dbFormaLancamentoItau, "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");
        // No barcode type yet: nothing to show.
        EXPECT_EQ(grid(), "<fechado>");
        l.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(5);
        l.FieldByName("VALOR_DOCUMENTO")->SetAsCurrency(core::Currency::FromRaw(1507500));
        l.FieldByName("NOSSO_NUMERO")->SetAsString("12'/*NOME_CAMPO*/");
        l.FieldByName("CODIGO_BANCO")->SetAsInteger(341);
        robot.Select(*j.rgTipoLayoutItau, 1);
        EXPECT_EQ(j.lblCodBarItau->Caption(), "Linha Digitável");
        EXPECT_EQ(grid(), "Campo Livre= (CAMPO_LIVRE) ");
        robot.Select(*j.rgTipoLayoutItau, 0);
        EXPECT_EQ(grid(), "Banco=341(CODIGO_BANCO) Nosso Número=12'/*NOME_CAMPO*/(NOSSO_NUMERO) "
                          "Valor do Documento=150,75(VALOR_DOCUMENTO) Moeda ('9' = R$)= (MOEDA) ");
        // Moving in the grid leaves the line's values as they were.
        EXPECT_EQ(l.FieldByName("NOSSO_NUMERO")->AsString(), "12'/*NOME_CAMPO*/");
        EXPECT_TRUE(l.FieldByName("MOEDA")->IsNull());
        // The amount corrected on its row: the title's 1.000,00.
        j.grdCampoBoletoItau->UserScrollTo(3);
        EXPECT_EQ(g.FieldByName("NOME_CAMPO")->AsString(), "VALOR_DOCUMENTO");
        robot.Replace(*j.dbeCampoBoletoItau, "1000,00");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("VALOR_DOCUMENTO")->AsCurrency(), core::Currency::FromRaw(10000000));
        // A type without fields of the kind empties the grid; a line without a type keeps it.
        l.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(6);
        robot.Select(*j.rgTipoLayoutItau, 1);
        EXPECT_EQ(grid(), "Banco=341(CODIGO_BANCO) ");
        robot.Select(*j.rgTipoLayoutItau, 0);
        EXPECT_EQ(grid(), "<fechado>");
        l.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(5);
        robot.Select(*j.rgTipoLayoutItau, 1);
        robot.Select(*j.rgTipoLayoutItau, 0);
        l.FieldByName("ID_TIPO_CODBAR")->Clear();
        robot.Select(*j.rgTipoLayoutItau, 1);
        EXPECT_EQ(grid(), "Banco=341(CODIGO_BANCO) Nosso Número=12'/*NOME_CAMPO*/(NOSSO_NUMERO) "
                          "Valor do Documento=1000(VALOR_DOCUMENTO) Moeda ('9' = R$)= (MOEDA) ");
        l.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(5);
        // Rows changed and not left: the save copies every one.
        g.First();
        g.Next();
        g.Edit();
        g.FieldByName("VALOR_CAMPO")->SetAsString("00099");
        g.Post();
        g.Next();
        g.Next();
        g.Edit();
        g.FieldByName("VALOR_CAMPO")->SetAsString("9");
        // What the grid shows wins over the line's column changed behind it.
        l.FieldByName("CODIGO_BANCO")->SetAsInteger(999);
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Quantas(), 1);
    EXPECT_EQ(Linha("NOSSO_NUMERO"), "00099");
    EXPECT_EQ(Linha("MOEDA"), "9");
    EXPECT_EQ(Linha("VALOR_DOCUMENTO"), "1000");
    EXPECT_EQ(Linha("CODIGO_BANCO"), "341");
}

// The bills-with-barcode page takes the barcode or the typed line's blocks by its layout
// choice; the amount is always the barcode's, and so is the due date when the barcode
// carries one from the title's issue on.
TEST_F(JanelaModalidade, ContasComCodigoDeBarras) {
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "237");
        robot.Select(*j.DBCBFormaLancamentoBradesco, "Pagamento de Contas e Tributos com Código de Barras\t");
        EXPECT_EQ(j.pgFormaLancBradesco->ActivePage(), j.TabContasTributosComCodigoBarras);
        const auto leitura = [&] {
            std::string s;
            for (ui::DBEdit* e : {j.edtCodBarraBradescoCtaTriComCodigoBarra, j.edtLinDig1BradescoCtaTriComCodigoBarra,
                                  j.edtLinDig4BradescoCtaTriComCodigoBarra, j.edtDataVencimentoCtaTriComCodigoBarra,
                                  j.edtValorCtaTriComCodigoBarra})
                s += e->ReadOnly() ? "R" : "E";
            return s;
        };
        EXPECT_EQ(leitura(), "ERRER");
        // Segment 6, amount 150,75, the company, and the due date at the free field's head.
        const auto barras = [](const char* vencimento) {
            return std::string("8660") + "00000015075" + "00000000" + vencimento + "1234567890123";
        };
        l.FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(barras("20240320"));
        robot.Select(*j.rgTipoLayoutBradescoCtaTriComCodigoBarra, 1);
        EXPECT_EQ(leitura(), "REERR");
        robot.Select(*j.rgTipoLayoutBradescoCtaTriComCodigoBarra, 0);
        EXPECT_EQ(leitura(), "ERRRR");
        // Before the issue of 01/03/2024: the clerk types the due date.
        l.FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(barras("20240229"));
        robot.Select(*j.rgTipoLayoutBradescoCtaTriComCodigoBarra, 1);
        EXPECT_EQ(leitura(), "REEER");
        SaiSemGravar(j);
    });
}

// "Cadastrar Bancos" opens the bank register; a bank registered there for electronic payment
// then pays, and one registered without it is refused.
TEST_F(JanelaModalidade, CadastroDeBancos) {
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        robot.OnModal("TF_Banco", [&](ui::Form& f) {
            auto& banco = dynamic_cast<TF_Banco&>(f);
            EXPECT_EQ(banco.Q_Banco->RecordCount(), 6);
            robot.OnModal("TF_Banco_Detalhe", [&](ui::Form&) {
                TF_Banco_Detalhe& d = *banco.Editor();
                robot.Replace(*d.edtCodigoBanco, "104");
                robot.Focus(*d.edtNome);
                robot.Type(*d.edtNome, "CAIXA ECONOMICA FEDERAL");
                robot.Type(*d.edtGeraRemessa, "/korva/pagfor/caixa");
                robot.Click(*d.B_Grava);
            });
            robot.Click(*banco.B_Novo);
            robot.Click(*banco.B_Sair);
        });
        robot.Click(*j.SpeedButton7);
        Pagador(j, "104");
        EXPECT_EQ(Linhas().FieldByName("BANCO_MODALIDADE")->AsString(), "CAIXA ECONOMICA FEDERAL");
        EXPECT_EQ(j.leiaute_pagfor, "CNAB 240");
        // The collection pages open it too.
        Pagador(j, "341");
        robot.Select(*j.dbFormaLancamentoItau, "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");
        robot.OnModal("TF_Banco", [&](ui::Form& f) {
            auto& banco = dynamic_cast<TF_Banco&>(f);
            ASSERT_TRUE(banco.Q_Banco->Locate("CODIGO_BANCO", db::Value(104)));
            robot.OnModal("TF_Banco_Detalhe", [&](ui::Form&) {
                TF_Banco_Detalhe& d = *banco.Editor();
                robot.Replace(*d.edtGeraRemessa, "");
                robot.Click(*d.B_Grava);
            });
            robot.Click(*banco.B_Altera);
            robot.Click(*banco.B_Sair);
        });
        robot.Click(*j.SpeedButton21);
        robot.Replace(*j.DBEdit2, "104");
        robot.ExpectMessage(ui::mtError, "Banco não Localizado! Por favor, verifique!");
        EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
        Pagador(j, "341");
        SaiSemGravar(j);
    });
}

// Bradesco CNAB 240's bank edits put the clerk back in the edit after "Banco não encontrado".
TEST_F(JanelaModalidade, BancoNaoEncontradoVoltaAoEdit) {
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Pagador(j, "237");
        robot.Select(*j.DBCBFormaLancamentoBradesco, "Pagamento de Títulos de Outros Bancos");
        robot.Replace(*j.dbtCodBancoFornBradesco, "999");
        robot.ExpectMessage(ui::mtError, "Banco não encontrado. Verifique!");
        EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
        EXPECT_TRUE(j.dbtCodBancoFornBradesco->Focused());
        EXPECT_EQ(Linhas().FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString(), "999");
        robot.Replace(*j.dbtCodBancoFornBradesco, "341");
        robot.Focus(*j.DBEdit1);
        robot.Select(*j.DBCBFormaLancamentoBradesco, "TED - Outra Titularidade \t");
        robot.Replace(*j.dbeCodBancoFornBradesco, "998");
        robot.ExpectMessage(ui::mtError, "Banco não encontrado. Verifique!");
        EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
        EXPECT_TRUE(j.dbeCodBancoFornBradesco->Focused());
        robot.Replace(*j.dbeCodBancoFornBradesco, "341");
        SaiSemGravar(j);
    });
}

namespace {

// Itaú 341, currency 9, general digit 1, factor 1000, the title's 1.000,00, free field
// 1570000012345678901234567; its typed line with the field digits 7, 4, 7 (tests/febraban.py).
const std::string kBoletoItau = std::string("341") + "9" + "1" + "1000" + "0000100000" + "1570000012345678901234567";
const std::string kLinhaBoletoItau = std::string("341915700") + "7" + "0001234567" + "4" + "8901234567" + "7" + "1" + "1000" +
                               "0000100000";

// A barcode type of the bank with its barcode layout (bank, currency, digit, factor, value,
// free field) and a typed-line layout (the nosso número in two pieces, the value).
void LeiauteBoleto(testing_db::TestDatabase& t, int tipo, int banco) {
    t.Insert("KORVA_FIN.TIPO_CODBAR",
             {{"ID_TIPO_CODBAR", tipo}, {"CODIGO_BANCO", banco}, {"DESCRICAO", "BOLETO"}, {"CODIGO_BARRA_PADRAO", 1}});
    struct Campo {
        int ordem;
        const char* nome;
        int posicao, tamanho, tipo;
    } campos[] = {
        {1, "CODIGO_BANCO", 1, 3, 0},    {2, "MOEDA", 4, 1, 0},           {3, "DIGITO_CODIGO_BARRA", 5, 1, 0},
        {4, "FATOR_VENCIMENTO", 6, 4, 0}, {5, "VALOR_DOCUMENTO", 10, 10, 0}, {6, "CAMPO_LIVRE", 20, 25, 0},
        {1, "NOSSO_NUMERO", 11, 5, 1},   {2, "NOSSO_NUMERO", 16, 5, 1},    {3, "VALOR_DOCUMENTO", 38, 10, 1},
    };
    static int seq = 100;
    for (const Campo& c : campos)
        t.Insert("KORVA_FIN.CONFIG_BOLETO",
                 {{"SEQUENCIAL_CONFIG_BOLETO", ++seq}, {"ID_TIPO_CODBAR", tipo}, {"ORDEM", c.ordem}, {"DESCRICAO", c.nome},
                  {"NOME_CAMPO", c.nome}, {"POSICAO", c.posicao}, {"TAMANHO", c.tamanho}, {"TIPO", c.tipo}});
}

}  // namespace

// A boleto typed on Itaú's page: a wrong digit refused on leaving, Enter cuts the barcode
// into the line by the type's layout, a text too short for it changes nothing, and a typed
// line is checked and cut on leaving.
TEST_F(JanelaModalidade, BoletoCortadoPeloLeiaute) {
    LeiauteBoleto(t, 5, 341);
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        BoletoItau(j, "5");
        robot.Focus(*j.edtCodBarItau);
        EXPECT_EQ(j.lblTipoCodBarItau->Caption(), "BOLETO");
        // One digit off: the general digit does not match; the focus stays.
        std::string errado = kBoletoItau;
        errado[30] = '9';
        robot.Replace(*j.edtCodBarItau, errado);
        robot.ExpectMessage(ui::mtError,
                            "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!");
        EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
        // A letter is refused the same way, not as a bare conversion error.
        errado[30] = 'X';
        robot.Replace(*j.edtCodBarItau, errado);
        robot.ExpectMessage(ui::mtError,
                            "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!");
        EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
        robot.Replace(*j.edtCodBarItau, kBoletoItau);
        robot.Press(*j.edtCodBarItau, 13);
        EXPECT_EQ(l.FieldByName("CODIGO_BANCO")->AsString(), "341");
        EXPECT_EQ(l.FieldByName("MOEDA")->AsString(), "9");
        EXPECT_EQ(l.FieldByName("DIGITO_CODIGO_BARRA")->AsString(), "1");
        EXPECT_EQ(l.FieldByName("FATOR_VENCIMENTO")->AsString(), "1000");
        EXPECT_EQ(l.FieldByName("VALOR_DOCUMENTO")->AsCurrency(), core::Currency(1000));
        EXPECT_EQ(l.FieldByName("CAMPO_LIVRE")->AsString(), "1570000012345678901234567");
        ASSERT_TRUE(j.Q_Grid->Active());
        EXPECT_EQ(j.Q_Grid->RecordCount(), 6);
        robot.Focus(*j.DBEdit1);
        // 40 characters: refused before the cut, nothing changed; Enter moves on, and
        // leaving says why.
        const std::string incorreto =
            "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!";
        robot.Replace(*j.edtCodBarItau, kBoletoItau.substr(0, 40));
        robot.ExpectMessage(ui::mtError, incorreto);
        robot.Press(*j.edtCodBarItau, 13);
        EXPECT_EQ(l.FieldByName("CAMPO_LIVRE")->AsString(), "1570000012345678901234567");
        // "!" is not cut; the clear button empties the edit and leaves the line.
        robot.Replace(*j.edtCodBarItau, "!");
        robot.ExpectMessage(ui::mtError, incorreto);
        robot.Press(*j.edtCodBarItau, 13);
        EXPECT_EQ(l.FieldByName("CAMPO_LIVRE")->AsString(), "1570000012345678901234567");
        robot.Click(*j.SpeedButton22);
        EXPECT_EQ(j.edtCodBarItau->Text(), "");
        EXPECT_EQ(l.FieldByName("MOEDA")->AsString(), "9");
        // The typed line: checked and cut on leaving; the layout's columns are all it holds.
        robot.Select(*j.rgTipoLayoutItau, 1);
        robot.Replace(*j.edtCodBarItau, kLinhaBoletoItau);
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("NOSSO_NUMERO")->AsString(), "0001234567");
        EXPECT_EQ(l.FieldByName("VALOR_DOCUMENTO")->AsCurrency(), core::Currency(1000));
        EXPECT_EQ(l.FieldByName("MOEDA")->AsString(), "9");  // not in this layout
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Linha("NOSSO_NUMERO"), "0001234567");
    EXPECT_EQ(Linha("VALOR_DOCUMENTO"), "1000");
    EXPECT_EQ(Linha("CAMPO_LIVRE"), "1570000012345678901234567");
    EXPECT_EQ(Linha("FATOR_VENCIMENTO"), "1000");
}

// Santander keeps the barcode itself: the typed line's converted barcode, or the barcode.
TEST_F(JanelaModalidade, SantanderGuardaOCodigoDeBarras) {
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "33");
        robot.Select(*j.dbFormaLancamentoSantander, "Liquidação de Títulos outros Bancos");
        robot.Select(*j.rgTipoLayoutSantander, 1);
        robot.Replace(*j.edtCodBarSantander, kLinhaBoletoItau);
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), kBoletoItau);
        robot.Select(*j.rgTipoLayoutSantander, 0);
        robot.Replace(*j.edtCodBarSantander, kBoletoItau);
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), kBoletoItau);
        SaiSemGravar(j);
    });
}

namespace {

// Itaú 341, currency 9, factor 9681, 1.000,00, free field 109 00123456 0 0000 00000 0 000
// (wallet, our number, the rest zeros). General digit, modulo 11 over the other 43 digits
// with weights 2..9 from the right (r = place from the right):
//   free field: 1(r25,w2)=2  9(r23,w8)=72  1(r20,w5)=5  2(r19,w4)=8  3(r18,w3)=9
//               4(r17,w2)=8  5(r16,w9)=45  6(r15,w8)=48                      -> 197
//   value 0000100000: 1(r31,w8) = 8; factor 9681: 9(r39,w8)=72 6(r38,w7)=42 8(r37,w6)=48
//   1(r36,w5)=5 -> 167; currency 9(r40,w9) = 81; bank 3(r43,w4)=12 4(r42,w3)=12 1(r41,w2)=2 -> 26
//   sum 479 = 43 x 11 + 6: digit 11 - 6 = 5.
// Factor 9691 under the same digit adds 1 x 6 (r37): 485 = 44 x 11 + 1, whose digit is 1.
// Typed line, field digits by modulo 10 (weights 2, 1 from the right, a product's digits
// added): 341910900 -> 0+0+9+0+2+9+2+4+6 = 32, digit 8; 1234560000 -> 3+5+8+3+4+1 = 24,
// digit 6; 0000000000 -> 0, digit 0.
const std::string kLinha9681 = std::string("341910900") + "8" + "1234560000" + "6" + "0000000000" + "0" + "5" + "9681" +
                               "0000100000";

}  // namespace

// The boleto the clerk typed with a wrong general digit (2 for 1), or with one digit of the
// our number changed: Enter cuts nothing, leaving refuses it, and the save checks it again;
// the right code is cut and saved.
TEST_F(JanelaModalidade, BoletoRecusadoNaoECortadoNemGravado) {
    LeiauteBoleto(t, 5, 341);
    const std::string incorreto = "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!";
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        BoletoItau(j, "5");
        robot.Focus(*j.edtCodBarItau);
        std::string digito = kBoletoItau, nosso = kBoletoItau;
        // The other 43 digits add to 540 = 49 x 11 + 1, general digit 1. The free field's
        // 12345678 read 12645678 adds 3 x 8 (place 15 from the right, weight 8): remainder 3,
        // digit 8. (Not every changed digit shows: 1 for 6 at place 17, weight 2, adds 10,
        // remainder 0, whose digit is 1 again.)
        digito[4] = '2';
        nosso[29] = '6';
        for (const std::string& errado : {digito, nosso}) {
            robot.Replace(*j.edtCodBarItau, errado);
            robot.ExpectMessage(ui::mtError, incorreto);
            robot.Press(*j.edtCodBarItau, 13);
            EXPECT_TRUE(l.FieldByName("DIGITO_CODIGO_BARRA")->IsNull());
            EXPECT_TRUE(l.FieldByName("CAMPO_LIVRE")->IsNull());
            robot.ExpectMessage(ui::mtError, incorreto);
            robot.Click(*j.B_Grava);
            EXPECT_EQ(Quantas(), 0);
        }
        // Put there while the clerk is elsewhere (a read): the save refuses it by itself.
        robot.Replace(*j.edtCodBarItau, "");
        robot.Focus(*j.DBEdit1);
        j.edtCodBarItau->SetText(nosso);
        robot.ExpectMessage(ui::mtError, incorreto);
        robot.Click(*j.B_Grava);
        EXPECT_EQ(Quantas(), 0);
        EXPECT_TRUE(j.edtCodBarItau->Focused());
        robot.Replace(*j.edtCodBarItau, kBoletoItau);
        robot.Press(*j.edtCodBarItau, 13);
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Linha("DIGITO_CODIGO_BARRA"), "1");
    EXPECT_EQ(Linha("CAMPO_LIVRE"), "1570000012345678901234567");
    // Factor 1000 of a title issued 01/03/2024: 22/02/2025, nearer than the old cycle's 03/07/2000.
    EXPECT_EQ(Linha("TO_CHAR(DATA_VENCIMENTO_BOLETO, 'DD/MM/YYYY')"), "22/02/2025");
}

// A typed line checked whole: the general digit and the due factor by the barcode the line
// stands for. Factor 9691 under the digit of 9681 is refused and cuts nothing; 9681 gives the
// boleto's due date, 09/04/2024 (9999 - 318 days from 21/02/2025).
TEST_F(JanelaModalidade, LinhaDigitavelConferidaInteira) {
    LeiauteBoleto(t, 5, 341);
    const std::string incorreta = "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!";
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        BoletoItau(j, "5");
        robot.Select(*j.rgTipoLayoutItau, 1);
        std::string fator = kLinha9681, geral = kLinha9681;
        fator[36] = '9';  // 9691
        geral[32] = '4';
        for (const std::string& errada : {fator, geral}) {
            robot.Replace(*j.edtCodBarItau, errada);
            robot.ExpectMessage(ui::mtError, incorreta);
            EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
            EXPECT_TRUE(l.FieldByName("NOSSO_NUMERO")->IsNull());
            EXPECT_TRUE(l.FieldByName("DATA_VENCIMENTO_BOLETO")->IsNull());
        }
        robot.Replace(*j.edtCodBarItau, kLinha9681);
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime(), core::EncodeDate(2024, 4, 9));
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Linha("NOSSO_NUMERO"), "1234560000");
    EXPECT_EQ(Linha("VALOR_DOCUMENTO"), "1000");
    EXPECT_EQ(Linha("TO_CHAR(DATA_VENCIMENTO_BOLETO, 'DD/MM/YYYY')"), "09/04/2024");
}

// The bill whose general digit is wrong (2 where the rule gives 1): refused on leaving, and
// the save refuses it again instead of storing it without its due date.
TEST_F(JanelaModalidade, ContaComDigitoErradoNaoEGravada) {
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "237");
        robot.Select(*j.DBCBFormaLancamentoBradesco, "Pagamento de Contas e Tributos com Código de Barras\t");
        robot.Replace(*j.edtCodBarraBradescoCtaTriComCodigoBarra, "82620000012345601232024032012345678901234567");
        robot.ExpectMessage(ui::mtError, "Atenção! Dígito Verificador não confere!");
        robot.Focus(*j.DBEdit1);
        EXPECT_TRUE(l.FieldByName("LINHA_DIGITAVEL_BOLETO")->IsNull());
        robot.ExpectMessage(ui::mtError, "Atenção! Dígito Verificador não confere!");
        robot.Click(*j.B_Grava);
        EXPECT_EQ(Quantas(), 0);
        SaiSemGravar(j);
    });
    EXPECT_EQ(Quantas(), 0);
}

// On Banco do Brasil a form that is not a boleto's is not checked, and Enter still cuts.
TEST_F(JanelaModalidade, BancoDoBrasilCortaSemChecarOutraForma) {
    LeiauteBoleto(t, 7, 1);
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "1");
        robot.Select(*j.dbFormaLancamento, "Crédito em Conta Corrente");
        l.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(7);
        std::string errado = kBoletoItau;
        errado[30] = '9';
        // The boleto page is not the one shown for this form: its handlers run by hand.
        j.edtCodBarBB->SetText(errado);
        j.CodBarBoletoExit(j.edtCodBarBB);
        ui::Word enter = 13;
        j.CodBarBoletoKeyDown(j.edtCodBarBB, enter, 0);
        EXPECT_EQ(l.FieldByName("CAMPO_LIVRE")->AsString(), "1570000012395678901234567");
        // 40 characters on a layout reaching 44: the cut's message, nothing changed.
        j.edtCodBarBB->SetText(kBoletoItau.substr(0, 40));
        robot.ExpectMessage(ui::mtError,
                            "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                            "banco!\nExistem campos parametrizados que vão até a posição 44 e o código de barras informado "
                            "possui apenas 40 posições.");
        j.CodBarBoletoKeyDown(j.edtCodBarBB, enter, 0);
        EXPECT_EQ(l.FieldByName("CAMPO_LIVRE")->AsString(), "1570000012395678901234567");
        SaiSemGravar(j);
    });
}

// A bill's barcode left on Bradesco's bills page fills the typed line, the amount and the
// due date (and locks it); a wrong general digit writes nothing. Typed block by block, a
// wrong block digit is refused and the fourth block writes the barcode.
TEST_F(JanelaModalidade, ContaDecodificadaPorCodigoOuBlocos) {
    // Segment 6, value type 6 (modulo 10): 150,75, company 00010002, due 20/03/2024.
    const std::string codigo = std::string("8") + "6" + "6" + "7" + "00000015075" + "00010002" + "20240320" + "1234567890123";
    const std::string blocos[] = {"866700000015", "507500010008", "220240320121", "345678901231"};
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "237");
        robot.Select(*j.DBCBFormaLancamentoBradesco, "Pagamento de Contas e Tributos com Código de Barras\t");
        std::string errado = codigo;
        errado[20] = '9';
        robot.Replace(*j.edtCodBarraBradescoCtaTriComCodigoBarra, errado);
        robot.ExpectMessage(ui::mtError, "Atenção! Dígito Verificador não confere!");
        robot.Focus(*j.DBEdit1);
        EXPECT_TRUE(l.FieldByName("LINHA_DIGITAVEL_BOLETO")->IsNull());
        robot.Replace(*j.edtCodBarraBradescoCtaTriComCodigoBarra, codigo);
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("LINHA_DIGITAVEL_BOLETO")->AsString(), blocos[0] + blocos[1] + blocos[2] + blocos[3]);
        EXPECT_EQ(l.FieldByName("LINHA_DIGITAVEL_BLOCO3")->AsString(), blocos[2]);
        EXPECT_EQ(l.FieldByName("VALOR")->AsCurrency(), core::Currency::FromRaw(1507500));
        EXPECT_EQ(l.FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime(), core::EncodeDate(2024, 3, 20));
        EXPECT_TRUE(j.edtDataVencimentoCtaTriComCodigoBarra->ReadOnly());
        // The clear buttons: the barcode and the typed line leave the line.
        robot.Click(*j.SpeedButton27);
        EXPECT_TRUE(l.FieldByName("CODIGO_BARRA_BOLETO")->IsNull());
        robot.Click(*j.SpeedButton13);
        EXPECT_TRUE(l.FieldByName("LINHA_DIGITAVEL_BOLETO")->IsNull());
        // Block by block.
        robot.Select(*j.rgTipoLayoutBradescoCtaTriComCodigoBarra, 1);
        robot.Replace(*j.edtLinDig1BradescoCtaTriComCodigoBarra, blocos[0]);
        robot.Replace(*j.edtLinDig2BradescoCtaTriComCodigoBarra, "50750001000");
        robot.ExpectMessage(ui::mtWarning,
                            "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
        EXPECT_FALSE(robot.TryFocus(*j.edtLinDig3BradescoCtaTriComCodigoBarra));
        robot.Replace(*j.edtLinDig2BradescoCtaTriComCodigoBarra, "507500010009");
        robot.ExpectMessage(ui::mtError, "Atenção! Dígito Verificardo não confere!");
        EXPECT_FALSE(robot.TryFocus(*j.edtLinDig3BradescoCtaTriComCodigoBarra));
        robot.Replace(*j.edtLinDig2BradescoCtaTriComCodigoBarra, blocos[1]);
        robot.Replace(*j.edtLinDig3BradescoCtaTriComCodigoBarra, blocos[2]);
        EXPECT_TRUE(l.FieldByName("CODIGO_BARRA_BOLETO")->IsNull());
        robot.Replace(*j.edtLinDig4BradescoCtaTriComCodigoBarra, blocos[3]);
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(l.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), codigo);
        EXPECT_EQ(l.FieldByName("VALOR")->AsCurrency(), core::Currency::FromRaw(1507500));
        SaiSemGravar(j);
    });
}

namespace {

// A serial line that keeps its settings and hands out what the test queues.
struct LeitorFalso {
    struct Estado {
        std::vector<ui::SerialSettings> aberturas;
        std::string chegando;
    };
    std::shared_ptr<Estado> estado = std::make_shared<Estado>();
    LeitorFalso() {
        ui::SetSerialDeviceFactory([e = estado] {
            struct Dispositivo : ui::SerialDevice {
                std::shared_ptr<Estado> e;
                void Open(const ui::SerialSettings& s) override {
                    if (s.port == "COM9") throw ui::EComPort("porta inexistente");
                    e->aberturas.push_back(s);
                }
                void Close() override {}
                std::string Read() override { return std::exchange(e->chegando, std::string()); }
            };
            auto d = std::make_unique<Dispositivo>();
            d->e = e;
            return std::unique_ptr<ui::SerialDevice>(std::move(d));
        });
    }
    ~LeitorFalso() { ui::SetSerialDeviceFactory(nullptr); }
};

}  // namespace

// The reader: the station's settings applied, a read split across two arrivals and trimmed
// put into the paying bank's edit (the bills page's for form "11"), the lights' labels; no
// settings, no port and no message; a port that does not open shows its message.
TEST_F(JanelaModalidade, LeitorSerialDeCodigoDeBarras) {
    LeitorFalso leitor;
    // Another company's row on this station, and this company's on another station, both
    // read before this one were either condition missing.
    t.Insert("KORVA_PCP.PARAMETRO_BALANCA", {{"CODIGO_EMPRESA", 0}, {"ESTACAO", NomeEstacao()}, {"PORTA_LEITOR", "/dev/outra"}});
    t.Insert("KORVA_PCP.PARAMETRO_BALANCA", {{"CODIGO_EMPRESA", 1}, {"ESTACAO", "0"}, {"PORTA_LEITOR", "/dev/outra"}});
    t.Insert("KORVA_PCP.PARAMETRO_BALANCA",
             {{"CODIGO_EMPRESA", 1}, {"ESTACAO", NomeEstacao()}, {"PORTA_LEITOR", " /dev/leitor "},
              {"BITS_SEGUNDOS_LEITOR", 4800}, {"BITS_DADOS_LEITOR", 7}, {"BITS_PARADA_LEITOR", 1.5},
              {"PARIDADE_LEITOR", "Qualquer"}, {"CONTROLE_FLUXO_LEITOR", "Software"}});
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        ASSERT_TRUE(j.ComPortLeitor->Connected());
        ASSERT_EQ(leitor.estado->aberturas.size(), 1u);
        const ui::SerialSettings& s = leitor.estado->aberturas[0];
        EXPECT_EQ(s.port, "/dev/leitor");
        EXPECT_EQ(s.baudRate, 4800);
        EXPECT_EQ(s.dataBits, 7);
        EXPECT_EQ(s.stopBits, ui::TStopBits::sbOne5StopBits);
        EXPECT_EQ(s.parity, ui::TParityBits::prSpace);
        EXPECT_EQ(s.flowControl, ui::TFlowControl::fcSoftware);
        EXPECT_EQ(j.lblCodBarraSantander->Caption(), "Leitor CodBar ativado");
        EXPECT_EQ(j.lblCodBarBrd->Caption(), "Leitor CodBar ativado");
        // No paying bank yet: the read is refused.
        leitor.estado->chegando = "123\r\n";
        robot.ExpectMessage(ui::mtError, "Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!");
        robot.Advance(200);
        Pagador(j, "33");
        robot.Select(*j.dbFormaLancamentoSantander, "Liquidação de Títulos outros Bancos");
        leitor.estado->chegando = "  " + kBoletoItau.substr(0, 20);
        robot.Advance(200);
        EXPECT_EQ(j.edtCodBarSantander->Text(), "");
        leitor.estado->chegando = kBoletoItau.substr(20) + " \r\n";
        robot.Advance(200);
        EXPECT_EQ(j.edtCodBarSantander->Text(), kBoletoItau);
        robot.Select(*j.dbFormaLancamentoSantander, "Pagamento de Contas e Tributos com Código de Barras");
        leitor.estado->chegando = "8667\r\n";
        robot.Advance(200);
        EXPECT_EQ(j.edtCodBarraSantanderCtaTriComCodigoBarra->Text(), "8667");
        EXPECT_EQ(j.edtCodBarSantander->Text(), kBoletoItau);
        // "&Leitor": the port set up again for as long as the window is open; a port that
        // will not open is left closed without a message.
        robot.OnModal("TComSetupFrm", [&](ui::Form& f) {
            robot.Select(robot.Get<ui::ComboBox>(f, "cbBaud"), "19200");
            f.SetModalResult(ui::mrOk);
        });
        robot.Click(*j.B_Leitor);
        ASSERT_EQ(leitor.estado->aberturas.size(), 2u);
        EXPECT_EQ(leitor.estado->aberturas[1].baudRate, 19200);
        EXPECT_TRUE(j.ComPortLeitor->Connected());
        robot.OnModal("TComSetupFrm", [&](ui::Form& f) {
            robot.Get<ui::ComboBox>(f, "cbPort").SetText("COM9");
            f.SetModalResult(ui::mrOk);
        });
        robot.Click(*j.B_Leitor);
        EXPECT_FALSE(j.ComPortLeitor->Connected());
        robot.OnModal("TComSetupFrm", [&](ui::Form& f) {
            robot.Get<ui::ComboBox>(f, "cbPort").SetText("/dev/leitor");
            f.SetModalResult(ui::mrOk);
        });
        robot.Click(*j.B_Leitor);
        ASSERT_TRUE(j.ComPortLeitor->Connected());
        // What the reader read is what the save stores, decoded. A bill whose general digit
        // is wrong (2; the rule gives 1) is refused by the save.
        leitor.estado->chegando = "82620000012345601232024032012345678901234567\r\n";
        robot.Advance(200);
        EXPECT_EQ(j.edtCodBarraSantanderCtaTriComCodigoBarra->Text(), "82620000012345601232024032012345678901234567");
        robot.ExpectMessage(ui::mtError, "Atenção! Dígito Verificador não confere!");
        robot.Click(*j.B_Grava);
        EXPECT_EQ(Quantas(), 0);
        // Segment 2, value type 6 (modulo 10), 1.000,00, agency 0043, due 20/03/2024. Digit
        // 4 by modulo 10 over the other 43 (weights 2, 1 from the right, a product's digits
        // added): 00000000000012345 -> 1+4+6+2+2 = 15; 20240320 -> 4+4+4+3+4 = 19; 0043 ->
        // 8+3 = 11; 00000100000 -> 2; 826 -> 7+2+3 = 12; sum 59, digit 10 - 9 = 1. Blocks:
        // 82610000010 -> 0+1+0+0+0+0+0+1+3+2+7 = 14, digit 6; 00000043202 -> 4+0+4+3+8 = 19,
        // digit 1; 40320000000 -> 2+6+8 = 16, digit 4; 00000012345 -> 1+4+6+2+2 = 15, digit 5.
        leitor.estado->chegando = " 82610000010000000432024032000000000000012345 \r\n";
        robot.Advance(200);
        robot.Click(*j.B_Grava);
    });
    EXPECT_EQ(Linha("CODIGO_BARRA_BOLETO"), "82610000010000000432024032000000000000012345");
    EXPECT_EQ(Linha("LINHA_DIGITAVEL_BOLETO"), "826100000106000000432021403200000004000000123455");
    EXPECT_EQ(Linha("VALOR"), "1000");
    EXPECT_EQ(Linha("VALOR_DOCUMENTO"), "1000");
    EXPECT_EQ(Linha("TO_CHAR(DATA_VENCIMENTO_BOLETO, 'DD/MM/YYYY')"), "20/03/2024");
}

// A port that cannot open: the message, the settings not understood kept at the design's,
// and the window goes on without the reader. (Without a settings row, as in every other
// test here, the port stays closed and nothing is shown.)
TEST_F(JanelaModalidade, LeitorQueNaoAbre) {
    LeitorFalso leitor;
    t.Insert("KORVA_PCP.PARAMETRO_BALANCA",
             {{"CODIGO_EMPRESA", 1}, {"ESTACAO", NomeEstacao()}, {"PORTA_LEITOR", "COM9"}, {"BITS_SEGUNDOS_LEITOR", 1200},
              {"BITS_PARADA_LEITOR", 2}, {"CONTROLE_FLUXO_LEITOR", "Outro"}});
    robot.ExpectMessage(ui::mtError,
                        "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no cadastro "
                        "de parâmetros ou no botão \"Leitor\" desta Tela!");
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        EXPECT_FALSE(j.ComPortLeitor->Connected());
        EXPECT_EQ(j.ComPortLeitor->BaudRate(), 9600);
        EXPECT_EQ(j.ComPortLeitor->StopBits(), ui::TStopBits::sbTwoStopBits);
        EXPECT_EQ(j.ComPortLeitor->FlowControl(), ui::TFlowControl::fcHardware);
        EXPECT_EQ(j.lblCodBarBrd->Caption(), "Leitor CodBar desativado");
        SaiSemGravar(j);
    });
}

// The barcode-type field: the supplier bank is asked for first; a type of the bank shows its
// description, one of another bank none (and still lays out the grid); F3 and the search
// write the chosen type.
TEST_F(JanelaModalidade, CampoDoTipoDeCodigoDeBarras) {
    LeiauteBoleto(t, 5, 341);
    LeiauteBoleto(t, 8, 237);
    NovaLinha([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        db::Query& l = Linhas();
        Pagador(j, "341");
        robot.Select(*j.dbFormaLancamentoItau, "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");
        l.FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        robot.Focus(*j.dbtTipoCodBarItau);
        robot.ExpectMessage(ui::mtWarning, "Informe o banco do fornecedor/pagamento para continuar!");
        EXPECT_FALSE(robot.TryFocus(*j.DBEdit1));
        EXPECT_EQ(j.ActiveControl(), j.dbtCodBancoFornItau);
        l.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
        robot.Replace(*j.dbtTipoCodBarItau, "5");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(j.lblTipoCodBarItau->Caption(), "BOLETO");
        robot.Replace(*j.dbtTipoCodBarItau, "8");
        robot.Focus(*j.DBEdit1);
        EXPECT_EQ(j.lblTipoCodBarItau->Caption(), "");
        ASSERT_TRUE(j.Q_Grid->Active());
        EXPECT_EQ(j.Q_Grid->RecordCount(), 6);
        // F3 opens the bank's types; the chosen one is written and its description shown.
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            EXPECT_EQ(p.Query->RecordCount(), 1);
            robot.Replace(robot.Get(f, "Word_Search"), "OUTRO");
            robot.Click(robot.Get(f, "B_Pesquisa"));
            EXPECT_EQ(p.Query->RecordCount(), 0);
            robot.Replace(robot.Get(f, "Word_Search"), "BOL");
            robot.Click(robot.Get(f, "B_Pesquisa"));
            EXPECT_EQ(p.Query->RecordCount(), 1);
            robot.Click(robot.Get(f, "B_OK"));
        });
        robot.Press(*j.dbtTipoCodBarItau, 114);
        EXPECT_EQ(l.FieldByName("ID_TIPO_CODBAR")->AsString(), "5");
        EXPECT_EQ(j.lblTipoCodBarItau->Caption(), "BOLETO");
        SaiSemGravar(j);
    });
}
