/*
 * Reads a case file line by line into records through a three-state machine: a header line opens a
 * record, bind and statement lines follow, and "----" switches to expected lines. A blank line or
 * the end of the file closes the record. The sorted file names feed the parameterized tests, which
 * parse each file and run its records in order.
 */
#pragma once
// The SQL case files' records (format in CaseFileTest.cpp), read by the engine's case
// test and by the PostgreSQL one, which runs the same records on the server.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/Engine.h"

namespace sqltest {

struct Record {
    // The whole header line, unsplit; callers compare it or its prefix.
    std::string kind;  // statement ok / error ORA-x / query / translate
    db::Binds binds;
    std::string sql;
    std::vector<std::string> expected;
    // 1-based line of the header, for failure traces.
    int line = 0;
};

inline std::vector<Record> Parse(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Record> out;
    std::string line;
    int n = 0;
    Record cur;
    enum { Idle, Sql, Expect } state = Idle;
    // Without a header there is nothing to store, so the last call after a trailing blank line
    // adds no empty record.
    auto flush = [&] {
        if (!cur.kind.empty()) out.push_back(cur);
        cur = Record{};
        state = Idle;
    };
    while (std::getline(in, line)) {
        ++n;
        if (state == Idle) {
            // "#" starts a comment only between records; inside one it is statement or expected
            // text.
            if (line.empty() || line[0] == '#') continue;
            cur.kind = line;
            cur.line = n;
            state = Sql;
            continue;
        }
        if (line.empty()) {
            flush();
            continue;
        }
        if (state == Sql && line == "----") {
            state = Expect;
            continue;
        }
        // A line with a space stays SQL, so ":A = 1" is statement text and a bind's value cannot
        // contain a space.
        if (state == Sql && line[0] == ':' && line.find('=') != std::string::npos &&
            line.find(' ') == std::string::npos) {
            // ":QTD#=1.5" has eq 5, giving name "QTD#" and value "1.5"; the suffix then makes it
            // Float 1.5 named "QTD".
            auto eq = line.find('=');
            std::string name = line.substr(1, eq - 1);
            std::string value = line.substr(eq + 1);
            db::FieldType type = db::FieldType::String;
            db::Value v(value);
            if (name.back() == '#') type = db::FieldType::Float, name.pop_back(), v = db::Value(std::stod(value));
            else if (name.back() == '@') type = db::FieldType::DateTime, name.pop_back();
            else if (name.back() == '%') type = db::FieldType::Integer, name.pop_back();
            else if (value == "NULL") v = db::Value();
            cur.binds.push_back(db::Bind{name, type, db::ParamDir::In, v});
            continue;
        }
        if (state == Sql) cur.sql += (cur.sql.empty() ? "" : "\n") + line;
        else cur.expected.push_back(line);
    }
    flush();
    return out;
}

// The case files in name order.
inline std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (auto& f : std::filesystem::directory_iterator(KORVA_SQL_CASES_DIR))
        if (f.path().extension() == ".case") names.push_back(f.path().filename().string());
    // Directory iteration order is unspecified; sorting keeps the test order stable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace sqltest
