/*
 * Loads the whole zip into memory, finds the end record, walks the central directory to the wanted
 * name and returns that member's bytes, copied if stored or inflated through zlib. Sizes and
 * offsets come from the central directory; the local header only tells where the data starts.
 */
#include "platform/print/tests/ZipRead.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace print::testing {

namespace {
// Little-endian: bytes 10 27 00 00 give 10000. The casts through unsigned char stop bytes above 7F
// from being sign-extended into the higher ones.
std::uint32_t U32(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
std::uint16_t U16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}
}  // namespace

std::optional<std::string> ReadZipMember(const std::string& zipPath, const std::string& member) {
    std::ifstream in(zipPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string zip = buffer.str();
    // Searched from the back because the end record sits at the tail of the file.
    std::size_t eocd = zip.rfind(std::string("PK\x05\x06", 4));
    if (eocd == std::string::npos) return std::nullopt;
    std::size_t entries = U16(zip, eocd + 10);
    std::size_t at = U32(zip, eocd + 16);
    for (std::size_t i = 0; i < entries && at + 46 <= zip.size(); ++i) {
        std::uint16_t method = U16(zip, at + 10);
        std::uint32_t compressed = U32(zip, at + 20), size = U32(zip, at + 24);
        std::uint16_t nameLen = U16(zip, at + 28), extraLen = U16(zip, at + 30), commentLen = U16(zip, at + 32);
        std::uint32_t local = U32(zip, at + 42);
        std::string name = zip.substr(at + 46, nameLen);
        // Advanced before the name test, so that continue already points at the next entry.
        at += 46 + nameLen + extraLen + commentLen;
        if (name != member) continue;
        // The local header has its own name and extra lengths, which can differ from the central
        // ones.
        std::size_t data = local + 30 + U16(zip, local + 26) + U16(zip, local + 28);
        if (method == 0) return zip.substr(data, size);
        std::string out(size, '\0');
        z_stream z{};
        // Negative window bits select raw deflate, as zip data has no zlib header.
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = reinterpret_cast<Bytef*>(zip.data() + data);
        z.avail_in = compressed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = size;
        int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

}  // namespace print::testing
