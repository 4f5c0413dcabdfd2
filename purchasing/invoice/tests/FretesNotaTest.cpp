// The invoices a freight invoice carries: a new link's keys, the supplier and number resolved
// into the carried invoice (the choice when the number repeats, the key kept when it is
// cancelled, a number that is none), the question when the entry dates differ, and a link
// added and deleted through the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/FretesNota.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Frete_Novo.h"
#include "purchasing/invoice/tests/BaseNotaAberta.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/Dialogos.h"

namespace {

using compras_teste::Dia;

class FretesNota : public ::testing::Test, protected compras_teste::BaseNotaAberta {
protected:
    FretesNota() {
        // Freight invoice 1 (a paper bill of supplier 13), entered on 10/03; the goods it carries
        // come from supplier 10: 2 and 3 on 10/03, 4 on 08/03, and 5 and 6 both numbered 7000
        // (series 1 and 2); 7 is number 7000 of company 2.
        Nota(1, {{"CODIGO_FORNECEDOR", 13}});
        Nota(2);
        Nota(3);
        Nota(4, {{"DATA_ENTRADA", Dia(8, 3)}});
        Nota(5, {{"NOTA_ENTRADA", 7000}, {"DATA_EMISSAO", Dia(5, 3)}});
        Nota(6, {{"NOTA_ENTRADA", 7000}, {"SERIE", "2"}, {"DATA_EMISSAO", Dia(7, 3)}});
        Nota(7, {{"NOTA_ENTRADA", 7000}, {"CODIGO_EMPRESA", 2}});
    }
    TFretesNota& Pagina() { return *d->FretesNota; }
    TF_Nota_Entrada_Frete_Novo& Janela() { return *Pagina().Editor; }
    // A new link row in the editor with the supplier and number typed.
    void NovaLinha(int fornecedor, const std::string& numero) {
        TF_Nota_Entrada_Frete_Novo& e = Janela();
        e.MainTable = Pagina().Q_Frete_Nota;
        e.FormShow(&e);
        if (e.MainTable->State() == db::DataSetState::Browse) e.MainTable->Append();
        e.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(fornecedor);
        e.DBEdit1Exit(nullptr);
        e.DBEdit2->SetText(numero);
    }
    std::int64_t Carregada() { return Janela().MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(); }
};

constexpr const char* kRepetida =
    "Existe  mais de uma Nota de Entrada com o Número 7000 cadastrada para este Fornecedor\r"
    "Por favor clique em OK e selecione a Nota desejada";

// A new link takes its own key from the sequence and this invoice as the freight invoice; the
// supplier's name shows and the number's search opens once a supplier is typed.
TEST_F(FretesNota, ANewLinkTakesItsKeysAndTheSuppliersName) {
    Abre();
    db::Query& q = *Pagina().Q_Frete_Nota;
    q.Append();
    const std::int64_t primeira = q.FieldByName("SEQUENCIAL_FRETE_NOTA_ENTRADA")->AsInteger();
    EXPECT_GT(primeira, 0);
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_NOTA_FRETE")->AsInteger(), 1);
    q.Cancel();
    q.Append();
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_FRETE_NOTA_ENTRADA")->AsInteger(), primeira + 1);  // a cancelled row leaves a gap
    q.Cancel();
    NovaLinha(10, "");
    EXPECT_EQ(Janela().MainTable->FieldByName("RAZAO_SOCIAL")->AsString(), "FRIGOSUL FORNECEDORA LTDA");
    EXPECT_TRUE(Janela().b_Nota->Enabled());
    Janela().MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(99);  // no such supplier
    Janela().DBEdit1Exit(nullptr);
    EXPECT_TRUE(Janela().MainTable->FieldByName("RAZAO_SOCIAL")->IsNull());
    EXPECT_TRUE(Janela().b_Nota->Enabled());
    Janela().MainTable->Cancel();
}

// The number becomes the key: one invoice of the supplier and company is taken; several ask
// once and offer both, newest issue first; cancelling keeps the key found before; a number
// that is none is refused before anything is saved.
TEST_F(FretesNota, TheNumberIsResolvedIntoTheCarriedInvoice) {
    Abre();
    NovaLinha(10, "5002");
    Janela().ObtemSequencialNota();
    EXPECT_EQ(Carregada(), 2);
    std::vector<std::string> oferecidas;
    auto escolhe = [&](bool escolher) {
        robot.ExpectMessage(ui::mtWarning, kRepetida);
        robot.OnModal("TF_PesquisaGlobal2", [&, escolher](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal2&>(f).Query;
            oferecidas.clear();
            for (q.First(); !q.Eof(); q.Next())
                oferecidas.push_back(q.FieldByName("Série")->AsString() + " " + q.FieldByName("Sequencial")->AsString());
            if (escolher) {
                ASSERT_TRUE(q.Locate("Sequencial", db::Value(5)));
                robot.Click(robot.Get(f, "B_OK"));
            } else {
                robot.Click(robot.Get(f, "B_Cancela"));
            }
        });
        Janela().ObtemSequencialNota();
        EXPECT_EQ(robot.PendingExpectations(), 0);
    };
    Janela().DBEdit2->SetText("7000");
    escolhe(false);
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"2 6", "1 5"}));
    EXPECT_EQ(Carregada(), 2);  // cancelled: the key found before stays
    escolhe(true);
    EXPECT_EQ(Carregada(), 5);
    Janela().DBEdit2->SetText("12A");
    EXPECT_THROW(Janela().ObtemSequencialNota(), core::EConvertError);
    Janela().DBEdit2->SetText("9999");  // none: nothing changes
    Janela().ObtemSequencialNota();
    EXPECT_EQ(Carregada(), 5);
    Janela().MainTable->Cancel();
}

// Saving through the page: an invoice entered on the freight invoice's day is stored without a
// word; another day asks, and No keeps it out; a number of no invoice is refused; deleting
// asks and removes the link.
TEST_F(FretesNota, LinksAreStoredAskingWhenTheEntryDatesDiffer) {
    Abre();
    auto adiciona = [&](const std::string& numero) {
        robot.OnModal("TF_Nota_Entrada_Frete_Novo", [&, numero](ui::Form&) {
            TF_Nota_Entrada_Frete_Novo& e = Janela();
            e.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
            e.DBEdit1Exit(nullptr);
            e.DBEdit2->SetText(numero);
            robot.Click(*e.B_Grava);
            if (e.MainTable->State() != db::DataSetState::Browse) {
                robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
                robot.Click(*e.B_Sair);
            }
        });
        Pagina().B_Adiciona_NotaClick(nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0) << numero;
        robot.ForgetExpectations();
    };
    auto links = [&] {
        return Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = 1"));
    };
    adiciona("5003");
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(Numero(t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.FRETE_NOTA_ENTRADA")), 3);
    robot.ExpectMessage(ui::mtConfirmation,
                        "A nota entrada 5004 a qual irá fazer o rateio possui data entrada 08/03/2024 diferente da "
                        "nota do frete 10/03/2024, deseja prosseguir ?",
                        ui::mrNo);
    adiciona("5004");
    EXPECT_EQ(links(), 1);
    robot.ExpectMessage(ui::mtWarning, "Nota de Entrada não encontrada para este Fornecedor!");
    adiciona("9999");
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(Pagina().Q_Frete_Nota->RecordCount(), 1);
    EXPECT_EQ(Pagina().Q_Frete_Nota->FieldByName("NOTA_ENTRADA")->AsInteger(), 5003);  // read back joined
    // Another freight invoice's link stays when this one's goes.
    t.Insert("KORVA_MAT.FRETE_NOTA_ENTRADA",
             {{"SEQUENCIAL_FRETE_NOTA_ENTRADA", 900}, {"SEQUENCIAL_NOTA_FRETE", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 3}});
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    Pagina().B_Exclui_NotaClick(nullptr);
    EXPECT_EQ(links(), 0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.FRETE_NOTA_ENTRADA")), 1);
}

// The number's search lists the supplier's invoices of this company, newest issue first.
TEST_F(FretesNota, TheNumbersSearchListsTheSuppliersInvoicesOfTheCompany) {
    Nota(8, {{"CODIGO_FORNECEDOR", 12}, {"NOTA_ENTRADA", 8000}});  // another supplier's
    Abre();
    NovaLinha(10, "");
    Janela().Show();
    std::vector<std::string> oferecidas;
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
        auto& q = *static_cast<TF_PesquisaGlobal2&>(f).Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidas.push_back(q.FieldByName("Nota Entrada")->AsString());
        ASSERT_TRUE(q.Locate("Nota Entrada", db::Value(5004)));
        robot.Click(robot.Get(f, "B_OK"));
    });
    Janela().b_NotaClick(nullptr);
    std::sort(oferecidas.begin(), oferecidas.end());
    // 5001 is this freight invoice's own number, of supplier 13; 7 is company 2's.
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"5002", "5003", "5004", "7000", "7000"}));
    EXPECT_EQ(Janela().MainTable->FieldByName("NOTA_ENTRADA")->AsInteger(), 5004);
    Janela().MainTable->Cancel();
    Janela().Hide();
}

}  // namespace
