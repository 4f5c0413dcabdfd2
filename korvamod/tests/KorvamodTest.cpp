// The order-entry library: its start-up and entry point in this process, and the real
// libkorvamod.so loaded beside libkorvamod2.so the way the host loads them.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "korvamod/C_PesquisaGlobalXE.h"
#include "korvamod/Korvamod.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/U_DataModule_Library.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/forms/U_Erro.h"
#include "shell/module/Modulo.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

class Korvamod : public ::testing::Test {
protected:
    void SetUp() override {
        modulo::ReiniciaParaTestes();
        korvamod::Prepara();
        host.Database().SetDatabaseName("Hospedeiro");
        host.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        modulo::InicializaModulo();
        const db::Connection c = host.Database().HandOver();
        modulo::DBSync(nullptr, &c, nullptr);
    }
    void TearDown() override {
        modulo::ReiniciaParaTestes();
        ui::Application->OnException = nullptr;
    }
    testing_db::TestDatabase host;
    uitest::Robot robot;
};

TEST_F(Korvamod, StartUpAddsTheDatasetSearchAndLibExitFreesEverythingOnce) {
    ASSERT_NE(F_PesquisaGlobalXE, nullptr);
    EXPECT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_NE(F_Erro, nullptr);
    EXPECT_NE(DataModule_Library, nullptr);
    modulo::LibExit();
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(Erro([] { modulo::LibExit(); }), "");
    EXPECT_EQ(Erro([] { korvamod::Ex_F_DigitacaoPedido(nullptr, false); }),
              "korvamod: Ex_F_DigitacaoPedido chamado depois de LibExit.");
}

TEST_F(Korvamod, TheModalListOpensOnlyWhenTheServerClockAgrees) {
    const core::TDateTime local = core::EncodeDateTime(2024, 3, 15, 12, 0, 0);
    core::ScopedClock relogio(local);
    struct Caso {
        const char* nome;
        double diferenca;
        bool abre;
    } casos[] = {{"0.2 day ahead", 0.2, false}, {"0.2 day behind", -0.2, false}, {"same time", 0, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DataModule_Library->Database1->Session().SetClock([&] { return local + c.diferenca; });
        bool aberta = false;
        if (c.abre)
            robot.OnModal("TF_DigitacaoPedido", [&](ui::Form& f) {
                aberta = true;
                EXPECT_EQ(f.Caption(), "Digitação Pedido Venda");
                f.SetModalResult(ui::mrCancel);
            });
        else robot.ExpectMessage(ui::mtWarning, "Data/hora do servidor é muito diferente do computador local.");
        korvamod::Ex_F_DigitacaoPedido(nullptr, true);
        EXPECT_EQ(aberta, c.abre);
        EXPECT_EQ(F_DigitacaoPedido, nullptr);  // no window left behind
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
}

TEST_F(Korvamod, TheModelessListStaysOpen) {
    korvamod::Ex_F_DigitacaoPedido(nullptr, false);
    ASSERT_NE(F_DigitacaoPedido, nullptr);
    EXPECT_TRUE(F_DigitacaoPedido->Visible());
    EXPECT_EQ(F_DigitacaoPedido->origem, "CA");
    ui::FreeAndNil(F_DigitacaoPedido);
}

TEST_F(Korvamod, TheDatasetSearchNarrowsSortsAndAnswers) {
    host.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS"}});
    host.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "CURTUME TRES"}});
    const std::string sql = "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA";
    Variant r;
    // Two rows left: the first is current and the dialog stays; then one row answers.
    robot.OnModal("TF_PesquisaGlobalXE", [&](ui::Form&) {
        auto& d = *F_PesquisaGlobalXE;
        EXPECT_EQ(d.ComboBox1->Text(), "RAZAO_SOCIAL");
        EXPECT_EQ(d.ComboBox2->Text(), "Iniciado");
        robot.ClickTitle(*d.DBGrid1, d.DBGrid1->Columns(1));
        EXPECT_EQ(d.Query->FieldByName("RAZAO_SOCIAL")->AsString(), "CURTUME TRES");
        robot.Type(*d.Word_Search, "frigo");
        robot.Press(ui::VK_RETURN);
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.Query->RecordCount(), 2);
        EXPECT_EQ(d.Query->SQL().Text().find("FRIGO"), std::string::npos);  // bound, not written
        robot.Replace(*d.Word_Search, "frigorifico d");
        robot.Press(ui::VK_RETURN);
    });
    F_PesquisaGlobalXE->Open(sql, 1, r, "CODIGO_EMPRESA", pgWordSearch, 1, 2);
    EXPECT_EQ(r.AsInteger(), 2);
    robot.OnModal("TF_PesquisaGlobalXE", [&](ui::Form& f) { f.SetModalResult(ui::mrCancel); });
    F_PesquisaGlobalXE->Open(sql, 1, r, "", pgSingle, 1, 1);
    EXPECT_TRUE(r.IsNull());
    EXPECT_FALSE(F_PesquisaGlobalXE->Query->Active());
}

// ---- the shared libraries ------------------------------------------------------------

using DBSyncFn = void (*)(void*, const db::Connection*, void*);
using EntradaFn = void (*)(void*, bool);
using LibExitFn = void (*)();

struct Biblioteca {
    Biblioteca(const char* arquivo, const char* entrada) {
        handle = dlopen(arquivo, RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(dlerror());
        dbsync = reinterpret_cast<DBSyncFn>(dlsym(handle, "DBSync"));
        abre = reinterpret_cast<EntradaFn>(dlsym(handle, entrada));
        libexit = reinterpret_cast<LibExitFn>(dlsym(handle, "LibExit"));
    }
    ~Biblioteca() {
        if (handle) dlclose(handle);
    }
    void* handle = nullptr;
    DBSyncFn dbsync = nullptr;
    EntradaFn abre = nullptr;
    LibExitFn libexit = nullptr;
};

TEST(KorvamodSo, ExportsOnlyItsEntryPointsAndAnEmptyPrintTable) {
    Biblioteca m(KORVAMOD_SO, "Ex_F_DigitacaoPedido");
    EXPECT_NE(m.dbsync, nullptr);
    EXPECT_NE(m.abre, nullptr);
    EXPECT_NE(m.libexit, nullptr);
    EXPECT_NE(dlsym(m.handle, "executa_roteiro"), nullptr);
    EXPECT_NE(dlsym(m.handle, "executa_certificado"), nullptr);
    // The load certificates are exported by their names.
    for (const char* certificado :
         {"ex_impressao_certificado_sanitario_kelvara", "ex_impressao_certificado_sanitario_ordane",
          "ex_impressao_certificado_sanitario_tavessa", "ex_impressao_certificado_sanitario_belmira",
          "ex_impressao_certificado_sanitario_belmira_para", "ex_impressao_certificado_sanitario_halvero",
          "ex_impressao_certificado_sanitario_cormeta", "ex_impressao_certificado_sanitario_meroka"})
        EXPECT_NE(dlsym(m.handle, certificado), nullptr) << certificado;
    // A certificate name no layout has is not exported, nor the window.
    for (const char* escondido : {"executa_faturamento", "F_DigitacaoPedido", "F_PesquisaGlobalXE", "DataModule_Library",
                                  "_ZN8korvamod7PreparaEv", "ex_impressao_nota_saida_tobrina",
                                  "ex_impressao_certificado_sanitario_desconhecido", "F_CertificadoInspecao",
                                  "ex_teste_certificado_carga"})
        EXPECT_EQ(dlsym(m.handle, escondido), nullptr) << escondido;
}

TEST(KorvamodSo, BothLibrariesInOneProcessKeepTheirObjectsApart) {
    testing_db::TestDatabase host;
    host.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
    {
        Biblioteca pedidos(KORVAMOD_SO, "Ex_F_DigitacaoPedido");
        Biblioteca faturamento(KORVAMOD2_SO, "executa_faturamento");
        struct Fecha {
            testing_db::TestDatabase& host;
            ~Fecha() { host.Database().Close(); }
        } fecha{host};
        const db::Connection c = host.Database().HandOver();
        EXPECT_EQ(Erro([&] { pedidos.dbsync(nullptr, &c, nullptr); }), "");
        EXPECT_EQ(Erro([&] { faturamento.dbsync(nullptr, &c, nullptr); }), "");
        // The order-entry library finishes, twice; the invoicing one works on.
        EXPECT_EQ(Erro([&] { pedidos.libexit(); }), "");
        EXPECT_EQ(Erro([&] { pedidos.libexit(); }), "");
        EXPECT_EQ(Erro([&] { pedidos.abre(nullptr, false); }), "korvamod: Ex_F_DigitacaoPedido chamado depois de LibExit.");
        EXPECT_EQ(Erro([&] { faturamento.abre(nullptr, false); }), "");
        faturamento.libexit();
    }
    // Neither touched the main unit linked into this test program.
    EXPECT_EQ(modulo::EstadoAtual(), modulo::Estado::NaoCarregado);
}

TEST(KorvamodSo, BeforeDBSyncTheListIsAClearError) {
    Biblioteca m(KORVAMOD_SO, "Ex_F_DigitacaoPedido");
    EXPECT_EQ(Erro([&] { m.abre(nullptr, true); }), "korvamod: Ex_F_DigitacaoPedido chamado antes de DBSync.");
    EXPECT_EQ(Erro([&] { m.dbsync(nullptr, nullptr, nullptr); }),
              "korvamod: DBSync recebeu um handle de banco de dados nulo.");
    m.libexit();
}

}  // namespace
