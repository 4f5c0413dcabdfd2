// fake-trips: the loopback trip-monitoring provider of the scripted sessions. It answers on
// 127.0.0.1 over TLS until it is stopped (SIGTERM or SIGINT) and writes its base address on
// the first line of standard output, its certificate file on the second and the
// application id it expects on the third, so a script
// can point the integration settings at it. It accepts the user, password and application
// id of fake_trips::Opcoes; --registro FILE appends each request it received (method and
// path, then the body) when it stops; --sql FILE --api N writes the statements that make
// integration API N (Trafegus), N + 1 (Ravex) and N + 2 (Pathfind) and their resources
// point at it, with the credentials it accepts; each --rota ID:PLACA:METROS:PEDIDO=ORDEM,...
// is a route Ravex's planner made (an empty ORDEM: a null loading order); each
// --rota-pathfind ID:POI,... a route Pathfind planned with its points of interest.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>
#include <unistd.h>

#include "testing/fake_trips/FakeTrips.h"

namespace {

volatile std::sig_atomic_t g_parar = 0;

void Para(int) { g_parar = 1; }

std::vector<std::string> Parte(const std::string& s, char separador) {
    std::vector<std::string> r;
    size_t i = 0;
    for (size_t j; (j = s.find(separador, i)) != std::string::npos; i = j + 1) r.push_back(s.substr(i, j - i));
    r.push_back(s.substr(i));
    return r;
}

// ID:PLACA:METROS:PEDIDO=ORDEM,PEDIDO=ORDEM (false: not of that shape).
bool Rota(const std::string& texto, std::vector<fake_trips::RotaRavex>& rotas) {
    const auto campos = Parte(texto, ':');
    if (campos.size() != 4 || campos[0].empty() || campos[1].empty() || campos[2].empty()) return false;
    fake_trips::RotaRavex r{campos[0], campos[1], campos[2], {}};
    for (const auto& p : Parte(campos[3], ',')) {
        const auto par = Parte(p, '=');
        if (par.size() != 2 || par[0].empty()) return false;
        r.pedidos.emplace_back(par[0], par[1]);
    }
    rotas.push_back(std::move(r));
    return true;
}

// ID:POI,POI (false: not of that shape).
bool RotaPathfind(const std::string& texto, std::vector<fake_trips::RotaPathfind>& rotas) {
    const auto campos = Parte(texto, ':');
    if (campos.size() != 2 || campos[0].empty() || campos[1].empty()) return false;
    fake_trips::RotaPathfind r;
    r.id = campos[0];
    r.pois = Parte(campos[1], ',');
    rotas.push_back(std::move(r));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fake_trips::Opcoes opcoes;
    std::string registro, sql;
    int api = 0;
    std::vector<fake_trips::RotaRavex> rotas;
    std::vector<fake_trips::RotaPathfind> rotasPathfind;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc) {
            opcoes.pasta = argv[++i];
        } else if (a == "--registro" && i + 1 < argc) {
            registro = argv[++i];
        } else if (a == "--sql" && i + 1 < argc) {
            sql = argv[++i];
        } else if (a == "--api" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            api = std::atoi(argv[++i]);
        } else if (a == "--rota" && i + 1 < argc && Rota(argv[i + 1], rotas)) {
            ++i;
        } else if (a == "--rota-pathfind" && i + 1 < argc && RotaPathfind(argv[i + 1], rotasPathfind)) {
            ++i;
        } else {
            std::cerr << "uso: fake-trips [--pasta PASTA] [--registro ARQUIVO] [--sql ARQUIVO --api N] [--rota ROTA]... [--rota-pathfind ROTA]...\n"
                         "  --pasta PASTA       onde fica o certificado feito na partida (padrão: a pasta temporária)\n"
                         "  --registro ARQUIVO  onde ficam as requisições recebidas, ao parar\n"
                         "  --sql ARQUIVO --api N  os comandos que apontam a API N de integração e seus recursos para o serviço\n"
                         "  --rota ID:PLACA:METROS:PEDIDO=ORDEM,...  uma rota do roteirizador da Ravex\n"
                         "  --rota-pathfind ID:POI,...  uma rota da Pathfind com seus pontos de interesse\n";
            return 2;
        }
    }
    std::signal(SIGTERM, Para);
    std::signal(SIGINT, Para);
    try {
        fake_trips::FakeTrips trips(opcoes);
        for (auto& r : rotas) trips.AdicionaRotaRavex(std::move(r));
        for (auto& r : rotasPathfind) trips.AdicionaRotaPathfind(std::move(r));
        if (!sql.empty() && api > 0) {
            // The rows are written before the address is told, so a reader of the address finds them.
            std::ofstream f(sql);
            f << "INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (" << api
              << ", 'Trafegus', '" << trips.Endereco() << "', '" << opcoes.usuario << "', '" << opcoes.senha << "');\n";
            // Ravex and Pathfind as the next two APIs, with the logins they accept.
            f << "INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES ("
              << api + 1 << ", 'Ravex', '" << trips.EnderecoRavex() << "', '" << opcoes.usuarioRavex << "', '"
              << opcoes.senhaRavex << "');\n";
            f << "INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, DOMINIO, USUARIO, SENHA) VALUES ("
              << api + 2 << ", 'Pathfind', '" << trips.EnderecoPathfind() << "', '" << opcoes.operadorPathfind << "', '"
              << opcoes.usuarioPathfind << "', '" << opcoes.senhaPathfind << "');\n";
            const std::pair<int, std::vector<std::pair<std::string, std::string>>> apis[] = {
                {api, fake_trips::Recursos()}, {api + 1, fake_trips::RecursosRavex()}, {api + 2, fake_trips::RecursosPathfind()}};
            for (const auto& [n, recursos] : apis) {
                int id = n * 100;
                for (const auto& [nome, caminho] : recursos)
                    f << "INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                         "STORED_PROCEDURE) VALUES ("
                      << ++id << ", " << n << ", '" << nome << "', '" << caminho << "');\n";
            }
        }
        std::cout << trips.Endereco() << "\n" << trips.ArquivoCertificado() << "\n" << opcoes.aplicacao << std::endl;
        while (!g_parar) ::pause();
        if (!registro.empty()) {
            std::ofstream f(registro, std::ios::app);
            for (const auto& c : trips.Chamadas()) f << c.metodo << " " << c.caminho << "\n" << c.corpo << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
