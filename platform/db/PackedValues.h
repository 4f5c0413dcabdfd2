#pragma once
// Values packed one after another, the form a row travels in from the engine to the
// dataset and the form the dataset keeps it in: a kind byte, then for an integer its
// zigzag form seven bits a byte (low first), for a float its 8 bytes, for a text or bytes
// their length seven bits a byte and the bytes themselves; a null is the kind byte alone.
// One form for both sides, so a row read from the database is copied, never unpacked and
// packed again, on its way into a dataset.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace db::packed {

enum Kind : std::uint8_t { kNull, kInteger, kFloat, kText, kBlob };

inline std::uint64_t ZigZag(std::int64_t i) { return (std::uint64_t(i) << 1) ^ std::uint64_t(i >> 63); }
inline std::int64_t UnZigZag(std::uint64_t z) { return std::int64_t(z >> 1) ^ -std::int64_t(z & 1); }

// Writes n at out; returns where the next byte goes.
inline std::uint8_t* PutSize(std::uint8_t* out, std::uint64_t n) {
    for (; n >= 0x80; n >>= 7) *out++ = std::uint8_t(n | 0x80);
    *out++ = std::uint8_t(n);
    return out;
}

// The bytes PutSize writes for n.
inline size_t SizeBytes(std::uint64_t n) {
    size_t k = 1;
    for (; n >= 0x80; n >>= 7) ++k;
    return k;
}

inline std::uint64_t GetSize(const std::uint8_t*& p) {
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t b = *p++;
        n |= std::uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) return n;
    }
}

// Where the value after the one at p starts.
inline const std::uint8_t* Skip(const std::uint8_t* p) {
    switch (*p++) {
        case kInteger: GetSize(p); return p;
        case kFloat: return p + sizeof(double);
        case kText:
        case kBlob: {
            const std::uint64_t n = GetSize(p);
            return p + n;
        }
        default: return p;
    }
}

inline db::Value Read(const std::uint8_t* p) {
    switch (*p++) {
        case kInteger: return db::Value(UnZigZag(GetSize(p)));
        case kFloat: {
            double d;
            std::memcpy(&d, p, sizeof d);
            return db::Value(d);
        }
        case kText: {
            const std::uint64_t n = GetSize(p);
            return db::Value(std::string(reinterpret_cast<const char*>(p), n));
        }
        case kBlob: {
            const std::uint64_t n = GetSize(p);
            return db::Value(db::Blob(p, p + n));
        }
        default: return db::Value();
    }
}

// The value at p into v, a text into the string v held: decoding row after row into the
// same values allocates no string per row.
inline void ReadInto(const std::uint8_t* p, db::Value& v) {
    if (*p == kText) {
        ++p;
        const std::uint64_t n = GetSize(p);
        v.AssignText(reinterpret_cast<const char*>(p), n);
    } else {
        v = Read(p);
    }
}

// Appending to a row being packed.
inline void AppendNull(std::string& row) { row.push_back(char(kNull)); }

inline void AppendInteger(std::string& row, std::int64_t i) {
    std::uint8_t b[1 + 10];
    b[0] = kInteger;
    const std::uint8_t* end = PutSize(b + 1, ZigZag(i));
    row.append(reinterpret_cast<const char*>(b), size_t(end - b));
}

inline void AppendFloat(std::string& row, double d) {
    char b[1 + sizeof d];
    b[0] = char(kFloat);
    std::memcpy(b + 1, &d, sizeof d);
    row.append(b, sizeof b);
}

// A text (kText) or bytes (kBlob).
inline void AppendBytes(std::string& row, Kind kind, const void* data, size_t n) {
    std::uint8_t b[1 + 10];
    b[0] = kind;
    const std::uint8_t* end = PutSize(b + 1, n);
    row.append(reinterpret_cast<const char*>(b), size_t(end - b));
    if (n) row.append(static_cast<const char*>(data), n);
}

inline void Append(std::string& row, const db::Value& v) {
    if (v.IsInteger()) AppendInteger(row, v.Integer());
    else if (v.IsFloat()) AppendFloat(row, v.Float());
    else if (v.IsText()) AppendBytes(row, kText, v.Text().data(), v.Text().size());
    else if (v.IsBlob()) AppendBytes(row, kBlob, v.Bytes().data(), v.Bytes().size());
    else AppendNull(row);
}

}  // namespace db::packed
