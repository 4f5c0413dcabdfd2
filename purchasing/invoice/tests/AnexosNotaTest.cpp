// The invoice form's attachments: which files the page lists (the invoice's own and those of
// its titles, by due dates or settlements), the editor storing a chosen file's bytes, the
// save's refusals, a description-only change keeping the file, and a stored name opened only
// as its last part in the run's private folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/AnexosNota.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

namespace fs = std::filesystem;

class AnexosNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    db::Query* q = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;
    fs::path pasta;

    AnexosNota() {
        Nota(1, {{"VALOR_TOTAL", 1000.0}});
        Nota(2);
        Nota(3, {{"SITUACAO", "F"}});
        l = Lista();
        q = l->Q_Nota_Entrada;
        d = l->Detalhe();
        pasta = fs::temp_directory_path() / ("korva-anexos-nota-" + std::to_string(::getpid()));
        fs::create_directories(pasta);
    }
    ~AnexosNota() override {
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        std::error_code ec;
        fs::remove_all(pasta, ec);
    }

    TAnexosNota& Pagina() { return *d->Anexos; }
    db::Query& Lista_() { return *Pagina().Q_NotaEntradaAnexos; }

    // The invoice shown as the list's "&Altera" shows it, its header not in edit.
    void Abre(int chave) {
        for (int i = 0; i < l->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<ui::CheckBox*>(l->Components(i)); c && c->Name().rfind("Ckb", 0) == 0)
                c->SetChecked(true);
        l->btnLocalizaClick(l->btnLocaliza);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave)));
        d->FormShow(d);
    }
    void Titulo(int seq, int nota, const std::string& numero) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", seq}, {"NUMERO_TITULO", numero}, {"CODIGO_EMPRESA", 1},
                          {"VALOR", 50.0}};
        if (nota) r.push_back({"SEQUENCIAL_NOTA_ENTRADA", nota});
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
        t.Insert("KORVA_FIN.TITULO_PAGAR_ANEXOS", {{"ID_TITULO_PAGAR_ANEXOS", seq + 900}, {"SEQUENCIAL_TITULO_PAGAR", seq},
                                                   {"DESCRICAO", "anexo " + numero}, {"NOME_ARQUIVO", numero + ".pdf"}});
    }
    void Acerto(int id, int nota, std::initializer_list<int> titulos) {
        t.Insert("KORVA_PEC.ACERTO", {{"ID_ACERTO", id}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_PEC.ACERTO_NOTA_FISCAL",
                 {{"ID_ACERTO_NOTA_FISCAL", id}, {"ID_ACERTO", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota}});
        int n = 0;
        for (int titulo : titulos)
            t.Insert("KORVA_PEC.ACERTO_FORMA_PAGAMENTO", {{"ID_ACERTO_FORMA_PAGAMENTO", id * 10 + ++n},
                                                          {"ID_ACERTO", id}, {"SEQUENCIAL_TITULO_PAGAR", titulo}});
    }
    void Proprio(int id, int nota, const std::string& nome, const std::string& bytes) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_ANEXOS", {{"ID_NOTA_ENTRADA_ANEXOS", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                   {"DESCRICAO", "propria " + std::to_string(id)},
                                                   {"NOME_ARQUIVO", nome}});
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = '" + bytes +
               "' WHERE ID_NOTA_ENTRADA_ANEXOS = " + std::to_string(id));
    }
    // "TIPO ORIGEM" of each row, in the list's order.
    std::vector<std::string> Linhas() {
        std::vector<std::string> r;
        for (Lista_().First(); !Lista_().Eof(); Lista_().Next())
            r.push_back(Lista_().FieldByName("TIPO")->AsString() + " " + Lista_().FieldByName("ORIGEM")->AsString());
        return r;
    }
    std::string Arquivo(const std::string& nome, const std::string& bytes) {
        const fs::path p = pasta / nome;
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f << bytes;
        return p.string();
    }
    static std::string Le(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    std::string Armazenado(int id) {
        auto v = t.Scalar("SELECT ARQUIVO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = " +
                          std::to_string(id));
        if (v.IsNull()) return "(nulo)";
        const db::Blob b = v.Bytes();
        return std::string(b.begin(), b.end());
    }
};

// Titles directly on the invoice count only while it has no due dates; due-date titles and a
// settlement's payment titles always; another invoice's and another settlement's never.
TEST_F(AnexosNota, ListsTheInvoicesFilesAndThoseOfItsTitles) {
    Proprio(1, 1, "nota.pdf", "n1");
    Proprio(2, 2, "outra.pdf", "n2");
    Titulo(101, 1, "101/1");  // on the invoice directly
    Titulo(102, 1, "102/1");  // on the invoice, but paying its settlement
    Titulo(103, 2, "103/1");  // another invoice's
    Titulo(104, 0, "104/1");  // paying the invoice's settlement only
    Titulo(105, 0, "105/1");  // paying another invoice's settlement
    Titulo(106, 2, "106/1");  // a due date of the invoice (pointing elsewhere)
    Titulo(107, 1, "107/1");  // on the invoice, but paying another invoice's settlement
    Acerto(1, 1, {102, 104});
    Acerto(2, 2, {105, 107});
    // Another invoice's due dates take nothing from this one.
    t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"SEQUENCIAL_TITULO_PAGAR", 103}});
    Abre(1);
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"N Nota Entrada", "T Título - 101/1", "T Título - 102/1",
                                                  "T Título - 104/1"}));
    t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"SEQUENCIAL_TITULO_PAGAR", 106}});
    Pagina().Abre();
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"N Nota Entrada", "T Título - 102/1", "T Título - 104/1",
                                                  "T Título - 106/1"}));
    // A title's row is neither changed nor deleted here; the invoice's own is.
    ASSERT_TRUE(Lista_().Locate("ORIGEM", db::Value("Título - 106/1")));
    EXPECT_FALSE(Pagina().B_ModificaAnexos->Enabled());
    EXPECT_FALSE(Pagina().B_ExcluiAnexos->Enabled());
    ASSERT_TRUE(Lista_().Locate("TIPO", db::Value("N")));
    EXPECT_TRUE(Pagina().B_ModificaAnexos->Enabled());
    EXPECT_TRUE(Pagina().B_ExcluiAnexos->Enabled());
}

// The editor refuses a row without a file, then one without a description; a chosen file's
// bytes are stored with the row; a later description-only change keeps them; another file
// replaces name and bytes; deleting removes the row.
TEST_F(AnexosNota, TheEditorStoresTheChosenFilesBytes) {
    Proprio(50, 2, "outra.pdf", "de outra nota");  // another invoice's: never touched here
    Abre(1);
    auto& e = *Pagina().F_Nota_Entrada_Detalhe_Anexos_Novo;
    const std::string primeiro = Arquivo("romaneio assinado.pdf", std::string("%PDF-1.4\0\x01\xff fim", 15));
    robot.OnModal("TF_Nota_Entrada_Detalhe_Anexos_Novo", [&](ui::Form&) {
        EXPECT_TRUE(e.arquivoAnexado.empty());
        robot.ExpectMessage(ui::mtError, "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
        robot.Click(*e.B_Grava);
        robot.ExpectOpenFile(primeiro);
        robot.Click(*e.B_Anexo);
        EXPECT_EQ(e.edtArquivo->Text(), "romaneio assinado.pdf");
        robot.ExpectMessage(ui::mtError,
                            "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
        robot.Click(*e.B_Grava);
        robot.Replace(*e.edtDescricao, "Romaneio assinado pelo motorista");
        robot.Click(*e.B_Grava);
    });
    Pagina().B_AdicionaAnexosClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    const int id = static_cast<int>(t.Scalar("SELECT MAX(ID_NOTA_ENTRADA_ANEXOS) FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1").Integer());
    EXPECT_EQ(Armazenado(id), Le(primeiro));
    EXPECT_EQ(t.Scalar("SELECT NOME_ARQUIVO || '|' || DESCRICAO || '|' || TO_CHAR(SEQUENCIAL_NOTA_ENTRADA) FROM "
                       "KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1").Text(),
              "romaneio assinado.pdf|Romaneio assinado pelo motorista|1");
    EXPECT_TRUE(e.arquivoAnexado.empty());
    ASSERT_EQ(Lista_().RecordCount(), 1);

    robot.OnModal("TF_Nota_Entrada_Detalhe_Anexos_Novo", [&](ui::Form&) {
        robot.Replace(*e.edtDescricao, "Romaneio conferido");
        robot.Click(*e.B_Grava);
    });
    Pagina().B_ModificaAnexosClick(nullptr);
    EXPECT_EQ(t.Scalar("SELECT DESCRICAO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1").Text(), "Romaneio conferido");
    EXPECT_EQ(Armazenado(id), Le(primeiro));

    const std::string segundo = Arquivo("nota digitalizada.png", "PNG bytes");
    robot.OnModal("TF_Nota_Entrada_Detalhe_Anexos_Novo", [&](ui::Form&) {
        robot.ExpectOpenFile(segundo);
        robot.Click(*e.B_Anexo);
        robot.Click(*e.B_Grava);
    });
    Pagina().B_ModificaAnexosClick(nullptr);
    EXPECT_EQ(t.Scalar("SELECT NOME_ARQUIVO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1").Text(), "nota digitalizada.png");
    EXPECT_EQ(Armazenado(id), "PNG bytes");

    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    Pagina().B_ExcluiAnexosClick(nullptr);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1").Integer(), 0);
    EXPECT_EQ(t.Scalar("SELECT NOME_ARQUIVO || '|' || DESCRICAO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE "
                       "ID_NOTA_ENTRADA_ANEXOS = 50").Text(),
              "outra.pdf|propria 50");
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = 50 AND "
                       "ARQUIVO IS NOT NULL").Integer(),
              1);
    EXPECT_EQ(Lista_().RecordCount(), 0);
    EXPECT_FALSE(Pagina().B_ModificaAnexos->Enabled());
}

// A stored name is reduced to its last part inside the run's folder; a second file of the same
// name replaces the first copy; a title's file opens too; the desktop gets the path alone.
TEST_F(AnexosNota, OpensACopyInThePrivateFolderOnly) {
    Proprio(1, 1, "../../x.pdf", "primeiro");
    Proprio(2, 1, "C:\\Users\\ana\\x.pdf", "segundo");
    Proprio(3, 1, "linha\nquebrada.txt", "terceiro");
    Titulo(101, 1, "101/1");
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = 'do titulo' WHERE ID_TITULO_PAGAR_ANEXOS = 1001");
    Abre(1);
    ui::GridColumn* arquivo = Pagina().grd_Anexos->ColumnByField("NOME_ARQUIVO");
    auto abre = [&](const char* campo, const char* valor) {
        EXPECT_TRUE(Lista_().Locate(campo, db::Value(valor)));
        Pagina().cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(nullptr, arquivo);
        EXPECT_FALSE(robot.ShellCalls().empty());
        return robot.ShellCalls().back();
    };
    const auto primeiro = abre("NOME_ARQUIVO", "../../x.pdf");
    EXPECT_EQ(primeiro.verb, "open");
    const fs::path copia = primeiro.target;
    EXPECT_EQ(copia.filename(), "x.pdf");
    EXPECT_EQ(copia.parent_path(), fs::path(compras::PastaAnexos()));
    EXPECT_EQ(Le(copia.string()), "primeiro");
    EXPECT_EQ(abre("NOME_ARQUIVO", "C:\\Users\\ana\\x.pdf").target, copia.string());
    EXPECT_EQ(Le(copia.string()), "segundo");
    EXPECT_EQ(fs::path(abre("NOME_ARQUIVO", "linha\nquebrada.txt").target).filename(), "linhaquebrada.txt");
    const auto titulo = abre("TIPO", "T");
    // The title's stored name "101/1.pdf" keeps only what follows its last separator.
    EXPECT_EQ(fs::path(titulo.target).filename(), "1.pdf");
    EXPECT_EQ(Le(titulo.target), "do titulo");
    // Nothing was written outside the run's folder.
    EXPECT_FALSE(fs::exists(fs::path(compras::PastaAnexos()).parent_path().parent_path() / "x.pdf"));
}

// A closed invoice's files still open, but none is added, changed or deleted.
TEST_F(AnexosNota, AClosedInvoiceOnlyOpensItsFiles) {
    Proprio(1, 3, "nota.pdf", "fechada");
    Abre(3);
    EXPECT_FALSE(Pagina().B_AdicionaAnexos->Enabled());
    EXPECT_FALSE(Pagina().B_ModificaAnexos->Enabled());
    EXPECT_FALSE(Pagina().B_ExcluiAnexos->Enabled());
    Pagina().B_AdicionaAnexosClick(nullptr);
    EXPECT_TRUE(robot.FormsShown().empty() ||
                robot.FormsShown().back().className != "TF_Nota_Entrada_Detalhe_Anexos_Novo");
    Pagina().cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(nullptr,
                                                              Pagina().grd_Anexos->ColumnByField("NOME_ARQUIVO"));
    ASSERT_FALSE(robot.ShellCalls().empty());
    EXPECT_EQ(Le(robot.ShellCalls().back().target), "fechada");
}

}  // namespace
