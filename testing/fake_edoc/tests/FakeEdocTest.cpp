// The fake as a program: the port on its first line, the request record file, a stop on
// SIGTERM, and the switches that answer given note numbers so, as scripts/demo, the
// scripted sessions and the host's tests use it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/net/Http.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/fake_edoc/NotaExemplo.h"

namespace {

std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The program started with `args`, its port read from its first line; 0 when it gave none.
struct Programa {
    pid_t pid = -1;
    std::string porta;
    std::filesystem::path pasta;
    explicit Programa(std::vector<std::string> args) {
        pasta = std::filesystem::temp_directory_path() / ("fake-edoc-p-" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta);
        const auto saida = pasta / "porta";
        std::filesystem::remove(saida);
        pid = ::fork();
        if (pid == 0) {
            std::freopen(saida.c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> argv{const_cast<char*>("fake-edoc")};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(KORVA_FAKE_EDOC_PROGRAM, argv.data());
            ::_exit(127);
        }
        for (int i = 0; i < 500 && porta.find('\n') == std::string::npos; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return;
            }
            ::usleep(10000);
            porta = Le(saida);
        }
        if (!porta.empty()) porta.pop_back();
    }
    ~Programa() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove_all(pasta);
    }
    int codigo = 0;  // the exit code of a program that ended by itself
};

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

// "--rejeita N:C", "--denega N" and "--duplicidade N" answer the first document of each
// number so; a code the fake does not know, or a denial's code given to a rejection, is
// refused at the start.
TEST(FakeEdoc, ProgramSwitchesAnswerGivenNumbers) {
    using namespace fake_edoc_testes;
    {
        Programa p({"--rejeita", "4471:564", "--duplicidade", "4472"});
        ASSERT_FALSE(p.porta.empty());
        net::ClienteHttp c;
        c.DefineCabecalhos({"Cookie: ManagerAPIWeb=cnpj=1&grupo=g&usuario=u&senha=s;"});
        const std::string base = "http://127.0.0.1:" + p.porta;
        std::string corpo = "arquivo=";
        for (unsigned char ch : "NumLote=9\r\nFormato=tx2\r\n" + kNota + Nota4472()) {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", ch);
            corpo += b;
        }
        EXPECT_EQ(c.Post(base + "/ManagerAPIWeb/nfe/envia", corpo).corpo, "9");
        const std::string consulta = c.Get(base + "/ManagerAPIWeb/nfe/consulta?Filtro=lote=9").corpo;
        EXPECT_NE(consulta.find("|" + kChave4471 + "|564|Rejeição: Total do Produto / Serviço difere do somatório dos itens|REJEITADA|"),
                  std::string::npos)
            << consulta;
        EXPECT_NE(consulta.find("|" + kChave4472 + "|204|Rejeição: Duplicidade de NF-e"), std::string::npos) << consulta;
    }
    for (const std::vector<std::string>& errados :
         {std::vector<std::string>{"--rejeita", "4471:100"}, {"--rejeita", "4471:301"}, {"--denega", "4471:564"},
          {"--rejeita", "4471"}, {"--duplicidade", "x"}}) {
        Programa p(errados);
        EXPECT_TRUE(p.porta.empty()) << errados[0] << " " << errados[1];
        EXPECT_EQ(p.codigo, 2) << errados[0] << " " << errados[1];
    }
}

// A request whose length is no number ends its own connection; the server answers the next.
TEST(FakeEdoc, ABrokenRequestLeavesTheServerServing) {
    fake_edoc::FakeEdoc fake;
    for (const char* pedido : {"POST /ManagerAPIWeb/nfe/envia HTTP/1.1\r\nContent-Length: abc\r\n\r\n",
                               "POST /ManagerAPIWeb/nfe/envia HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
                               "GET\r\n\r\n"}) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(std::uint16_t(fake.Porta()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_GT(::write(fd, pedido, std::strlen(pedido)), 0);
        char b[256];
        while (::read(fd, b, sizeof b) > 0) {
        }
        ::close(fd);
    }
    net::ClienteHttp c;
    c.DefineCabecalhos({"Cookie: ManagerAPIWeb=cnpj=1&grupo=g&usuario=u&senha=s;"});
    EXPECT_NE(c.Get("http://127.0.0.1:" + std::to_string(fake.Porta()) + "/ManagerAPIWeb/nfe/status").corpo.find("MODOATUAL"),
              std::string::npos);
}

// The DF-e synchronisation request: the distribution's code with the delimiter, an exception
// as it was scripted, refused without the cookie; a late answer still comes whole.
TEST(FakeEdoc, AnswersTheDfeRequestAndLateAnswers) {
    fake_edoc::Opcoes o;
    o.segundosDemora = 3;
    fake_edoc::FakeEdoc fake(o);
    const std::string url = "http://127.0.0.1:" + std::to_string(fake.Porta()) + "/ManagerAPIWeb/nfe/envia";
    net::ClienteHttp c;
    EXPECT_NE(c.Post(url, "arquivo=Documento%3Ddfe").corpo.find("EspdManAuthenticationException"), std::string::npos);
    c.DefineCabecalhos({"Cookie: ManagerAPIWeb=cnpj=1&grupo=g&usuario=u&senha=s;"});
    EXPECT_EQ(c.Post(url, "arquivo=Documento%3Ddfe").corpo, "137|Nenhum documento localizado");
    fake.DefineRespostaDfe("138");
    EXPECT_EQ(c.Post(url, "arquivo=Documento%3Ddfe").corpo, "138|Documento(s) localizado(s)");
    fake.DefineRespostaDfe("656");
    EXPECT_EQ(c.Post(url, "arquivo=Documento%3Ddfe").corpo, "656|Rejeicao: Consumo Indevido");
    fake.DefineRespostaDfe("EXCEPTION,EspdAPIWebAuthenticationException,Senha expirada");
    EXPECT_EQ(c.Post(url, "arquivo=Documento%3Ddfe").corpo, "EXCEPTION,EspdAPIWebAuthenticationException,Senha expirada");
    fake.DefineRespostaDfe("137");
    EXPECT_EQ(fake.Requisicoes().back().Campo("arquivo"), "Documento=dfe");
    // Late: whole for a patient client, a time-out for one that waits less.
    fake.Falhar("/ManagerAPIWeb/nfe/envia", fake_edoc::Falha::Demora, 2);
    c.Opcoes().tempoLimiteSegundos = 10;
    EXPECT_EQ(c.Post(url, "arquivo=Documento%3Ddfe").corpo, "137|Nenhum documento localizado");
    c.Opcoes().tempoLimiteSegundos = 1;
    EXPECT_THROW(c.Post(url, "arquivo=Documento%3Ddfe"), net::EHttp);
}

// "--xml-fornecedor PASTA" hands each file of the folder out by its document's key, to a
// request with the "--acesso-xml" user and password, the CNPJ and group in headers as in the
// query; a key that is not 44 digits, a wrong password and an unknown key are each refused.
TEST(FakeEdoc, ProgramHandsOutTheSupplierXmlOfAFolder) {
    const auto xml = std::filesystem::temp_directory_path() / ("fake-edoc-xml-" + std::to_string(::getpid()));
    std::filesystem::create_directories(xml);
    const std::string chave = "50240302345678000131550010000483011407182635";
    const std::string nota = "<nfeProc versao=\"2.00\"><NFe><infNFe Id=\"NFe" + chave + "\" versao=\"2.00\"/></NFe></nfeProc>";
    std::ofstream(xml / "nfe48301.xml") << nota;
    std::ofstream(xml / "leia-me.txt") << "Id=\"NFe" + std::string(44, '1') + "\"";
    Programa p({"--xml-fornecedor", xml.string(), "--acesso-xml", "fiscal:s3nh4"});
    ASSERT_FALSE(p.porta.empty());
    const std::string base = "http://127.0.0.1:" + p.porta + "/ManagerAPIWeb/nfe/xml?encode=true&grupo=KORVA&cnpj=1&ChaveNota=";
    auto pede = [&](const std::string& senha, const std::string& k) {
        net::ClienteHttp c;
        c.DefineCabecalhos({"grupo: KORVA", "cnpj: 1", "encode: true",
                            senha == "s3nh4" ? "Authorization: Basic ZmlzY2FsOnMzbmg0" : "Authorization: Basic ZmlzY2FsOng="});
        return c.Get(base + k);
    };
    EXPECT_EQ(pede("s3nh4", chave).corpo, nota);
    const net::RespostaHttp recusada = pede("x", chave);
    EXPECT_EQ(recusada.status, 401);
    EXPECT_EQ(recusada.corpo, "ERRO|EspdManAuthenticationException|Usuário, senha ou grupo inválidos.");
    EXPECT_EQ(pede("s3nh4", "123").corpo, "ERRO|EspdManParametroException|Chave de acesso inválida: 123");
    // Only ".xml" files are the folder's documents.
    EXPECT_EQ(pede("s3nh4", std::string(44, '1')).corpo,
              "ERRO|EspdManNFeHandleNotFoundException|Nota não encontrada: " + std::string(44, '1'));
    std::filesystem::remove_all(xml);
}

}  // namespace
