#pragma once
// The embedded reference database: its Oracle-style DDL, one file per schema under
// database/schema/, run through the engine's translator in a fixed order.
//
// One place defines a table: its schema's file creates it once, with all its columns,
// keys and constraints, and keeps its indexes, sequences and views beside it. The loader
// holds the files to that: it refuses ALTER and DROP, a second CREATE of a name, an
// object created in another schema's file and an index away from its table's file.
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/Engine.h"

namespace database {

// A schema file that breaks the rules above, or a statement the engine refused; the
// text names the file, the object and the statement.
class ESchemaError : public core::Exception {
public:
    using core::Exception::Exception;
};

// One schema file: its name ("KORVA_VEN.sql", the stem is the schema) and its DDL.
struct SchemaFile {
    std::string name;
    std::string text;
};

// The version of the schema files of this source tree. It goes up with every change a
// database made by the earlier files would not have (a table, a column, a view).
inline constexpr int kSchemaVersion = 41;

// A database made by schema files of another version; the text names both versions.
class ESchemaVersion : public core::Exception {
public:
    using core::Exception::Exception;
};

// The folder of the schema files of this source tree.
std::string SchemaDir();
// The schema files in load order (KORVA first, the rest by name).
std::vector<std::string> SchemaFiles(const std::string& dir = SchemaDir());
// Splits a DDL file into statements (a ';' ending a line outside quotes and comments).
std::vector<std::string> SplitStatements(const std::string& text);
// Checks and runs every statement of every schema file of the folder, in load order.
void LoadSchema(db::Engine& engine, const std::string& dir = SchemaDir());
// The same over files given in load order. When the files make KORVA.VERSAO_ESQUEMA, the
// loader writes kSchemaVersion into it.
void LoadSchema(db::Engine& engine, const std::vector<SchemaFile>& files);

// The schema version a database carries: 0 for one made before databases carried it.
int SchemaVersionOf(db::Engine& engine);
// The same, -1 when the file has no version table at all (not one of ours). Read on an
// engine that only looks (db::EngineOptions::lookOnly), it tells a file before anything
// is written to it; other failures of the engine raise.
int StoredSchemaVersion(db::Engine& engine);
// Raises ESchemaVersion when the database's version is not kSchemaVersion.
void CheckSchemaVersion(db::Engine& engine);
void CheckSchemaVersion(int version);

}  // namespace database
