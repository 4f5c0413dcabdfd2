// sql-translate: one Oracle statement or block on standard input, the SQLite text
// it becomes on standard output (exit 0), or why it cannot (standard error, exit 1).
// Every routine stand-in is registered, so schema-qualified calls resolve as the
// engine of the system resolves them; the tables are those of the database file given
// (an empty in-memory database without one).
#include <iostream>
#include <iterator>
#include <string>

#include "database/routines/Routines.h"
#include "platform/db/sql/SqliteEngine.h"

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : ":memory:";
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::cerr << "usage: sql-translate [database-file] < statement.sql\n";
        return 2;
    }
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    try {
        database::RegisterRoutines();
        auto engine = db::OpenSqliteEngine(path);
        std::cout << engine->Translate(text) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
