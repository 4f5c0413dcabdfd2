// What hangs off a bank in its editor, through the robot: barcode types with their field
// layouts (one default per bank, field names checked against the modality record, a copy
// with new keys), statement histories with their credit and debit histories, financial
// products and the cheque's print positions.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Config_Boleto.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "payables/banks/U_TipoCodBar.h"
#include "payables/tests/Titulos.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Two banks are set up side by side so that the tests can check, after each change to Bradesco's
// rows, that Itaú's are as they were.
class CadastroBanco : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    uitest::Robot robot;

    void SetUp() override {
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BANCO BRADESCO S.A."}, {"LEIAUTE_PAGFOR", "CNAB 240"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "ITAU UNIBANCO S.A."}, {"LEIAUTE_PAGFOR", "CNAB 240"}});
        // The keys written by hand start above 500. The copy test relies on this: it recognises
        // the rows the program created by keys below 500.
        t.Insert("KORVA_FIN.TIPO_CODBAR",
                 {{"ID_TIPO_CODBAR", 501}, {"CODIGO_BANCO", 237}, {"DESCRICAO", "BOLETO BRADESCO"}, {"CODIGO_BARRA_PADRAO", 1}});
        int seq = 500;
        // The fields get the keys 501 to 504 and ORDEM 1, 2, 5 and 7. The gap and the last field's
        // TIPO 1 are there for the test of the next order. The sizes 3, 10, 25 and 10 add up to
        // 48, the figure from which later sums start.
        for (auto [nome, posicao, tamanho, tipo] : {std::tuple{"CODIGO_BANCO", 1, 3, 0}, std::tuple{"VALOR_DOCUMENTO", 10, 10, 0},
                                                    std::tuple{"CAMPO_LIVRE", 20, 25, 0}, std::tuple{"NOSSO_NUMERO", 11, 10, 1}})
            t.Insert("KORVA_FIN.CONFIG_BOLETO", {{"SEQUENCIAL_CONFIG_BOLETO", ++seq}, {"ID_TIPO_CODBAR", 501},
                                                 {"CODIGO_BANCO", 237}, {"ORDEM", seq == 503 ? 5 : seq == 504 ? 7 : seq - 500}, {"DESCRICAO", nome},
                                                 {"NOME_CAMPO", nome}, {"POSICAO", posicao}, {"TAMANHO", tamanho},
                                                 {"TIPO", tipo}});
        // Itaú's own type, with fields of its own, which no copy or deletion of Bradesco's touches.
        t.Insert("KORVA_FIN.TIPO_CODBAR",
                 {{"ID_TIPO_CODBAR", 502}, {"CODIGO_BANCO", 341}, {"DESCRICAO", "BOLETO ITAU"}, {"CODIGO_BARRA_PADRAO", 1}});
        // Keys 510 and 511 give ORDEM 1 and 2. Both fields have size 3, hence the total of 6
        // checked for Itaú.
        for (auto [s, nome] : {std::pair{510, "CARTEIRA"}, std::pair{511, "NOSSO_NUMERO"}})
            t.Insert("KORVA_FIN.CONFIG_BOLETO", {{"SEQUENCIAL_CONFIG_BOLETO", s}, {"ID_TIPO_CODBAR", 502}, {"CODIGO_BANCO", 341},
                                                 {"ORDEM", s - 509}, {"DESCRICAO", nome}, {"NOME_CAMPO", nome},
                                                 {"POSICAO", 20}, {"TAMANHO", 3}, {"TIPO", 0}});
        // One kind of credit and one of debit, each with a single history: 10 is a credit and 20 a
        // debit. The statement test enters them on the wrong side as well as the right one.
        t.Insert("KORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", "DEP"}, {"DESCRICAO", "DEPOSITO"}, {"TIPO", "C"}});
        t.Insert("KORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", "TAR"}, {"DESCRICAO", "TARIFA"}, {"TIPO", "D"}});
        t.Insert("KORVA_FIN.HISTORICO_BANCARIO",
                 {{"CODIGO_HISTORICO_BANCARIO", 10}, {"DESCRICAO", "DEPOSITO EM CONTA"}, {"CODIGO_ESPECIE_MOVIMENTO", "DEP"}});
        t.Insert("KORVA_FIN.HISTORICO_BANCARIO",
                 {{"CODIGO_HISTORICO_BANCARIO", 20}, {"DESCRICAO", "TARIFA BANCARIA"}, {"CODIGO_ESPECIE_MOVIMENTO", "TAR"}});
        t.Insert("KORVA_FIN.PRODUTO_FINANCEIRO", {{"ID_PRODUTO_FINANCEIRO", 1}, {"DESCRICAO", "CONTA GARANTIDA"}});
        t.Insert("KORVA_FIN.PRODUTO_FINANCEIRO", {{"ID_PRODUTO_FINANCEIRO", 2}, {"DESCRICAO", "DESCONTO DE DUPLICATAS"}});
    }

    // The register on Bradesco's row, its editor open on it.
    void Bradesco(const std::function<void(TF_Banco_Detalhe&)>& roteiro) {
        // Two windows are nested here. The list's handler moves to Bradesco and registers the
        // editor's handler before B_Altera opens it; that click comes back when the editor has
        // closed, and then the list is closed too. A script starts on the barcode types page and
        // has to select another page itself if it needs one.
        std::unique_ptr<TF_Banco> lista(new TF_Banco(ui::Application));
        robot.OnModal("TF_Banco", [&](ui::Form&) {
            lista->Q_Banco->Locate("CODIGO_BANCO", db::Value(237));
            robot.OnModal("TF_Banco_Detalhe", [&](ui::Form&) {
                robot.SelectPage(*lista->Editor()->PageControl1, *lista->Editor()->TabTiposCodBar);
                roteiro(*lista->Editor());
                robot.Click(*lista->Editor()->B_Sair);
            });
            robot.Click(*lista->B_Altera);
            robot.Click(*lista->B_Sair);
        });
        lista->ShowModal();
    }
    std::string S(const std::string& sql) { return titulos_teste::TextoDe(t.Scalar(sql)); }
};

}  // namespace

// A type and its fields: the field name checked on leaving and on saving, a new field's
// order and description, a second default refused until the first is unmarked.
TEST_F(CadastroBanco, TiposECamposDoBoleto) {
    Bradesco([&](TF_Banco_Detalhe& d) {
        // Itaú's type 502 is not in the list, which is limited to the bank being edited.
        EXPECT_EQ(d.Q_TipoCodBar->RecordCount(), 1);
        robot.OnModal("TF_TipoCodBar", [&](ui::Form&) {
            TF_TipoCodBar& tc = *d.EditorTipo();
            // The new row already knows its bank and is not a default before anything is typed.
            EXPECT_EQ(d.Q_TipoCodBar->FieldByName("CODIGO_BANCO")->AsString(), "237");
            EXPECT_EQ(d.Q_TipoCodBar->FieldByName("CODIGO_BARRA_PADRAO")->AsString(), "0");
            robot.Type(*tc.edtDescricao, "LINHA DIGITAVEL");
            // Type 501 is already Bradesco's default, so ticking the box must make the save fail.
            robot.Click(*tc.chkPadrao);
            robot.ExpectMessage(ui::mtInformation,
                                "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.");
            robot.Click(*tc.B_Grava);
            // The refusal leaves the window open with what was typed, so the clerk can untick the
            // box and go on.
            EXPECT_TRUE(tc.Visible());
            robot.Click(*tc.chkPadrao);
            // A field added to the new type saves the type first.
            robot.OnModal("TF_Config_Boleto", [&](ui::Form&) {
                TF_Config_Boleto& c = *tc.EditorCampo();
                db::DataSet& f = *c.MainTable;
                // The new type has no fields yet, so its first one gets order 1.
                EXPECT_EQ(f.FieldByName("ORDEM")->AsString(), "1");
                EXPECT_EQ(f.FieldByName("TIPO")->AsString(), "0");
                robot.Type(*c.edtCampo, "CAMPO_QUE_NAO_HA");
                robot.ExpectMessage(ui::mtError, "Nome de Campo Inválido!");
                // Leaving the edit gives the first message.
                robot.Focus(*c.edtDescricao);
                robot.ExpectMessage(ui::mtError, "Nome de Campo Inválido!");
                // Saving gives the message again, this time from the check before the post, so a
                // wrong name cannot be stored just because the first message was closed.
                robot.Click(*c.B_Grava);
                EXPECT_TRUE(c.Visible());
                // A name typed in lower case is accepted and ends up in capitals.
                robot.Replace(*c.edtCampo, "nosso_numero");
                robot.Focus(*c.edtDescricao);
                // The description was still blank, and leaving the name edit filled it with the
                // name.
                EXPECT_EQ(f.FieldByName("DESCRICAO")->AsString(), "NOSSO_NUMERO");
                robot.Replace(*c.edtPosicao, "20");
                robot.Replace(*c.edtTamanho, "8");
                robot.Click(*c.B_Grava);
            });
            robot.Click(*tc.btnAdiciona);
            // The grid was reloaded after the editor closed and shows the one field of the new
            // type.
            EXPECT_EQ(tc.Q_ConfigBoleto->RecordCount(), 1);
            robot.Click(*tc.B_Grava);
        });
        robot.Click(*d.btnAdicionaTipo);
    });
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237"), "2");
    // The new type was saved with the box unticked, so 501 is still the single default.
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237 AND CODIGO_BARRA_PADRAO = 1"), "1");
    // The join finds the field through its type, which shows that the type was stored and that the
    // field carries its key. The values are name, order, position, size and kind.
    EXPECT_EQ(S("SELECT NOME_CAMPO || ' ' || ORDEM || ' ' || POSICAO || ' ' || TAMANHO || ' ' || TIPO FROM "
                "KORVA_FIN.CONFIG_BOLETO C JOIN KORVA_FIN.TIPO_CODBAR T ON T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR "
                "WHERE T.DESCRICAO = 'LINHA DIGITAVEL'"),
              "NOSSO_NUMERO 1 20 8 0");
    // The barcode rows of type 1 have ORDEM 1, 2 and 5: the next is 6.
    Bradesco([&](TF_Banco_Detalhe& d) {
        // Bradesco has two types by now, so the list has to be placed on 501.
        d.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", db::Value(501));
        robot.OnModal("TF_TipoCodBar", [&](ui::Form&) {
            TF_TipoCodBar& tc = *d.EditorTipo();
            robot.OnModal("TF_Config_Boleto", [&](ui::Form&) {
                // The fields of TIPO 0 are at 1, 2 and 5. The one at 7 is of TIPO 1 and does not
                // count; if it did, the next order would be 8.
                EXPECT_EQ(tc.EditorCampo()->MainTable->FieldByName("ORDEM")->AsString(), "6");
                // Answering No drops the new field, and the count of three further down confirms
                // that it was not saved.
                robot.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
                robot.Click(*tc.EditorCampo()->B_Sair);
            });
            robot.Click(*tc.btnAdiciona);
            // The free field's size changed, then the bank field deleted: only those rows.
            ASSERT_TRUE(tc.Q_ConfigBoleto->Locate("NOME_CAMPO", db::Value("CAMPO_LIVRE")));
            robot.OnModal("TF_Config_Boleto", [&](ui::Form&) {
                // The size goes from 25 to 24, a difference of one that the sum below can detect.
                robot.Replace(*tc.EditorCampo()->edtTamanho, "24");
                robot.Click(*tc.EditorCampo()->B_Grava);
            });
            robot.Click(*tc.btnModifica);
            ASSERT_TRUE(tc.Q_ConfigBoleto->Locate("NOME_CAMPO", db::Value("CODIGO_BANCO")));
            robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
            robot.Click(*tc.btnExclui);
            robot.Click(*tc.B_Sair);
        });
        robot.Click(*d.btnModificaTipo);
    });
    // Four fields less the deleted one; the field that was added and then refused left no row.
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 501"), "3");
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE NOME_CAMPO = 'CODIGO_BANCO'"), "0");
    // Type 501 has 48 less 3 for the deleted field and less 1 for the smaller one, which is 44.
    // The field of size 8 in the new type brings it to 52.
    EXPECT_EQ(S("SELECT SUM(TAMANHO) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR <> 502"), "52");
    // Two fields of size 3, as inserted: neither the change nor the deletion reached Itaú's type.
    EXPECT_EQ(S("SELECT SUM(TAMANHO) || '/' || MIN(NOME_CAMPO) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 502"), "6/CARTEIRA");
}

// A type copied to Itaú arrives without the default mark, with every field and new keys;
// an unknown bank copies nothing; deleting a type with fields, Yes then No, leaves it without
// fields.
TEST_F(CadastroBanco, CopiaEExclusaoDeTipo) {
    Bradesco([&](TF_Banco_Detalhe& d) {
        robot.OnModal("TF_Copia_Config_Boleto", [&](ui::Form& f) {
            auto& c = static_cast<TF_Copia_Config_Boleto&>(f);
            // The dialog opens knowing the source, the bank and type that were current in the
            // editor.
            EXPECT_EQ(c.lblBancoOrigem->Caption(), "237 - BANCO BRADESCO S.A.");
            EXPECT_EQ(c.lblTipoCodBar->Caption(), "501 - BOLETO BRADESCO");
            // The search opens on top of the copy dialog, so its handler is registered inside the
            // other. The inner f is the search form and hides the outer one.
            robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
                auto& p = static_cast<TF_PesquisaGlobal&>(f);
                robot.Replace(robot.Get(f, "Word_Search"), "ITAU");
                robot.Click(robot.Get(f, "B_Pesquisa"));
                EXPECT_EQ(p.Query->RecordCount(), 1);
                robot.Click(robot.Get(f, "B_OK"));
            });
            robot.Click(*c.btnPesquisaBanco);
            // The search returns both the code and the name, so the clerk sees which bank will
            // receive the copy.
            EXPECT_EQ(c.edtBancoDestino->Text(), "341");
            EXPECT_EQ(c.lblNomeDestino->Caption(), "ITAU UNIBANCO S.A.");
            robot.Click(*c.B_OK);
        });
        robot.Click(*d.btnCopiaTipo);
        robot.OnModal("TF_Copia_Config_Boleto", [&](ui::Form& f) {
            auto& c = static_cast<TF_Copia_Config_Boleto&>(f);
            // Bank 999 does not exist. The warning repeats the code typed, and the counts at the
            // end show that this second attempt added no type.
            robot.Replace(*c.edtBancoDestino, "999");
            robot.ExpectMessage(ui::mtWarning, "Banco Destino informado (999) não encontrado !\rInforme um Banco válido!");
            robot.Click(*c.B_OK);
        });
        robot.Click(*d.btnCopiaTipo);
        // Copying must leave the list on the source type, since the deletion that follows acts on
        // the current row.
        EXPECT_EQ(d.Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsString(), "501");
        // A type with fields raises two questions: the first is about its fields, the second about
        // the type itself.
        robot.ExpectMessage(ui::mtConfirmation,
                            "Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder continuar?",
                            ui::mrYes);
        // The No applies to the type alone. The fields removed by the first answer are not
        // restored.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrNo);
        robot.Click(*d.btnExcluiTipo);
    });
    // Itaú's own type 502 and the one copy.
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341"), "2");
    // COALESCE lets the missing mark be either 0 or NULL. The condition on the key leaves out type
    // 502, which is Itaú's default.
    EXPECT_EQ(S("SELECT COALESCE(CODIGO_BARRA_PADRAO, 0) || ' ' || DESCRICAO FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 "
                "AND ID_TIPO_CODBAR < 500"),
              "0 BOLETO BRADESCO");
    // The copy's fields: Bradesco's four, with new keys, under the new type and bank.
    EXPECT_EQ(S("SELECT COUNT(*) || '/' || SUM(C.TAMANHO) FROM KORVA_FIN.CONFIG_BOLETO C JOIN KORVA_FIN.TIPO_CODBAR T ON "
                "T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR WHERE T.CODIGO_BANCO = 341 AND C.CODIGO_BANCO = 341 AND "
                "C.ID_TIPO_CODBAR < 500 AND C.SEQUENCIAL_CONFIG_BOLETO < 500"),
              "4/48");
    // The outcome of Yes followed by No: the type is still there, and the next check finds it
    // without fields.
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 501"), "1");
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 501"), "0");
    // Without fields the type goes at once; Itaú's copy stays.
    Bradesco([&](TF_Banco_Detalhe& d) {
        // Only one question is expected now, because the type has no fields left to ask about.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*d.btnExcluiTipo);
    });
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237"), "0");
    // Deleting the source does not take the copy with it.
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341"), "2");
    // No types: delete and copy each warn.
    t.Exec("DELETE FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237");
    Bradesco([&](TF_Banco_Detalhe& d) {
        // With an empty list both buttons stop at a warning, and neither a question nor the copy
        // dialog is opened.
        robot.ExpectMessage(ui::mtWarning, "Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!");
        robot.Click(*d.btnExcluiTipo);
        robot.ExpectMessage(ui::mtWarning, "Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!");
        robot.Click(*d.btnCopiaTipo);
    });
}

// A statement description: the defaults, the description required, each history checked
// against its kind, and the link rows of financial products written at once.
TEST_F(CadastroBanco, ExtratoEProdutos) {
    // Itaú's own link stays whatever Bradesco's list does.
    t.Insert("KORVA_FIN.BANCO_PRODUTO_FINANCEIRO", {{"ID_BANCO_PRODUTO_FINANCEIRO", 900}, {"ID_PRODUTO_FINANCEIRO", 1}, {"CODIGO_BANCO", 341}});
    Bradesco([&](TF_Banco_Detalhe& d) {
        robot.SelectPage(*d.PageControl1, *d.TabExtratoBancario);
        robot.OnModal("TF_Banco_Detalhe_Extrato_Bancario", [&](ui::Form&) {
            TF_Banco_Detalhe_Extrato_Bancario& e = *d.EditorExtrato();
            db::DataSet& h = *e.MainTable;
            // A new description starts with search form 0 and statement update 1, and already
            // belongs to the current bank.
            EXPECT_EQ(h.FieldByName("FORMA_BUSCA_HIST_BANCARIO")->AsString(), "0");
            EXPECT_EQ(h.FieldByName("ATUALIZA_EXTRATO")->AsString(), "1");
            EXPECT_EQ(h.FieldByName("CODIGO_BANCO")->AsString(), "237");
            // Nothing has been typed yet, so the save is refused; the window stays open for the
            // steps that follow.
            robot.ExpectMessage(ui::mtInformation, "Campo descrição precisa ser preenchido.");
            robot.Click(*e.B_Grava);
            robot.Type(*e.edtDescricao, "dep dinheiro");
            // History 20 is a debit, entered here on the credit side.
            robot.Replace(*e.edtCredito, "20");
            robot.ExpectMessage(ui::mtInformation, "Histórico Bancário não é do tipo 'Crédito'.");
            // TryFocus is false because the refused code keeps the focus in its own edit.
            EXPECT_FALSE(robot.TryFocus(*e.edtDebito));
            // There is no history 99, and this has a message of its own, different from the one
            // for the wrong kind.
            robot.Replace(*e.edtCredito, "99");
            robot.ExpectMessage(ui::mtInformation, "Histórico Bancário Inexistente.");
            EXPECT_FALSE(robot.TryFocus(*e.edtDebito));
            robot.Replace(*e.edtCredito, "10");
            robot.Focus(*e.edtDebito);
            // The description is filled in from the history once the code is accepted.
            EXPECT_EQ(h.FieldByName("DESC_HIST_CRE")->AsString(), "DEPOSITO EM CONTA");
            // The same check in the other direction: history 10 is a credit and is refused as a
            // debit.
            robot.Replace(*e.edtDebito, "10");
            robot.ExpectMessage(ui::mtInformation, "Histórico Bancário não é do tipo 'Débito'.");
            EXPECT_FALSE(robot.TryFocus(*e.edtCredito));
            robot.Replace(*e.edtDebito, "20");
            robot.Focus(*e.edtCredito);
            EXPECT_EQ(h.FieldByName("DESC_HIST_DEB")->AsString(), "TARIFA BANCARIA");
            // Blank is allowed. Leaving the edit empty raises no message and also clears the
            // description, so no old text stays beside a missing code.
            robot.Replace(*e.edtCredito, "");
            robot.Focus(*e.edtDebito);
            EXPECT_TRUE(h.FieldByName("DESC_HIST_CRE")->IsNull());
            // The searches: each side lists only its kind's histories, by the words typed.
            const auto pesquisa = [&](ui::Control& edit, const char* palavras, int antes, int depois) {
                // antes is the number of rows when the search opens, depois the number after the
                // words are applied. With no row left there is nothing to pick, so the search is
                // cancelled.
                robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
                    auto& p = static_cast<TF_PesquisaGlobal&>(f);
                    EXPECT_EQ(p.Query->RecordCount(), antes);
                    robot.Replace(robot.Get(f, "Word_Search"), palavras);
                    robot.Click(robot.Get(f, "B_Pesquisa"));
                    EXPECT_EQ(p.Query->RecordCount(), depois);
                    robot.Click(robot.Get(f, depois ? "B_OK" : "B_Cancela"));
                });
                // Key 114 pressed in the edit opens the search, so the handler above has to be
                // registered first.
                robot.Press(edit, 114);
            };
            // The list opens with the one credit history, and TARIFA, a debit, is not found there.
            pesquisa(*e.edtCredito, "TARIFA", 1, 0);
            pesquisa(*e.edtCredito, "DEPOSITO", 1, 1);
            // The credit code was blank before the searches, so this 10 came from the row picked.
            EXPECT_EQ(h.FieldByName("CODIGO_HISTORICO_BANCARIO")->AsString(), "10");
            pesquisa(*e.edtDebito, "DEPOSITO", 1, 0);
            pesquisa(*e.edtDebito, "TARIFA", 1, 1);
            EXPECT_EQ(h.FieldByName("DESC_HIST_DEB")->AsString(), "TARIFA BANCARIA");
            robot.Click(*e.B_Grava);
        });
        robot.Click(*d.btnAdicionaExtrato);
        EXPECT_EQ(d.Q_ExtratoBancario->RecordCount(), 1);
        robot.SelectPage(*d.PageControl1, *d.TabProdutosFinanceiros);
        // Products: the search offers only what the bank lacks.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            // Both products are offered although Itaú is linked to product 1: only links of the
            // bank being edited shorten the list.
            EXPECT_EQ(p.Query->RecordCount(), 2);
            p.Query->Locate("Código", db::Value(2));
            robot.Click(robot.Get(f, "B_OK"));
        });
        robot.Click(*d.btnAdicionaProduto);
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            // Product 2 is now linked, so just product 1 is left. Cancelling must add nothing.
            EXPECT_EQ(p.Query->RecordCount(), 1);
            robot.Click(robot.Get(f, "B_Cancela"));
        });
        robot.Click(*d.btnAdicionaProduto);
        // The new link shows its product's description before the list is read again.
        EXPECT_EQ(d.Q_ProdutoFinanceiro->FieldByName("DESCRICAO")->AsString(), "DESCONTO DE DUPLICATAS");
        // Read again: the bank's one link with its product's description.
        d.Q_ProdutoFinanceiro->Close();
        d.Q_ProdutoFinanceiro->Open();
        EXPECT_EQ(d.Q_ProdutoFinanceiro->RecordCount(), 1);
        EXPECT_EQ(d.Q_ProdutoFinanceiro->FieldByName("DESCRICAO")->AsString(), "DESCONTO DE DUPLICATAS");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir o registro ?", ui::mrNo);
        robot.Click(*d.btnExcluiProduto);
        // The bank has not been saved at this point, and the link is already in the table: adding
        // or deleting a product does not wait for B_Grava. The No kept it.
        EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237"), "1");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir o registro ?", ui::mrYes);
        robot.Click(*d.btnExcluiProduto);
        EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237"), "0");
        // The link inserted as 900 belongs to Itaú and survives.
        EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 341"), "1");
    });
    // The description was typed in lower case and is stored in capitals. After it come credit 10,
    // debit 20, statement update 1 and search form 0.
    EXPECT_EQ(S("SELECT HISTORICO_CORRESPONDENTE || ' ' || CODIGO_HISTORICO_BANCARIO || ' ' || "
                "CODIGO_HISTORICO_BANCARIO_DEB || ' ' || ATUALIZA_EXTRATO || ' ' || FORMA_BUSCA_HIST_BANCARIO FROM "
                "KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 237"),
              "DEP DINHEIRO 10 20 1 0");
    // Changed, then deleted: Itaú's row is untouched.
    t.Insert("KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO", {{"ID_HISTOR_CONCILIACAO_EXTRATO", 900}, {"CODIGO_BANCO", 341},
                                                         {"HISTORICO_CORRESPONDENTE", "TED RECEBIDA"}, {"ATUALIZA_EXTRATO", 0}});
    Bradesco([&](TF_Banco_Detalhe& d) {
        robot.SelectPage(*d.PageControl1, *d.TabExtratoBancario);
        // The list reads the row once, with both histories' descriptions.
        EXPECT_EQ(d.Q_ExtratoBancario->RecordCount(), 1);
        // The two descriptions come from different histories, so the list has to look up the
        // credit and the debit separately.
        EXPECT_EQ(d.Q_ExtratoBancario->FieldByName("DESC_HIST_CRE")->AsString(), "DEPOSITO EM CONTA");
        EXPECT_EQ(d.Q_ExtratoBancario->FieldByName("DESC_HIST_DEB")->AsString(), "TARIFA BANCARIA");
        robot.OnModal("TF_Banco_Detalhe_Extrato_Bancario", [&](ui::Form&) {
            // Choosing the option with index 1 stores 1.
            robot.Select(*d.EditorExtrato()->rgFormaBusca, 1);
            robot.Click(*d.EditorExtrato()->B_Grava);
        });
        robot.Click(*d.btnModificaExtrato);
        // Itaú's row was inserted without a search form, so the 0 was supplied by the database and
        // not by the editor.
        EXPECT_EQ(S("SELECT FORMA_BUSCA_HIST_BANCARIO || HISTORICO_CORRESPONDENTE FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                    "WHERE CODIGO_BANCO = 341"), "0TED RECEBIDA");
        EXPECT_EQ(S("SELECT FORMA_BUSCA_HIST_BANCARIO FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 237"), "1");
        // The deletion acts on the current row, Bradesco's only one; the final counts show 0 for
        // it and 1 for Itaú.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*d.btnExcluiExtrato);
    });
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 237"), "0");
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 341"), "1");
}

// A value typed into a position dialog and left with "Sair" reaches the bank, saved with it;
// the year offers its two widths.
TEST_F(CadastroBanco, PosicoesDoCheque) {
    Bradesco([&](TF_Banco_Detalhe& d) {
        robot.SelectPage(*d.PageControl1, *d.TabCheque);
        // One class serves several dialogs, so the handler is found by the name ClassName gives
        // for the position, and the cast goes to the common class.
        robot.OnModal("TF_Detalhe_Banco_Cheque_Ano", [&](ui::Form& f) {
            auto& c = static_cast<TF_Detalhe_Banco_Cheque&>(f);
            EXPECT_EQ(c.Caption(), "Detalhes do Ano...");
            EXPECT_EQ(c.rgCasas->Items().Count(), 2);
            robot.Replace(*c.edtLinha, "12");
            robot.Select(*c.rgCasas, 1);
            // The column is typed last and nothing else takes the focus before B_Sair, so 61 is
            // the value that depends on the dialog giving up the focus as it closes.
            robot.Replace(*c.edtColuna, "61");
            robot.Click(*c.B_Sair);
        });
        robot.Click(*d.btnChequeAno);
        robot.OnModal("TF_Detalhe_Banco_Cheque_Vencimento", [&](ui::Form& f) {
            auto& c = static_cast<TF_Detalhe_Banco_Cheque&>(f);
            // The same window shows other controls for another position: here the description
            // appears and the choice of year width is hidden.
            EXPECT_TRUE(c.edtDescricaoVencimento->Visible());
            EXPECT_FALSE(c.rgCasas->Visible());
            robot.Click(*c.B_Sair);
        });
        robot.Click(*d.btnChequeVencimento);
        // The dialogs only changed the row held by the editor; this click stores it.
        robot.Click(*d.B_Grava);
    });
    EXPECT_EQ(S("SELECT LINHA_ANO || ' ' || COLUNA_ANO || ' ' || ANO_QUANTIDADE_CASAS FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"),
              "12 61 2");
}

// A type gone since the list was read copies nothing and shows nothing.
TEST_F(CadastroBanco, CopiaDeTipoQueNaoExisteMais) {
    // The dialog is used without being shown and its handler is called directly, which allows a
    // source type that the editor's list could not offer.
    TF_Copia_Config_Boleto c(ui::Application);
    c.idTipoCodBarOrigem = 999;
    // The destination exists, so the missing source is the one thing that can stop the copy.
    c.edtBancoDestino->SetText("341");
    c.B_OKClick(c.B_OK);
    // The two types of SetUp and, below, their four and two fields: no row was added.
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR"), "2");
    EXPECT_EQ(S("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO"), "6");
}

// The default type is drawn blue, white while its row is drawn selected; the others keep the
// grid's colour.
TEST_F(CadastroBanco, OTipoPadraoEmAzulEBrancoQuandoSelecionado) {
    // A second type without the default mark, so that both colours can be compared in one list.
    t.Insert("KORVA_FIN.TIPO_CODBAR", {{"ID_TIPO_CODBAR", 503}, {"CODIGO_BANCO", 237}, {"DESCRICAO", "BOLETO AVULSO"},
                                       {"CODIGO_BARRA_PADRAO", 0}});
    Bradesco([&](TF_Banco_Detalhe& d) {
        // Moves to the type and calls the grid's drawing handler by hand with a new style,
        // returning the colour it left there. EXPECT is used because ASSERT needs a function that
        // returns nothing.
        auto cor = [&](int id) {
            EXPECT_TRUE(d.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", db::Value(id)));
            ui::CellStyle s;
            d.grdTipoCodBar->OnCustomDrawCell(d.grdTipoCodBar, d.grdTipoCodBar->Columns(0), s);
            return s.fontColor;
        };
        // The first pair of checks needs a grid without the focus, since the focus is what makes
        // the current row count as selected.
        ASSERT_FALSE(d.grdTipoCodBar->Focused());
        EXPECT_EQ(cor(501), ui::clBlue);
        // clNone means that the handler set no colour, so the grid uses its own.
        EXPECT_EQ(cor(503), ui::clNone);
        robot.Focus(*d.grdTipoCodBar);
        // cor has made 501 the current row and the grid has the focus, so blue gives way to white.
        EXPECT_EQ(cor(501), ui::clWhite);
        // The type that is not a default is current and focused here too, and its colour is still
        // not touched.
        EXPECT_EQ(cor(503), ui::clNone);
    });
}
