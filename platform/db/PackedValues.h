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
#include <utility>
#include <vector>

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

// ---- blocks of rows ----

// A block of the usual size from the pool the process keeps, and back to it. The pool
// holds what readers gave back, up to a bound, so that reading a long list again writes
// into pages already mapped instead of faulting in fresh ones (the allocator hands a freed
// heap top back to the system). Thread-safe; defined with the engine (sql/RowBlocks.cpp).
inline constexpr size_t kBlockSize = 64 * 1024;
std::uint8_t* TakeBlock();
void GiveBackBlock(std::uint8_t* block);

// Rows packed one after another into blocks, each row whole in one block. What a reader
// keeps the rows in: the engine writes them here as it steps a statement, and a dataset
// takes the blocks over and keeps its rows where they are (ResultSet::TakeBlocks).
class Blocks {
public:
    struct Chunk {
        std::uint8_t* data;
        size_t size;  // what was allocated
        size_t used;  // bytes of whole rows, up to the row being written
    };

    Blocks() = default;
    Blocks(Blocks&& o) noexcept { *this = std::move(o); }
    Blocks& operator=(Blocks&& o) noexcept {
        if (this != &o) {
            Clear();
            chunks_ = std::move(o.chunks_);
            row_ = std::exchange(o.row_, nullptr);
            end_ = std::exchange(o.end_, nullptr);
            limit_ = std::exchange(o.limit_, nullptr);
            o.chunks_.clear();
        }
        return *this;
    }
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks() { Clear(); }

    // Where the next n bytes of the row being written go. When the last block has no room
    // for them, the row's bytes so far move to a new block first.
    std::uint8_t* Room(size_t n) { return size_t(limit_ - end_) >= n ? end_ : Grow(n); }
    // The row being written now ends at `end` (Room's pointer plus what was written).
    void Wrote(std::uint8_t* end) { end_ = end; }
    // The row written since the last one ended.
    std::string_view EndRow() {
        std::string_view row(reinterpret_cast<const char*>(row_), size_t(end_ - row_));
        row_ = end_;
        return row;
    }
    // Copies `row` as one whole row.
    std::string_view AddRow(std::string_view row) {
        std::uint8_t* out = Room(row.size());
        if (!row.empty()) std::memcpy(out, row.data(), row.size());
        Wrote(out + row.size());
        return EndRow();
    }

    // Takes `o`'s blocks after these (no row of either being written); the rows written
    // next go after o's.
    void Adopt(Blocks&& o) {
        if (o.chunks_.empty()) return;
        if (chunks_.empty()) {
            *this = std::move(o);
            return;
        }
        chunks_.back().used = size_t(row_ - chunks_.back().data);
        chunks_.insert(chunks_.end(), o.chunks_.begin(), o.chunks_.end());
        row_ = std::exchange(o.row_, nullptr);
        end_ = std::exchange(o.end_, nullptr);
        limit_ = std::exchange(o.limit_, nullptr);
        o.chunks_.clear();
    }

    size_t Count() const { return chunks_.size(); }
    // Where the last block starts (null before the first row).
    const std::uint8_t* Last() const { return chunks_.empty() ? nullptr : chunks_.back().data; }
    // The blocks, the last one's use brought up to date.
    const std::vector<Chunk>& Chunks() {
        if (!chunks_.empty()) chunks_.back().used = size_t(row_ - chunks_.back().data);
        return chunks_;
    }
    // Gives back block i before the others (its rows are no longer read); the rest stay.
    void Release(size_t i) {
        Chunk& c = chunks_[i];
        if (!c.data || i + 1 == chunks_.size()) return;
        Free(c);
        c.data = nullptr;
    }
    // Gives every block back.
    void Clear() {
        for (Chunk& c : chunks_)
            if (c.data) Free(c);
        chunks_.clear();
        row_ = end_ = limit_ = nullptr;
    }

private:
    static void Free(const Chunk& c) {
        if (c.size == kBlockSize) GiveBackBlock(c.data);
        else delete[] c.data;
    }
    std::uint8_t* Grow(size_t n) {
        const size_t begun = size_t(end_ - row_);
        const size_t size = begun + n <= kBlockSize ? kBlockSize : begun + n;
        std::uint8_t* data = size == kBlockSize ? TakeBlock() : new std::uint8_t[size];
        if (begun) std::memcpy(data, row_, begun);
        if (!chunks_.empty()) chunks_.back().used = size_t(row_ - chunks_.back().data);
        chunks_.push_back({data, size, 0});
        row_ = data;
        end_ = data + begun;
        limit_ = data + size;
        return end_;
    }

    std::vector<Chunk> chunks_;
    std::uint8_t* row_ = nullptr;    // where the row being written starts
    std::uint8_t* end_ = nullptr;    // where its next byte goes
    std::uint8_t* limit_ = nullptr;  // the end of the last block
};

// Appending to a row being written into blocks, as the string forms above do.
inline void AppendNull(Blocks& rows) {
    std::uint8_t* out = rows.Room(1);
    *out++ = kNull;
    rows.Wrote(out);
}

inline void AppendInteger(Blocks& rows, std::int64_t i) {
    std::uint8_t* out = rows.Room(1 + 10);
    *out++ = kInteger;
    rows.Wrote(PutSize(out, ZigZag(i)));
}

inline void AppendFloat(Blocks& rows, double d) {
    std::uint8_t* out = rows.Room(1 + sizeof d);
    *out++ = kFloat;
    std::memcpy(out, &d, sizeof d);
    rows.Wrote(out + sizeof d);
}

inline void AppendBytes(Blocks& rows, Kind kind, const void* data, size_t n) {
    std::uint8_t* out = rows.Room(1 + 10 + n);
    *out++ = kind;
    out = PutSize(out, n);
    if (n) std::memcpy(out, data, n);
    rows.Wrote(out + n);
}

inline void Append(Blocks& rows, const db::Value& v) {
    if (v.IsInteger()) AppendInteger(rows, v.Integer());
    else if (v.IsFloat()) AppendFloat(rows, v.Float());
    else if (v.IsText()) AppendBytes(rows, kText, v.Text().data(), v.Text().size());
    else if (v.IsBlob()) AppendBytes(rows, kBlob, v.Bytes().data(), v.Bytes().size());
    else AppendNull(rows);
}

}  // namespace db::packed
