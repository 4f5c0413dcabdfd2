// "Dados XML" driven as the clerk drives it: the kind and source switches with the remembered
// folders, the refusals of each source, and each source reaching the import window of its
// layout (an NF-e by key from the loopback document manager, a CT-e file, a CT-e in a folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "purchasing/xmlimport/U_Dados_XML_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

namespace fs = std::filesystem;
using xmlimport_teste::Fixture;

// Clicks and types through the import dialog by way of a UI robot, against a seeded test database,
// a loopback document server and a temporary folder, and looks at which window or message comes
// out. SetUp writes the company's connection row before PreparaConexao and Show, so the dialog
// starts out pointed at the fake server. Expected messages and modal handlers are registered
// before the click that raises them, because the message or window runs inside that click. Unmet()
// at the end of a test proves that the queued messages really appeared.
class DadosXmlJanela : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    // The lambda is called on the spot to fill the options inside a member initializer. Group,
    // user and password must equal those SetUp writes into KORVA_NFE.PARAMETROS, or the fetch by
    // key would be turned away.
    fake_edoc::FakeEdoc servidor{[] {
        fake_edoc::Opcoes o;
        o.credenciais = fake_edoc::Credenciais{"03456789000188", "MATRIZ", "fiscal", "s3nh4"};
        return o;
    }()};
    uitest::Robot robot;
    // Process id and test name keep parallel runs and neighbouring tests out of each other's
    // folder. The test info is available here because gtest builds the fixture while its test is
    // current.
    fs::path pasta = fs::temp_directory_path() / ("dados_xml_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Held by pointer so that the window can be built after the database rows exist and destroyed
    // in TearDown before the folder goes.
    std::unique_ptr<TF_Dados_XML_Novo> f;

    void SetUp() override {
        Cadastros();
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"XML_HOST", servidor.Host()},
                                          {"XML_PORTA", servidor.Porta()}, {"XML_GRUPO", "MATRIZ"},
                                          {"XML_USUARIO", "fiscal"}, {"XML_SENHA", "s3nh4"}, {"EDOC_DELIMITADOR", "|"}});
        // Clears what an interrupted run with the same process id may have left. Just "entrada" is
        // created: "backup" stays absent so that a test can see the import make it.
        fs::remove_all(pasta);
        fs::create_directories(pasta / "entrada");
        f = std::make_unique<TF_Dados_XML_Novo>(nullptr);
        f->PreparaConexao(1);
        f->Show();
    }
    void TearDown() override {
        f.reset();
        fs::remove_all(pasta);
    }
    // Binary mode keeps the fixture's bytes as they are. The stream closes on return, so the file
    // is complete before the caller clicks.
    void Grava(const fs::path& p, const std::string& texto) {
        std::ofstream o(p, std::ios::binary);
        o << texto;
    }
    // Takes the key from the fixture through the real reader, so the tests need not repeat its
    // digits.
    static std::string Chave(const char* fixture, xmlimport::Especie e) {
        return xmlimport::LeDocumentoFornecedor(Fixture(fixture), e).chave;
    }
    void Cte() { robot.Select(*f->RGPTIPO, 1); }
};

// Walks the switches there and back. The folders are planted in the settings after Show, so
// finding them in the edits means they are read at the switch and not when the window opens.
TEST_F(DadosXmlJanela, SwitchesShowTheirControlsAndTheRememberedFolders) {
    EXPECT_EQ(f->lblComando->Caption(), "Chave de Acesso");
    EXPECT_FALSE(f->RGTipoImportacao->Enabled());
    EXPECT_FALSE(f->b_arquivo->Visible());
    robot.settings["Software\\Brivalto\\preferencias\\NotaEntradaImportacaoXML"] = {{"caminho", "/srv/xml"},
                                                                                     {"caminhoBackup", "/srv/bkp"}};
    Cte();
    EXPECT_EQ(f->lblComando->Caption(), "Arquivo XML");
    EXPECT_TRUE(f->b_arquivo->Visible());
    EXPECT_TRUE(f->RGTipoImportacao->Enabled());
    robot.Select(*f->RGTipoImportacao, 1);
    EXPECT_EQ(f->lblComando->Caption(), "Caminho");
    EXPECT_TRUE(f->edtCaminhoBackup->Visible());
    EXPECT_EQ(f->edt_ChaveAcesso->Text(), "/srv/xml");
    EXPECT_EQ(f->edtCaminhoBackup->Text(), "/srv/bkp");
    // Going back to the single file empties the edit, so a folder's path is not left standing as a
    // file name.
    robot.Select(*f->RGTipoImportacao, 0);
    EXPECT_FALSE(f->edtCaminhoBackup->Visible());
    EXPECT_EQ(f->edt_ChaveAcesso->Text(), "");

    // A typed name gets its extension on leaving the edit and is remembered.
    robot.Replace(*f->edt_ChaveAcesso, "/srv/xml/cte_4580");
    // The exit handler is called by hand, since nothing here moves the focus to another control.
    f->edt_ChaveAcessoExit(f->edt_ChaveAcesso);
    EXPECT_EQ(f->edt_ChaveAcesso->Text(), "/srv/xml/cte_4580.xml");
    // File and folder share the setting "caminho": the folder planted above is now replaced by the
    // file's full path.
    EXPECT_EQ(robot.settings["Software\\Brivalto\\preferencias\\NotaEntradaImportacaoXML"]["caminho"],
              "/srv/xml/cte_4580.xml");

    robot.Press('M', ui::ssCtrl | ui::ssShift);
    EXPECT_EQ(f->Caption(), "Dados XML - Modo Desenvolvedor Ativado");
    robot.Press('M', ui::ssCtrl | ui::ssShift);
    EXPECT_EQ(f->Caption(), "Dados XML");
}

// The refusals come in a fixed order. Each step supplies just what the last message asked for, so
// the next click gets as far as the following check.
TEST_F(DadosXmlJanela, EachSourceRefusesWhatIsMissing) {
    robot.ExpectMessage("É necessário informar uma chave de acesso! Por favor Verifique!");
    robot.Click(*f->B_Importa);
    Cte();
    robot.ExpectMessage("É necessário informar um arquivo XML CTe válido! Por favor Verifique!");
    robot.Click(*f->B_Importa);
    robot.Replace(*f->edt_ChaveAcesso, (pasta / "nao_existe").string());
    robot.ExpectMessage("Arquivo Inexistente !");
    robot.Click(*f->B_Importa);
    // The extension is added even though the import was refused.
    EXPECT_EQ(f->edt_ChaveAcesso->Text(), (pasta / "nao_existe.xml").string());

    robot.Select(*f->RGTipoImportacao, 1);
    robot.Replace(*f->edt_ChaveAcesso, (pasta / "entrada").string());
    robot.Replace(*f->edtCaminhoBackup, "");
    robot.ExpectMessage("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!");
    robot.Click(*f->B_Importa);
    // This folder does not exist yet and is accepted all the same: the next refusal is already
    // about the key.
    robot.Replace(*f->edtCaminhoBackup, (pasta / "backup").string());
    robot.ExpectMessage("É necessário informar a chave a ser localizada! Por favor Verifique!");
    robot.Click(*f->B_Importa);
    robot.Replace(*f->edtChaveAcesso, "123");
    robot.ExpectMessage("Informe uma chave válida! Por favor Verifique!");
    robot.Click(*f->B_Importa);
    // Forty-four digits get past the check on the key's form, so this message comes from the
    // search in the empty "entrada" folder.
    robot.Replace(*f->edtChaveAcesso, std::string(44, '1'));
    robot.ExpectMessage(xmlimport::kArquivoNaoEncontrado);
    robot.Click(*f->B_Importa);
    EXPECT_TRUE(robot.Unmet().empty());
}

// Both files carry the wanted key in their names, but a_ holds another CT-e. Getting b_ back shows
// that the key inside the document decides, not the name or the order.
TEST_F(DadosXmlJanela, CTeOfAFolderReachesItsWindowAndMovesOnlyOnceSaved) {
    const std::string chave = Chave("cte300_tres_componentes.xml", xmlimport::Especie::CTe);
    Grava(pasta / "entrada" / ("a_" + chave + ".xml"), Fixture("cte200_duas_nfe.xml"));
    Grava(pasta / "entrada" / ("b_" + chave + ".xml"), Fixture("cte300_tres_componentes.xml"));
    Cte();
    robot.Select(*f->RGTipoImportacao, 1);
    robot.Replace(*f->edt_ChaveAcesso, (pasta / "entrada").string());
    robot.Replace(*f->edtCaminhoBackup, (pasta / "backup").string());
    robot.Replace(*f->edtChaveAcesso, chave);
    // The checks in the handler run only if the window opens, so the count is what makes a window
    // that never came a failure.
    int abertas = 0;
    robot.OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& janela) {
        auto& w = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(janela);
        ++abertas;
        EXPECT_EQ(w.CodigoEmpresa, 1);
        EXPECT_EQ(w.UfEmpresa, "MS");
        EXPECT_EQ(w.nEspecie, "CTE");
        EXPECT_EQ(w.nChaveAcesso, chave);
        EXPECT_EQ(w.Documento().chave, chave);
        robot.Click(*w.B_Sair);
    });
    robot.Click(*f->B_Importa);
    EXPECT_EQ(abertas, 1);
    // Stops the test here when no file was picked, since the next line dereferences the result.
    ASSERT_TRUE(f->UltimoDaPasta());
    EXPECT_EQ(f->UltimoDaPasta()->nome, "b_" + chave + ".xml");
    // Closed without saving: the file stays where it was.
    EXPECT_TRUE(fs::exists(pasta / "entrada" / ("b_" + chave + ".xml")));
    EXPECT_TRUE(fs::is_directory(pasta / "backup"));
    // Stands in for the save: the move is a separate call, and closing the window did not trigger
    // it.
    f->moverXML();
    EXPECT_FALSE(fs::exists(pasta / "entrada" / ("b_" + chave + ".xml")));
    EXPECT_EQ(xmlimport::LeDocumentoFornecedor(Fixture("cte300_tres_componentes.xml"), xmlimport::Especie::CTe).chave,
              chave);
    EXPECT_TRUE(fs::exists(pasta / "backup" / ("b_" + chave + ".xml")));
}

// The name is typed without ".xml" and still finds the file. Layout 2.00 leads to the V2 window,
// while the 3.00 file above leads to V3.
TEST_F(DadosXmlJanela, CTeFileOfLayout200OpensTheOlderWindow) {
    Grava(pasta / "cte.xml", Fixture("cte200_duas_nfe.xml"));
    Cte();
    robot.Replace(*f->edt_ChaveAcesso, (pasta / "cte").string());
    int abertas = 0;
    robot.OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", [&](ui::Form& janela) {
        auto& w = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo&>(janela);
        ++abertas;
        EXPECT_EQ(w.nEspecie, "CTE");
        EXPECT_EQ(w.CodigoEmpresa, 1);
        robot.Click(*w.B_Sair);
    });
    robot.Click(*f->B_Importa);
    EXPECT_EQ(abertas, 1);
    f->moverXML();  // not a folder import: nothing moves
    EXPECT_TRUE(fs::exists(pasta / "cte.xml"));
}

TEST_F(DadosXmlJanela, NFeByKeyIsCheckedThenShown) {
    const std::string chave = Chave("nfe400_tres_itens.xml", xmlimport::Especie::NFe);
    servidor.DefineXmlFornecedor(chave, Fixture("nfe400_tres_itens.xml"));
    robot.Replace(*f->edt_ChaveAcesso, chave);
    int abertas = 0;
    robot.OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& janela) {
        auto& w = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(janela);
        ++abertas;
        EXPECT_EQ(w.nChaveAcesso, chave);
        EXPECT_EQ(w.nEspecie, "NFE");
        // Supplier 10 is found from the issuer in the XML, which is why deleting that row further
        // down brings the refusal.
        EXPECT_EQ(w.codigo_fornecedor, 10);
        robot.Click(*w.B_Sair);
    });
    robot.Click(*f->B_Importa);
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(f->CNPJDestinatario, xmlimport_teste::kCnpjEmpresa);

    // A key the manager does not hold, an unsupported layout, an issuer who is no supplier.
    robot.Replace(*f->edt_ChaveAcesso, std::string(44, '9'));
    robot.ExpectMessageContaining("Nota Fiscal não encontrada!");
    robot.Click(*f->B_Importa);
    // A bare root with a version is enough: the layout is judged before the missing contents
    // matter.
    servidor.DefineXmlFornecedor(std::string(44, '8'), "<nfeProc versao=\"1.10\"/>");
    robot.Replace(*f->edt_ChaveAcesso, std::string(44, '8'));
    robot.ExpectMessage(xmlimport::kVersaoNaoSuportada);
    robot.Click(*f->B_Importa);
    t.Exec("DELETE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10");
    robot.Replace(*f->edt_ChaveAcesso, chave);
    robot.ExpectMessage("Fornecedor não cadastrado");
    robot.Click(*f->B_Importa);
    // Already entered: refused with its number and date.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 9}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 12345},
                                        {"CHAVE_ACESSO_NFE", chave}});
    // The supplier is still deleted at this point, so this message also shows that a repeated key
    // is looked for before the supplier is.
    robot.ExpectMessageContaining(xmlimport::kChaveDuplicada);
    robot.Click(*f->B_Importa);
    EXPECT_TRUE(robot.Unmet().empty());
    // Still the one window from the first import: none of the four refusals opened another.
    EXPECT_EQ(abertas, 1);
}

TEST_F(DadosXmlJanela, DeveloperModeReadsTheTypedFile) {
    Grava(pasta / "nfe.xml", Fixture("nfe400_tres_itens.xml"));
    // The edit takes 44 characters: a name beside the workstation's folder.
    const fs::path antes = fs::current_path();
    fs::current_path(pasta);
    // The working folder belongs to the whole process. The guard puts it back when the test body
    // ends, even by an exception, and so before TearDown removes the folder it pointed to.
    struct Volta {
        fs::path p;
        ~Volta() { fs::current_path(p); }
    } volta{antes};
    robot.Press('M', ui::ssCtrl | ui::ssShift);
    robot.Replace(*f->edt_ChaveAcesso, "nfe");
    int abertas = 0;
    robot.OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& janela) {
        auto& w = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(janela);
        ++abertas;
        // The typed text is a file's name: the document's own key is the one checked.
        EXPECT_EQ(w.nChaveAcesso, "");
        EXPECT_EQ(w.Documento().chave.size(), 44u);
        robot.Click(*w.B_Sair);
    });
    robot.Click(*f->B_Importa);
    EXPECT_EQ(abertas, 1);
    // No request reached the server, so the document came from the disk.
    EXPECT_TRUE(servidor.Requisicoes().empty());
}

// Uses a window of its own, because ImportaXML prepares the connection and shows the dialog
// itself.
TEST_F(DadosXmlJanela, ShownByImportaXMLForTheCompany) {
    auto janela = std::make_unique<TF_Dados_XML_Novo>(nullptr);
    int mostrada = 0;
    robot.OnModal("TF_Dados_XML_Novo", [&](ui::Form& w) {
        ++mostrada;
        // Compares addresses: the dialog shown must be this very instance, not another one of the
        // same class.
        EXPECT_EQ(&w, janela.get());
        robot.Click(*janela->B_Sair);
    });
    janela->ImportaXML(nullptr, 1);
    EXPECT_EQ(mostrada, 1);
    EXPECT_EQ(janela->codEmpresa, 1);
    // Without the company's settings nothing is shown: the missing one is.
    robot.ExpectMessage("Atenção! Host não configurado!");
    // Company 2 has no row in KORVA_NFE.PARAMETROS. The modal handler is still registered, so a
    // window shown by mistake would raise the count to 2.
    janela->ImportaXML(nullptr, 2);
    EXPECT_EQ(mostrada, 1);
}

}  // namespace
