#include "testing/db/SchemaCache.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Whatever the bytes are made from changes the name they are kept under; nothing else does.
TEST(SchemaCache, EverythingTheBytesAreMadeFromIsInTheName) {
    const std::string program = "/build/orders/korva_orders_tests";
    const testing_db::ProgramFile file{2049, 131077, 48213344, 1766300000, 123456789};
    const std::vector<database::SchemaFile> files = {{"KORVA.sql", "CREATE TABLE KORVA.A (N NUMBER);"},
                                                     {"KORVA_VEN.sql", "CREATE TABLE KORVA_VEN.B (N NUMBER);"}};
    const std::string base = testing_db::SchemaCacheName(program, file, files);
    EXPECT_EQ(base.rfind(testing_db::SchemaCachePrefix(program), 0), 0u);
    EXPECT_EQ(base.substr(base.size() - 3), ".db");
    EXPECT_EQ(testing_db::SchemaCacheName(program, file, files), base);

    const struct {
        const char* change;
        std::function<void(std::string&, testing_db::ProgramFile&, std::vector<database::SchemaFile>&)> make;
    } cases[] = {
        {"the program rebuilt in place (time)", [](auto&, auto& f, auto&) { ++f.nanoseconds; }},
        {"the program's time, seconds", [](auto&, auto& f, auto&) { ++f.seconds; }},
        {"the program replaced (inode)", [](auto&, auto& f, auto&) { ++f.inode; }},
        {"the program's size", [](auto&, auto& f, auto&) { ++f.size; }},
        {"the program's device", [](auto&, auto& f, auto&) { ++f.device; }},
        {"another program", [](auto& p, auto&, auto&) { p += "2"; }},
        {"a schema file's text", [](auto&, auto&, auto& s) { s[1].text += "\n-- x"; }},
        {"a schema file's name", [](auto&, auto&, auto& s) { s[1].name = "KORVA_FIN.sql"; }},
        {"the files' order", [](auto&, auto&, auto& s) { std::swap(s[0], s[1]); }},
        {"a file more", [](auto&, auto&, auto& s) { s.push_back({"KORVA_PDV.sql", ""}); }},
        {"text moved between two files", [](auto&, auto&, auto& s) {
             s[0].text += s[1].text.substr(0, 6);
             s[1].text.erase(0, 6);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        std::string p = program;
        testing_db::ProgramFile f = file;
        std::vector<database::SchemaFile> s = files;
        c.make(p, f, s);
        EXPECT_NE(testing_db::SchemaCacheName(p, f, s), base);
    }
}

}  // namespace
