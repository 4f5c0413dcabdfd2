// korva-sql: Oracle SQL statements and blocks from standard input, run on a database
// file (or a new in-memory database, with the reference schema when asked) through
// the engine with every routine stand-in registered.
#include <filesystem>
#include <iostream>
#include <string>

#include "database/Schema.h"
#include "database/routines/Routines.h"
#include "database/tools/SqlShell.h"
#include "platform/db/Connect.h"

namespace {

int Usage(std::ostream& to, int code) {
    to << "uso: korva-sql [--db BANCO] [--schema] < script.sql\n"
          "Executa os comandos SQL (terminados por ';') e blocos PL/SQL (terminados por uma linha com '/')\n"
          "da entrada padrão. BANCO é um arquivo ou um banco PostgreSQL (\"postgresql://...\" ou\n"
          "\"pg:host=... dbname=...\"). Sem --db, usa um banco novo em memória; --schema carrega o esquema\n"
          "de referência nele ou num banco PostgreSQL vazio. Cada comando é gravado ao terminar.\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    bool schema = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(std::cout, 0);
        if (a == "--schema") {
            schema = true;
        } else if (a == "--db" && i + 1 < argc) {
            path = argv[++i];
        } else {
            std::cerr << "korva-sql: argumento inválido: " << a << " (veja korva-sql --help)\n";
            return 2;
        }
    }
    bool server = !path.empty() && db::EngineFor(path) == db::EngineKind::PostgreSQL;
    if (schema && !path.empty() && !server) {
        std::cerr << "korva-sql: --schema cria um banco novo em memória e não se usa com --db ARQUIVO\n";
        return 2;
    }
    // A mistyped name must not become a new, empty database.
    if (!path.empty() && !server && !std::filesystem::exists(path)) {
        std::cerr << "korva-sql: arquivo não encontrado: " << path << "\n";
        return 2;
    }
    try {
        database::RegisterRoutines();
        auto engine = db::OpenEngine(path.empty() ? std::string(":memory:") : path);
        if (schema && server && !engine->Empty()) {
            std::cerr << "korva-sql: --schema carrega o esquema só num banco vazio\n";
            return 2;
        }
        if (schema) database::LoadSchema(*engine);
        int failures = database::tools::RunScript(*engine, std::cin, std::cout, std::cerr);
        return failures ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "korva-sql: " << e.what() << "\n";
        return 1;
    }
}
