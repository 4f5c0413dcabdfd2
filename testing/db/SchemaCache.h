#pragma once
// Where a test program keeps the schema's bytes for its other processes (a program runs
// whole in shards, or one process a case): a file in the temporary folder whose name
// holds everything the bytes are made from, so that a build of the program or a change of
// a schema file is never served bytes made before it.
#include <cstdint>
#include <string>
#include <vector>

#include "database/Schema.h"

namespace testing_db {

// The program file as the system has it: a build writes a new one.
struct ProgramFile {
    std::uint64_t device = 0, inode = 0, size = 0, seconds = 0, nanoseconds = 0;
};

// "korva_schema_<program>_": every build of the program at that path.
std::string SchemaCachePrefix(const std::string& program);
// The prefix and a key of the program file and of the schema files (names, order, text), ".db".
std::string SchemaCacheName(const std::string& program, const ProgramFile& file,
                            const std::vector<database::SchemaFile>& files);

}  // namespace testing_db
