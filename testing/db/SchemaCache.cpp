#include "testing/db/SchemaCache.h"

#include <cstdio>

namespace testing_db {

namespace {

// 64-bit FNV-1a: the same in every process of a build.
constexpr std::uint64_t kStart = 0xcbf29ce484222325ULL;

std::uint64_t Hash(std::uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
    return h;
}

// A text and its end, so that two texts never hash as their concatenation would.
std::uint64_t Hash(std::uint64_t h, const std::string& s) {
    const std::uint64_t size = s.size();
    return Hash(Hash(h, &size, sizeof size), s.data(), s.size());
}

std::string Hex(std::uint64_t v) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
    return out;
}

}  // namespace

std::string SchemaCachePrefix(const std::string& program) { return "korva_schema_" + Hex(Hash(kStart, program)) + "_"; }

std::string SchemaCacheName(const std::string& program, const ProgramFile& file,
                            const std::vector<database::SchemaFile>& files) {
    std::uint64_t key = kStart;
    for (std::uint64_t v : {file.device, file.inode, file.size, file.seconds, file.nanoseconds})
        key = Hash(key, &v, sizeof v);
    for (auto& f : files) key = Hash(Hash(key, f.name), f.text);
    return SchemaCachePrefix(program) + Hex(key) + ".db";
}

}  // namespace testing_db
