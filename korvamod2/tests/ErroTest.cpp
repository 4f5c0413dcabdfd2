/*
 * Drives the error window from the exception it receives to what the user sees, copies or prints.
 * Translate takes two paths: an ordinary message is turned into user text by the database and
 * shown in TF_Erro, while one carrying CTB_ONLINE in capitals opens the list of accounting
 * inconsistencies instead, or nothing when none were noted. The tests feed the first path through
 * Mostra and the second through Anota, which records the notes the list is built from. Window
 * handlers are registered before Translate is called, because the windows are modal and must be
 * answered while it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/routines/Routines.h"
#include "korvamod2/tests/ModuloFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/print/PrintPolicy.h"
#include "shell/forms/U_Erro.h"
#include "shell/forms/U_ProcessarContabilizacaoInconsistencia.h"

namespace {

// The fixture works as company 1, whose name is stored in mixed case; the accounting window is
// later expected to show it in capitals.
class ErroTeste : public ModuloTeste {
protected:
    void SetUp() override {
        ModuloTeste::SetUp();
        host.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "Frigorifico Modelo"}});
        Sincroniza();
        DataModule_Library->SetEmpresa(1);
    }
    // What the error window showed for a raised message ("" when it did not show).
    std::string Mostra(const std::string& mensagem) {
        std::string mostrada;
        // Translate does not return until the modal window closes, so the handler both reads the
        // memo and dismisses the window. If TF_Erro never opens, mostrada keeps its initial empty
        // string.
        robot.OnModal("TF_Erro", [&](ui::Form& e) {
            mostrada = robot.Get<ui::Memo>(e, "Memo1").Text();
            robot.Press(robot.Get(e, "Memo1"), ui::VK_RETURN);  // "Fechar"
        });
        F_Erro->Translate(nullptr, core::Exception(mensagem));
        return mostrada;
    }
    // Records one inconsistency through the module's own "Data_Base" connection rather than
    // through host, so the window opened later by the module finds it. The date is the database's
    // SYSDATE; species 'NFS' and document '123' are fixed, and the print test looks for both on
    // the report.
    void Anota(int empresa, const char* chave, const std::string& descricao = "Conta contábil não informada") {
        db::Query q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add(
            "BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ANOTA_INCONSISTENCIA(:E, SYSDATE, :C, 'NFS', '123', "
            ":D); END;");
        q.ParamByName("E")->SetAsInteger(empresa);
        q.ParamByName("C")->SetAsString(chave);
        q.ParamByName("D")->SetAsString(descricao);
        q.ExecSQL();
    }
};

// The cases cover what is stripped and what is kept. ORA-20005 loses its code and the ORA-06512
// stack line, a leading "Q_Romaneio: " disappears, and the quoted column of ORA-01400 comes out as
// KORVA_VEN.ROMANEIO.PLACA without quotes. Text with no Oracle code passes unchanged, and
// lower-case ctb_online does not take the accounting path.
TEST_F(ErroTeste, TheDatabaseTurnsTheRawTextIntoTheUsersMessage) {
    struct Caso {
        const char* bruta;
        const char* exibida;
    } casos[] = {
        {"ORA-20005: Pedido sem itens.\nORA-06512: at \"KORVA_VEN.PKG_NOTA_SAIDA\", line 10", "Pedido sem itens."},
        {"Q_Romaneio: ORA-00001: unique constraint (KORVA_VEN.PK_ROMANEIO) violated",
         "Registro já cadastrado: a chave informada já existe (KORVA_VEN.PK_ROMANEIO)."},
        {"ORA-01400: cannot insert NULL into (\"KORVA_VEN\".\"ROMANEIO\".\"PLACA\")",
         "Campo obrigatório não informado (KORVA_VEN.ROMANEIO.PLACA)."},
        {"ORA-02292: integrity constraint (KORVA_VEN.FK_ITEM_PEDIDO) violated - child record found",
         "O registro não pode ser excluído: existem registros que dependem dele (KORVA_VEN.FK_ITEM_PEDIDO)."},
        {"Access violation at address 0", "Access violation at address 0"},
        {"ctb_online: lower case is an ordinary error", "ctb_online: lower case is an ordinary error"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bruta);
        EXPECT_EQ(Mostra(c.bruta), c.exibida);
        // The raw text must survive translation word for word, because the copy command puts it
        // beside the translated one.
        EXPECT_EQ(F_Erro->sMensagemTecnica, c.bruta);
    }
}

TEST_F(ErroTeste, CopyingGivesBothTextsOfTheLastErrorShown) {
    // Two errors are shown so that the copied text proves the second replaced the first instead of
    // being added to it.
    Mostra("ORA-20001: Primeiro erro.");
    Mostra("ORA-20002: Segundo erro.");
    // Emptying the clipboard first means the text checked below can only have come from the menu
    // click.
    robot.SetAsText("");
    F_Erro->Copiarinformaestcnicas1->Click();
    EXPECT_EQ(robot.AsText(),
              "****** Mensagem Exibida ******\r\nSegundo erro.\r\n\r\n"
              "****** Mensagem Técnica ******\r\nORA-20002: Segundo erro.\r\n");
}

TEST_F(ErroTeste, WhenTheTranslationFailsTheRawTextIsShown) {
    Database1().Close();  // the translation query has no connection to run on
    Database1().Params().Clear();
    EXPECT_EQ(Mostra("ORA-20009: Sem conexão."), "ORA-20009: Sem conexão.");
}

TEST_F(ErroTeste, AnAccountingErrorListsWhatWasNotPostedAndLeavesTheTableEmpty) {
    // The second note belongs to company 2 although the session works as company 1. Two rows are
    // expected, so the list is not narrowed to the current company.
    Anota(1, "NF 10");
    Anota(2, "NF 11");
    // Starts at -1 so that a window that never opened cannot be mistaken for one that opened with
    // an empty list.
    int linhas = -1;
    std::string empresa;
    robot.OnModal("TF_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
        auto* q = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f).Q_Inconsistencia;
        linhas = q->RecordCount();
        empresa = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f).sEmpresaContabil;
        EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), "Conta contábil não informada");
        f.SetModalResult(ui::mrOk);
    });
    // A marker value: the accounting path must leave the technical text of the previous ordinary
    // error alone, so "anterior" has to be there afterwards.
    F_Erro->sMensagemTecnica = "anterior";
    F_Erro->Translate(nullptr, core::Exception("ORA-20100: CTB_ONLINE - lançamento não contabilizado"));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(empresa, "FRIGORIFICO MODELO");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "anterior");
    // The window has to be destroyed and its global pointer cleared by the time Translate returns.
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(host.Scalar("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), db::Value(0));
    // The notes are gone too: a second accounting error with nothing new shows nothing.
    F_Erro->Translate(nullptr, core::Exception("CTB_ONLINE"));
    // FormsShown accumulates over the whole test, so a size of 1 means the first call opened the
    // window and the second opened none.
    EXPECT_EQ(robot.FormsShown().size(), 1u);
}

TEST_F(ErroTeste, AnAccountingErrorWithNothingRecordedShowsNothingAtAll) {
    // No note was made beforehand, so the error is swallowed silently: neither the list nor the
    // ordinary error window nor a message box appears.
    F_Erro->Translate(nullptr, core::Exception("CTB_ONLINE"));
    EXPECT_TRUE(robot.FormsShown().empty());
    EXPECT_TRUE(robot.Messages().empty());
}

TEST_F(ErroTeste, ThePrintButtonSendsTheWholeListToThePrinterWithoutPreview) {
    // The report is expected to print "13/03/2024 a 13/03/2024" as its period, so the test pins
    // the date.
    robot.SetNow(core::EncodeDateTime(2024, 3, 13, 10, 0, 0));
    // The grid cuts the text at 250 characters; the report prints all of it.
    std::string longa = "Conta contábil não informada para o evento";
    while (longa.size() < 300) longa += " de venda";
    // The marker goes at the very end. The loop stops only at 300 bytes or more, so these words
    // lie beyond the 250 characters the grid displays and can be found only if the report prints
    // the full description.
    longa += " FIM-DO-TEXTO";
    Anota(1, "NF 10", longa);
    Anota(1, "NF 11");
    // Must stay alive until the checks below, since it collects the PDFs and records whether a
    // preview or a printer setup was asked for.
    print::ScopedHeadlessPrinting impressao;
    std::vector<std::string> textos;
    robot.OnModal("TF_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
        auto& janela = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        EXPECT_NE(dynamic_cast<TF_Single_Form5*>(&janela), nullptr);
        robot.Click(robot.Get(f, "B_Imprime"));
        // The page texts are copied out inside the handler, while the window and its report still
        // exist; the PDF in the sink is only checked for its header.
        for (const auto& pagina : janela.Relatorio->Prepare())
            for (const std::string& t : pagina.Texts()) textos.push_back(t);
        robot.Click(robot.Get(f, "B_Sair"));
    });
    F_Erro->Translate(nullptr, core::Exception("CTB_ONLINE"));

    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means the data begins
    // with "%PDF".
    EXPECT_EQ(impressao.Sink().Pdfs()[0].rfind("%PDF", 0), 0u);
    EXPECT_TRUE(impressao.Policy().PreviewedPdfs().empty());
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty());

    // Matches a whole text item, not a part of one: "NF 10" must have been printed as an item of
    // its own.
    auto tem = [&](const std::string& texto) { return std::find(textos.begin(), textos.end(), texto) != textos.end(); };
    for (const char* esperado : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORIFICO MODELO", "Período:",
                                 "13/03/2024 a 13/03/2024", "Chave", "Espécie", "Documento", "Descrição", "NF 10",
                                 "NF 11", "NFS", "123", "Korva - Sistemas Corporativos - RB", "Emissão:", "Pag.:"}) {
        SCOPED_TRACE(esperado);
        EXPECT_TRUE(tem(esperado));
    }
    std::string corrido;
    // The long description may be split over several printed items, so the items are joined before
    // the marker is searched for.
    for (const std::string& t : textos) corrido += t + " ";
    EXPECT_NE(corrido.find("FIM-DO-TEXTO"), std::string::npos);
}

}  // namespace
