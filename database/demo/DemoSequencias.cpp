#include "database/demo/DemoSequencias.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "database/Schema.h"
#include "database/demo/DemoSql.h"
#include "platform/core/Exceptions.h"

namespace demo {

namespace {

std::string Le(const std::string& caminho) {
    std::ifstream in(caminho);
    if (!in) throw core::Exception("não foi possível ler " + caminho);
    std::stringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// The sequences a column's default draws: a server refuses to drop them, so they are drawn
// forward rather than made again.
std::set<std::string> SequenciasDePadrao() {
    std::set<std::string> padroes;
    const std::regex padrao(R"(DEFAULT\s+([A-Z0-9_]+\.[A-Z0-9_]+)\.NEXTVAL)");
    for (const std::string& arquivo : database::SchemaFiles()) {
        const std::string texto = Le(arquivo);
        for (std::sregex_iterator i(texto.begin(), texto.end(), padrao), fim; i != fim; ++i) padroes.insert((*i)[1]);
    }
    return padroes;
}

}  // namespace

std::string ConsultaSequenciasAtrasadas() {
    const std::string texto = Le(KORVA_INVARIANTES_SQL);
    const std::string marca = "-- @sequencia-atras-da-tabela\n";
    const size_t inicio = texto.find(marca);
    if (inicio == std::string::npos) throw core::Exception("invariante sequencia-atras-da-tabela não encontrado");
    const size_t fim = texto.find(";\n", inicio);
    std::string consulta;
    // Its own comment lines go; the statement is what follows them up to its ';'.
    std::istringstream linhas(texto.substr(inicio + marca.size(), fim - inicio - marca.size()));
    for (std::string linha; std::getline(linhas, linha);)
        if (linha.rfind("--", 0) != 0) consulta += linha + "\n";
    return consulta;
}

void SequenciasAlemDasLinhas(db::Engine& engine) {
    struct Atrasada {
        std::string sequencia;
        std::int64_t maior;
    };
    std::vector<Atrasada> atrasadas;
    db::Binds nenhum;
    db::ExecResult r = engine.Execute(ConsultaSequenciasAtrasadas(), nenhum);
    while (r.rows && r.rows->Next()) atrasadas.push_back({r.rows->Get(0).Text(), Chave64(r.rows->Get(2))});
    const std::set<std::string> padroes = SequenciasDePadrao();
    for (const Atrasada& a : atrasadas) {
        if (padroes.count(a.sequencia)) {
            const std::string proximo = "SELECT " + a.sequencia + ".NEXTVAL FROM DUAL";
            for (std::int64_t v = 0; v < a.maior;) v = Chave64(Escalar(engine, proximo));
            continue;
        }
        // Made again at the key after the largest: drawing to it would take a statement per number.
        Executa(engine, "DROP SEQUENCE " + a.sequencia);
        Executa(engine, "CREATE SEQUENCE " + a.sequencia + " START WITH " + std::to_string(a.maior + 1) +
                            " INCREMENT BY 1");
    }
}

}  // namespace demo
