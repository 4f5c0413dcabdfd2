#pragma once
// The embedded reference database: its Oracle-style DDL, one file per schema under
// database/schema/, run through the engine's translator in a fixed order.
#include <string>
#include <vector>

#include "platform/db/Engine.h"

namespace database {

// The folder of the schema files of this source tree.
std::string SchemaDir();
// The schema files in load order (KORVA first, the rest by name).
std::vector<std::string> SchemaFiles(const std::string& dir = SchemaDir());
// Splits a DDL file into statements (a ';' ending a line outside quotes and comments).
std::vector<std::string> SplitStatements(const std::string& text);
// Runs every statement of every schema file; an error names the file and statement.
void LoadSchema(db::Engine& engine, const std::string& dir = SchemaDir());

}  // namespace database
