#pragma once
// A fresh database with the whole schema for each test: the schema is built once per
// test executable into a database in memory, whose bytes each test's database starts from.
// Rows are inserted with named columns; dates may be written as "dd/mm/yyyy[ hh:nn[:ss]]".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Database.h"

namespace testing_db {

using Row = std::vector<std::pair<std::string, db::Value>>;

// In memory by default; on disk where a test needs a second connection (the embedded
// engine gives an in-memory database to one connection only). The file is removed with
// the fixture.
enum class Storage { Memory, File };

class TestDatabase {
public:
    // A fresh copy of the template, registered under the alias "Data_Base".
    explicit TestDatabase(Storage storage = Storage::Memory);
    ~TestDatabase();

    db::Database& Database() { return *db_; }
    // Inserts one row (committed); columns left out take their defaults.
    void Insert(const std::string& table, const Row& row);
    void InsertRows(const std::string& table, const std::vector<Row>& rows);
    // Runs one statement on the connection.
    void Exec(const std::string& sql);
    // The first column of the first row, or null.
    db::Value Scalar(const std::string& sql);

private:
    std::unique_ptr<db::Database> db_;
    std::string file_;
    std::string server_;  // the copy's name on a server (KORVA_TEST_DB)
    void* connection_ = nullptr;  // in memory: the connection, given back for the next test
};

}  // namespace testing_db
