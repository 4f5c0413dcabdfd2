// The real shared library, loaded the way the host loads it: twice, under two file
// names, into a process that also links the module's code statically.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "korvamod2/Korvamod2.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using DBSyncFn = void (*)(void*, const db::Connection*, void*);
using ExecutaFn = void (*)(void*, bool);
using LibExitFn = void (*)();

struct Biblioteca {
    explicit Biblioteca(const std::string& arquivo) {
        handle = dlopen(arquivo.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(dlerror());
        dbsync = reinterpret_cast<DBSyncFn>(dlsym(handle, "DBSync"));
        executa = reinterpret_cast<ExecutaFn>(dlsym(handle, "executa_faturamento"));
        libexit = reinterpret_cast<LibExitFn>(dlsym(handle, "LibExit"));
    }
    ~Biblioteca() {
        if (handle) dlclose(handle);
    }
    void* handle = nullptr;
    DBSyncFn dbsync = nullptr;
    ExecutaFn executa = nullptr;
    LibExitFn libexit = nullptr;
};

std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

class ModuloSo : public ::testing::Test {
protected:
    void SetUp() override {
        copia = ::testing::TempDir() + "libkorvamod2_copia_" + std::to_string(getpid()) + ".so";
        std::filesystem::copy_file(KORVAMOD2_SO, copia, std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override { std::filesystem::remove(copia); }
    void EntregaSessao(const char* idioma) {
        host.Exec("DELETE FROM KORVA.KORVA_SESSION");
        host.InsertRows("KORVA.KORVA_SESSION", {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", idioma}, {"N_VALUE", 1}}});
    }
    std::string copia;
    testing_db::TestDatabase host;
};

TEST_F(ModuloSo, ExportsOnlyItsEntryPoints) {
    Biblioteca a(KORVAMOD2_SO);
    EXPECT_NE(a.dbsync, nullptr);
    EXPECT_NE(a.executa, nullptr);
    EXPECT_NE(a.libexit, nullptr);
    for (const char* escondido :
         {"InicializaModulo", "_ZN9korvamod216InicializaModuloEv", "F_Erro", "DataModule_Library",
          "_ZN2ui11ApplicationE", "_ZN8database16RegisterRoutinesERN2db15RoutineRegistryE"})
        EXPECT_EQ(dlsym(a.handle, escondido), nullptr) << escondido;
}

TEST_F(ModuloSo, TwoLoadedCopiesKeepTheirModuleWideObjectsApart) {
    {
        Biblioteca a(KORVAMOD2_SO);
        Biblioteca b(copia);
        // The libraries' engines leave their SQL functions on the host's handle, so the
        // host closes its connection before it unloads them.
        struct Fecha {
            testing_db::TestDatabase& host;
            ~Fecha() { host.Database().Close(); }
        } fecha{host};
        ASSERT_NE(a.dbsync, b.dbsync);

        EntregaSessao("2");
        EXPECT_EQ(Erro([&] {
                      const db::Connection c = host.Database().HandOver();
                      a.dbsync(nullptr, &c, nullptr);
                  }),
                  "");
        EXPECT_EQ(host.Scalar("SELECT COUNT(*) FROM KORVA.KORVA_SESSION"), db::Value(0));
        EntregaSessao("3");
        EXPECT_EQ(Erro([&] {
                      const db::Connection c = host.Database().HandOver();
                      b.dbsync(nullptr, &c, nullptr);
                  }),
                  "");

        // A finished library refuses; the other one works on, on its own objects.
        a.libexit();
        EXPECT_EQ(Erro([&] { a.executa(nullptr, false); }),
                  "korvamod2: executa_faturamento chamado depois de LibExit.");
        EXPECT_EQ(Erro([&] { b.executa(nullptr, false); }), "");
        b.libexit();

        EXPECT_EQ(Erro([&] { b.dbsync(nullptr, nullptr, nullptr); }), "korvamod2: DBSync chamado depois de LibExit.");
    }
    // Neither touched the module linked into this test program.
    EXPECT_EQ(modulo::EstadoAtual(), modulo::Estado::NaoCarregado);
    // Unloaded for good: a host that loads the module again gets a fresh one, not the
    // finished copy.
    void* resto = dlopen(KORVAMOD2_SO, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(resto, nullptr) << KORVAMOD2_SO << " ficou carregada depois de dlclose";
    if (resto) dlclose(resto);
}

TEST_F(ModuloSo, ANullHandleIsAClearErrorToTheHost) {
    host.Database().Close();
    Biblioteca a(KORVAMOD2_SO);
    EXPECT_EQ(Erro([&] { a.dbsync(nullptr, nullptr, nullptr); }),
              "korvamod2: DBSync recebeu um handle de banco de dados nulo.");
    EXPECT_EQ(Erro([&] { a.executa(nullptr, true); }), "korvamod2: executa_faturamento chamado antes de DBSync.");
    a.libexit();
}

}  // namespace
