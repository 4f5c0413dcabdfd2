// sql-translate: one Oracle statement or block on standard input, the SQLite text
// it becomes on standard output (exit 0), or why it cannot (standard error, exit 1).
// Every routine stand-in is registered, so schema-qualified calls resolve as the
// engine of the system resolves them; the tables are those of the database file given
// (an empty in-memory database without one).
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

#include "database/routines/Routines.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

int Usage(std::ostream& to, int code) {
    to << "uso: sql-translate [ARQUIVO] < comando.sql\n"
          "Mostra o texto SQLite em que o comando Oracle (ou bloco PL/SQL) da entrada padrão se\n"
          "transforma, ou por que não pode (saída 1). As tabelas são as do banco ARQUIVO, que\n"
          "precisa existir; sem ele, um banco vazio em memória.\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(std::cout, 0);
        // An option is never taken for a file name, which would become a new database.
        if ((a.size() > 1 && a[0] == '-') || !path.empty()) {
            std::cerr << "sql-translate: argumento inválido: " << a << " (veja sql-translate --help)\n";
            return 2;
        }
        path = a;
    }
    // A mistyped name must not become a new, empty database.
    if (!path.empty() && !std::filesystem::is_regular_file(path)) {
        std::cerr << "sql-translate: arquivo não encontrado: " << path << "\n";
        return 2;
    }
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    try {
        database::RegisterRoutines();
        auto engine = db::OpenSqliteEngine(path.empty() ? std::string(":memory:") : path);
        std::cout << engine->Translate(text) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sql-translate: " << e.what() << "\n";
        return 1;
    }
}
