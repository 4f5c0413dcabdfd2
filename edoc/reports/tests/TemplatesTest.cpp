// The paper note layouts: the list and its editor, the designer's open and close rules
// through the robot, the note-number confirmation and the custom paper form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edoc/reports/NotaLayout.h"
#include "edoc/reports/U_GeradorRelatorios.h"
#include "edoc/reports/U_LayoutNotaFiscal.h"
#include "edoc/reports/U_LayoutNotaFiscalDetalhe.h"
#include "edoc/reports/U_eDocValidaNumeroNota.h"
#include "edoc/reports/tests/Comum.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/print/PaperForms.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

namespace pr = print::report;

// What the clerk types: a line break is the Enter key.
std::string Digitado(std::string texto) {
    // Changes the by-value copy, not the caller's text. The line feed byte does not occur inside a
    // multi-byte UTF-8 character, so accented letters pass through intact.
    for (char& c : texto)
        if (c == '\n') c = '\r';
    return texto;
}

// Takes out the carriage returns that typing brings in, so the memo's text can be compared with a
// literal: "a\r\nb" becomes "a\nb".
std::string SemCR(std::string texto) {
    std::string out;
    for (char c : texto)
        if (c != '\r') out += c;
    return out;
}

// The designer stores the template as WriteTemplate puts it, not as it was typed. An expected
// saved text therefore has to make the same trip through the parser and the writer.
std::string Normalizado(const std::string& texto) { return pr::WriteTemplate(pr::ParseTemplate(texto, "NOTA PY")); }

// googletest builds a new fixture for each test, so rows left by one test are not seen by the
// next.
class Layouts : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;

    // The marker text tells a missing row apart from a row whose layout is still empty.
    std::string LayoutGravado(const std::string& nome) {
        auto l = LayoutPorNome(nome);
        return l ? l->layout : std::string("<sem linha>");
    }

    // Opens the list, changes the layout of `linha` (0-based) in the editor and runs
    // `noDesigner` inside the designer that "Abrir Arquivo" opens.
    void NoDesigner(const std::string& descricaoNova, std::function<void(TF_GeradorRelatorios&)> noDesigner,
                    bool novo = false) {
        // The form is kept in the global F_LayoutNotaFiscal, so it is freed through that variable
        // at the end and the next call starts from a null one.
        auto* lista = ui::CreateForm<TF_LayoutNotaFiscal>(ui::Application, F_LayoutNotaFiscal);
        lista->Show();
        // A modal window blocks the click that opens it, so its steps are handed over beforehand.
        // The same holds one level down: the designer's steps are registered inside the editor's,
        // before the click that opens the designer.
        robot.OnModal("TF_LayoutNotaFiscalDetalhe", [&](ui::Form& j) {
            auto& ed = static_cast<TF_LayoutNotaFiscalDetalhe&>(j);
            if (!descricaoNova.empty()) robot.Replace(*ed.edtDescricao, descricaoNova);
            robot.OnModal("TF_GeradorRelatorios", [&](ui::Form& d) { noDesigner(static_cast<TF_GeradorRelatorios&>(d)); });
            robot.Click(*ed.btnAbrirArquivo);
            // The row is in edit again when the designer returns. Saving it here brings the table
            // back to Browse, so the editor closes with nothing pending.
            if (ed.MainTable->State() != db::DataSetState::Browse) robot.Click(*ed.B_Grava);
            j.Close();
        });
        if (novo) robot.Click(*lista->B_Novo);
        else robot.Click(*lista->B_Altera);
        ui::FreeAndNil(F_LayoutNotaFiscal);
    }
};

TEST_F(Layouts, ANewLayoutStartsEmptyAndSavingFillsIt) {
    std::string inicial;
    NoDesigner(
        "nota paraguai",
        [&](TF_GeradorRelatorios& d) {
            EXPECT_EQ(d.Caption(), "Gerador de Relatórios");
            EXPECT_EQ(d.WindowState(), ui::TWindowState::wsMaximized);
            // Copied out because the window is gone by the time the text is parsed below.
            inicial = d.Texto();
            // The three pipelines of a note layout are offered.
            EXPECT_EQ(d.lstPipelines->Items().Count(), 3);
            robot.Replace(*d.memoModelo, Digitado(inicial + "  rotulo x=10 y=2 largura=60 altura=6 texto=FACTURA\n"));
            // The question comes up inside Close, so its answer has to be lined up first.
            robot.ExpectMessage(ui::mtConfirmation, "Deseja salvar as alterações?", ui::mrYes);
            d.Close();
            EXPECT_NE(d.ModalResult(), ui::mrNone);
        },
        true);
    // The name is upper-cased by the edit; the template is named after the layout.
    const pr::Template vazio = pr::ParseTemplate(inicial, "X");
    EXPECT_EQ(vazio.name, "NOTA PARAGUAI");
    ASSERT_EQ(vazio.bands.size(), 2u);
    EXPECT_TRUE(vazio.bands[0].elements.empty());
    const pr::Template salvo = pr::ParseTemplate(LayoutGravado("NOTA PARAGUAI"), "NOTA PARAGUAI");
    // The label was typed after the last line and therefore belongs to the second of the two
    // bands. The assertion stops the test before an empty list is indexed.
    ASSERT_EQ(salvo.bands[1].elements.size(), 1u);
    EXPECT_EQ(salvo.bands[1].elements[0].Get("texto"), "FACTURA");
    // The designer and the editor both save in this run; they must end up on one row, not two.
    EXPECT_EQ(reports_tests::Inteiro(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.LAYOUT_NOTA_FISCAL")), 1);
}

TEST_F(Layouts, ClosingTheDesignerFollowsTheAnswer) {
    const std::string guardado = "KORVA-MODELO 1\nrelatorio nome=\"NOTA PY\" pipeline=RBpp_NotaFiscal\n";
    struct Caso {
        const char* nome;
        std::string novoTexto;       // empty: nothing changed
        std::vector<int> respostas;  // answers to "Deseja salvar as alterações?", in turn
        bool erroDeLeitura;          // the text cannot be read: shown, designer stays
        bool gravado;                // the new text is in the row afterwards
    };
    const std::string mudado = guardado + "banda titulo altura=10\n  rotulo texto=NOVO\n";
    const std::vector<Caso> casos = {
        {"sem mudança", "", {}, false, false},
        {"não", mudado, {ui::mrNo}, false, false},
        {"cancela e depois sim", mudado, {ui::mrCancel, ui::mrYes}, false, true},
        {"cancela e depois não", mudado, {ui::mrCancel, ui::mrNo}, false, false},
        {"ilegível", guardado + "banda rodape altura=5\n", {ui::mrYes, ui::mrNo}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the same single row, so a text saved by the case before cannot
        // pass for this one's result.
        t.Exec("DELETE FROM KORVA_FIS.LAYOUT_NOTA_FISCAL");
        t.Insert("KORVA_FIS.LAYOUT_NOTA_FISCAL", {{"ID_LAYOUT_NOTA_FISCAL", 7}, {"DESCRICAO", "NOTA PY"}});
        GravaLayout(7, guardado);
        NoDesigner("", [&](TF_GeradorRelatorios& d) {
            EXPECT_EQ(d.Texto(), guardado);
            if (!c.novoTexto.empty()) robot.Replace(*d.memoModelo, Digitado(c.novoTexto));
            for (std::size_t i = 0; i < c.respostas.size(); ++i) {
                robot.ExpectMessage(ui::mtConfirmation, "Deseja salvar as alterações?", c.respostas[i]);
                // Answering yes to an unreadable text tries to save it, reports the line and saves
                // nothing. The designer stays, and the second answer, no, lets it go with the old
                // text still in the row.
                if (i == 0 && c.erroDeLeitura)
                    robot.ExpectMessageContaining("linha 3: tipo de banda desconhecido rodape");
                // True when the window must stay open. For the answers cancel, then yes, it is
                // true and then false, so CloseQuery is expected to refuse once and then agree.
                const bool fica = c.respostas[i] == ui::mrCancel || (c.erroDeLeitura && i == 0);
                // CloseQuery is called directly because it asks the question without closing the
                // window, so several answers can be tried on one designer.
                EXPECT_EQ(d.CloseQuery(), !fica) << i;
                // The changes stay in the designer while it is open.
                if (fica) {
                    EXPECT_EQ(SemCR(d.Texto()), c.novoTexto);
                }
            }
            // Answered: the window closes without asking again.
            if (c.respostas.empty()) {
                EXPECT_TRUE(d.CloseQuery());
            }
            d.Close();
        });
        // Both cases that save typed the text in mudado, so one expected value serves them. In the
        // others the row must still hold the old text character for character.
        EXPECT_EQ(LayoutGravado("NOTA PY"), c.gravado ? Normalizado(mudado) : guardado);
    }
}

TEST_F(Layouts, TheDesignerNeedsANameAndKeepsTheRowSaved) {
    auto* lista = ui::CreateForm<TF_LayoutNotaFiscal>(ui::Application, F_LayoutNotaFiscal);
    lista->Show();
    int designers = 0;
    // Counts the openings, so the check after the click on B_Novo can tell that the attempt
    // without a name did not reach the designer.
    robot.OnModal("TF_GeradorRelatorios", [&](ui::Form& d) {
        ++designers;
        d.Close();
    });
    robot.OnModal("TF_LayoutNotaFiscalDetalhe", [&](ui::Form& j) {
        auto& ed = static_cast<TF_LayoutNotaFiscalDetalhe&>(j);
        // A new row has no description yet, so this click must end in the error. The same click
        // works once a name has been typed.
        robot.ExpectMessage(ui::mtError, "É necessário preencher o campo Descrição! Por favor, verifique!");
        robot.Click(*ed.btnAbrirArquivo);
        robot.Replace(*ed.edtDescricao, "boleta");
        robot.Click(*ed.btnAbrirArquivo);
        // The row was written before the designer opened and is back in edit.
        EXPECT_EQ(ed.MainTable->State(), db::DataSetState::Edit);
        // Drops the edit that opening the designer left active, so the editor closes with no
        // change pending. The row itself was already written.
        ed.MainTable->Cancel();
        j.Close();
    });
    robot.Click(*lista->B_Novo);
    EXPECT_EQ(designers, 1);
    EXPECT_EQ(t.Scalar("SELECT DESCRICAO FROM KORVA_FIS.LAYOUT_NOTA_FISCAL").Text(), "BOLETA");
    // Never saved in the designer: no template yet.
    EXPECT_TRUE(t.Scalar("SELECT LAYOUT FROM KORVA_FIS.LAYOUT_NOTA_FISCAL").IsNull());
    ui::FreeAndNil(F_LayoutNotaFiscal);
}

TEST_F(Layouts, TheListDeletesAfterTheQuestion) {
    t.Insert("KORVA_FIS.LAYOUT_NOTA_FISCAL", {{"ID_LAYOUT_NOTA_FISCAL", 3}, {"DESCRICAO", "A"}});
    auto* lista = ui::CreateForm<TF_LayoutNotaFiscal>(ui::Application, F_LayoutNotaFiscal);
    lista->Show();
    // No comes before yes on purpose: the row has to survive the first click for the second one to
    // have something to delete.
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        robot.ExpectMessageContaining("", resposta);
        robot.Click(*lista->B_Exclui);
    }
    EXPECT_EQ(reports_tests::Inteiro(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.LAYOUT_NOTA_FISCAL")), 0);
    ui::FreeAndNil(F_LayoutNotaFiscal);
}

TEST_F(Layouts, TheDesignerInsertsFieldsAndChecksTheTemplate) {
    // Declared before the designer, which holds a pointer to its pipelines and is therefore
    // destroyed first.
    TDadosNotaLayout dados;
    dados.Abre(0);
    std::string salvo;
    auto d = std::make_unique<TF_GeradorRelatorios>(
        ui::Application,
        TContextoGerador{"NOTA", "", &dados.Pipelines(), [&](const std::string& texto) { salvo = texto; }});
    d->Show();
    // The second entry is the item pipeline, as the check on RBpp_ItemNota below confirms.
    robot.Select(*d->lstPipelines, 1);
    ASSERT_GT(d->lstCampos->Items().Count(), 0);
    const int descricao = d->lstCampos->Items().IndexOf("DESCRICAO");
    // IndexOf answers a negative number for a name it does not find, which must not reach the
    // selection.
    ASSERT_GE(descricao, 0);
    robot.Select(*d->lstCampos, descricao);
    // The cursor at the end of the text: the field goes under the last band (the detail).
    d->memoModelo->SetSelStart(int(d->Texto().size()));
    robot.Click(*d->btnInserirCampo);
    EXPECT_TRUE(d->Modificado());
    // Parsing the text, rather than searching it, shows that the inserted line is valid and under
    // which band it landed.
    const pr::Template tpl = pr::ParseTemplate(d->Texto(), "NOTA");
    ASSERT_EQ(tpl.bands.back().elements.size(), 1u);
    EXPECT_EQ(tpl.bands.back().elements[0].Get("campo"), "DESCRICAO");
    EXPECT_EQ(tpl.bands.back().elements[0].Get("pipeline"), "RBpp_ItemNota");
    robot.ExpectMessage(ui::mtInformation, "Modelo verificado: sem erros.");
    robot.Click(*d->btnVerificar);
    // The added line is well formed, so the parser has no complaint; it takes the comparison with
    // the pipeline's real fields to find the unknown name.
    robot.Replace(*d->memoModelo, Digitado(d->Texto() + "  campo pipeline=RBpp_ItemNota campo=NAO_EXISTE\n"));
    robot.ExpectMessageContaining("campo \"NAO_EXISTE\", que o pipeline \"RBpp_ItemNota\" não tem");
    robot.Click(*d->btnVerificar);
    // Clears the mark left by the edits, so the designer goes away without changes waiting to be
    // saved.
    d->memoModelo->SetModified(false);
}

TEST(ValidaNumeroNota, AcceptsOnlyTheExpectedNumber) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    struct Caso {
        const char* digitado;
        const char* mensagem;  // empty: accepted
        std::int64_t esperado = 1235;
    };
    // Past 2^53 two numbers a unit apart are one double: they are compared whole.
    const std::int64_t longo = 9007199254740993;
    // Blanks around the number and a zero decimal part after a comma are accepted; an empty entry
    // has a message of its own, apart from the one for a wrong number.
    const std::vector<Caso> casos = {
        {"", "É necessário informar o número da Nota!"},
        {"1234",
         "O Número de Documento informado (1234) não corresponde com a Sequencia correta de Numeração das Notas "
         "(1235). Por favor, verifique!"},
        {"1235", ""},
        {" 1235 ", ""},
        {"1235,0", ""},
        {"9007199254740992",
         "O Número de Documento informado (9007199254740992) não corresponde com a Sequencia correta de Numeração "
         "das Notas (9007199254740993). Por favor, verifique!",
         longo},
        {"9007199254740993", "", longo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        std::unique_ptr<TF_eDocValidaNumeroNota> d(new TF_eDocValidaNumeroNota(ui::Application));
        d->v_numero_nota = c.esperado;
        ui::TModalResult resultado = ui::mrNone;
        // Registered before ShowModal, which returns once these steps have closed the dialog:
        // through SpeedButton2 for an accepted number, or through SpeedButton1 after a refusal.
        robot.OnModal("TF_eDocValidaNumeroNota", [&](ui::Form& f) {
            robot.Replace(*d->Edit1, c.digitado);
            if (*c.mensagem) robot.ExpectMessage(ui::mtError, c.mensagem);
            robot.Click(*d->SpeedButton2);
            // A refused number keeps the dialog open; the clerk cancels it then.
            if (*c.mensagem) {
                EXPECT_EQ(f.ModalResult(), ui::mrNone);
                robot.Click(*d->SpeedButton1);
            }
        });
        resultado = d->ShowModal();
        EXPECT_EQ(resultado, *c.mensagem ? ui::mrCancel : ui::mrOk);
    }
}

TEST(CustomForm, RegisteringTwiceReplacesTheFormOf180mm) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // The registered forms outlive the window that adds them, so they are cleared before the test
    // and again after it, for the tests that follow in the same process.
    print::ClearPaperForms();
    for (int vez = 0; vez < 2; ++vez) {
        std::unique_ptr<TF_LayoutNotaFiscal> lista(new TF_LayoutNotaFiscal(ui::Application));
        // The size is given in centimetres and kept in millimetres: 18 becomes 180. A new window
        // is used each time, so the replacement has to work by the form's name.
        lista->SetCustomForm("Custom", 18, 18);
    }
    const auto formas = print::PaperForms("");
    ASSERT_EQ(formas.size(), 1u);
    EXPECT_EQ(formas[0].name, "Custom");
    EXPECT_DOUBLE_EQ(formas[0].widthMm, 180);
    EXPECT_DOUBLE_EQ(formas[0].heightMm, 180);
    // The option joins the form's name and its size in whole millimetres.
    EXPECT_EQ(print::ChosenPaperForm("")->MediaOption(), "Custom.180x180mm");
    print::ClearPaperForms();
}

}  // namespace
