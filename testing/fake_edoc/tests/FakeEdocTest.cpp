// The fake as a program: the port on its first line, the request record file, and a
// stop on SIGTERM, as scripts/demo and the host's tests use it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/net/Http.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(FakeEdoc, ProgramAnswersRecordsAndStops) {
    const auto pasta = std::filesystem::temp_directory_path() / ("fake-edoc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    const auto saida = pasta / "porta";
    const auto registro = pasta / "registro";
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::freopen(saida.c_str(), "w", stdout);
        ::execl(KORVA_FAKE_EDOC_PROGRAM, "fake-edoc", "--delimitador", ",", "--registro", registro.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string porta;
    for (int i = 0; i < 500 && porta.find('\n') == std::string::npos; ++i) {
        ::usleep(10000);
        porta = Le(saida);
    }
    ASSERT_NE(porta.find('\n'), std::string::npos) << "no port";
    porta.pop_back();

    net::ClienteHttp c;
    c.DefineCabecalhos({"Cookie: ManagerAPIWeb=cnpj=1&grupo=g&usuario=u&senha=s;"});
    const std::string base = "http://127.0.0.1:" + porta;
    EXPECT_NE(c.Get(base + "/ManagerAPIWeb/nfe/status").corpo.find("MODOATUAL=Normal"), std::string::npos);
    c.DefineCabecalhos({});
    EXPECT_EQ(c.Get(base + "/ManagerAPIWeb/nfe/modo?GetConfig=1").corpo,
              "ERRO,EspdManAuthenticationException,Usuário, senha ou grupo inválidos.");

    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Le(registro),
              "GET /ManagerAPIWeb/nfe/status cookie=valido\n"
              "GET /ManagerAPIWeb/nfe/modo?GetConfig=1 cookie=invalido\n");
    std::filesystem::remove_all(pasta);
}

}  // namespace
