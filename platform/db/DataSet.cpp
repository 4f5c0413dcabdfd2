/*
 * Holds the rows of a query in memory in packed form and offers a cursor, editing, filtering,
 * calculated fields and cached updates over them. Records stay at their place in store_, rows_
 * lists those still in play, and view_ lists those the filter shows, each knowing its place there
 * through viewPos. FieldValue chooses where a field is read from: a temporary override, the edit
 * buffer or the current row. Navigation first settles an open edit through CheckBrowseMode, and
 * Notify carries changes to the attached data sources. RecordReader lends the fields to another
 * row for a while, during which moves and changes are refused.
 */
#include "platform/db/DataSet.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Filter.h"

namespace db {

namespace {

// Cuts a text to n characters (UTF-8), as a string field of that size keeps it.
void CutToSize(std::string& s, int n) {
    // A size of zero or less means no limit. A text never has more characters than bytes, so one
    // whose byte count fits needs no walk.
    if (n <= 0 || static_cast<int>(s.size()) <= n) return;
    size_t i = 0;
    int chars = 0;
    while (i < s.size()) {
        if (chars == n) {
            s.resize(i);
            return;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the character. With n = 2, "ação" is stepped from byte
        // 0 to 1 and then to 3, where the cut leaves "aç" with no half character at its end.
        i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        ++chars;
    }
}

// FieldValue and RowValues::Get return references, so a null answer needs an object that outlives
// the call.
const db::Value kNull;

// Packing or copying a row takes a new serial, and RowValues remembers the serial of the row it
// decodes, so new contents in the same PackedRow can be told from the old ones. It is atomic
// because one counter serves every dataset.
std::atomic<std::uint64_t> packedSerials{0};

}  // namespace

// ---- rows as kept ----

// Measured first, then written straight into the row's buffer: a scratch buffer kept per
// thread would pin the module in memory after dlclose until the thread ends.
void DataSet::PackedRow::Pack(const std::vector<db::Value>& values, size_t width) {
    // The size must match what the second loop writes to the byte, since nothing checks the end of
    // the buffer; a new value type has to be added to both loops. Each value takes one tag byte
    // plus its payload: with width 3, an integer of one encoded byte and the text "ab" with a
    // one-byte length take 2 + 4 bytes, and the missing third value 1.
    const size_t count = std::min(values.size(), width);
    size_t size = width - count;  // the nulls past the values
    for (size_t k = 0; k < count; ++k) {
        const db::Value& v = values[k];
        ++size;
        if (v.IsInteger()) size += packed::SizeBytes(packed::ZigZag(v.Integer()));
        else if (v.IsFloat()) size += sizeof(double);
        else if (v.IsText()) size += packed::SizeBytes(v.Text().size()) + v.Text().size();
        else if (v.IsBlob()) size += packed::SizeBytes(v.Bytes().size()) + v.Bytes().size();
    }
    Drop();
    auto* data = new std::uint8_t[size];
    std::uint8_t* out = data;
    for (size_t k = 0; k < count; ++k) {
        const db::Value& v = values[k];
        if (v.IsInteger()) {
            *out++ = packed::kInteger;
            out = packed::PutSize(out, packed::ZigZag(v.Integer()));
        } else if (v.IsFloat()) {
            *out++ = packed::kFloat;
            const double d = v.Float();
            std::memcpy(out, &d, sizeof d);
            out += sizeof d;
        } else if (v.IsText() || v.IsBlob()) {
            const bool text = v.IsText();
            *out++ = text ? packed::kText : packed::kBlob;
            const auto* b = text ? reinterpret_cast<const std::uint8_t*>(v.Text().data()) : v.Bytes().data();
            const size_t n = text ? v.Text().size() : v.Bytes().size();
            out = packed::PutSize(out, n);
            if (n) std::memcpy(out, b, n);
            out += n;
        } else {
            *out++ = packed::kNull;
        }
    }
    for (size_t k = count; k < width; ++k) *out++ = packed::kNull;
    data_ = data;
    owned_ = true;
    bytes_ = std::uint32_t(size);
    count_ = std::uint32_t(width);
    serial_ = ++packedSerials;
}

namespace {

// The bytes of the first `width` of the values packed in `row`.
size_t FirstValues(std::string_view row, size_t width) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(row.data());
    const std::uint8_t* q = p;
    // The walk has no end check, so the row must hold at least width values. Both callers come
    // here only when it has more columns than that.
    for (size_t k = 0; k < width; ++k) q = packed::Skip(q);
    return size_t(q - p);
}

}  // namespace

// The row as the engine packed it, copied as it is: no value is decoded or encoded.
void DataSet::PackedRow::AssignPacked(std::string_view row, size_t count, size_t width) {
    size_t keep = row.size();
    if (count > width) {  // columns past the fields are not kept
        keep = FirstValues(row, width);
        count = width;
    }
    const size_t size = keep + (width - count);
    Drop();
    auto* data = new std::uint8_t[size];
    if (keep) std::memcpy(data, row.data(), keep);
    // A null is a lone tag byte, so filling with the tag is enough to add the missing values. Two
    // columns for four fields get two such bytes.
    std::memset(data + keep, packed::kNull, width - count);
    data_ = data;
    owned_ = true;
    bytes_ = std::uint32_t(size);
    count_ = std::uint32_t(width);
    serial_ = ++packedSerials;
}

// Points the row at bytes kept elsewhere, so it is valid only as long as their block is. Missing
// columns are not written out: count_ says width while the bytes end earlier, and the readers take
// any position at the end of the bytes as null. The caller supplies the serial, which lets a load
// draw serials in batches.
void DataSet::PackedRow::Refer(std::string_view row, size_t count, size_t width, std::uint64_t serial) {
    Drop();
    data_ = reinterpret_cast<const std::uint8_t*>(row.data());
    bytes_ = std::uint32_t(count > width ? FirstValues(row, width) : row.size());
    count_ = std::uint32_t(width);
    serial_ = serial;
}

DataSet::PackedRow& DataSet::PackedRow::operator=(const PackedRow& o) {
    if (this == &o) return *this;
    Drop();
    // A row with bytes of its own gets a second buffer, as sharing it would free it twice. A row
    // that refers to blocks shares them, so the copy lasts no longer than they do.
    if (o.owned_ && o.bytes_) {
        auto* data = new std::uint8_t[o.bytes_];
        std::memcpy(data, o.data_, o.bytes_);
        data_ = data;
        owned_ = true;
    } else {
        data_ = o.data_;  // the same blocks
    }
    bytes_ = o.bytes_;
    count_ = o.count_;
    serial_ = ++packedSerials;
    return *this;
}

// The bytes stay where they are and the serial goes with them. The source is left with a count of
// zero, so any index reads as null from it.
DataSet::PackedRow& DataSet::PackedRow::operator=(PackedRow&& o) noexcept {
    if (this == &o) return *this;
    Drop();
    data_ = std::exchange(o.data_, nullptr);
    bytes_ = std::exchange(o.bytes_, 0);
    count_ = o.count_;
    owned_ = o.owned_;
    serial_ = o.serial_;
    o.count_ = 0;
    o.owned_ = false;
    return *this;
}

// Values differ in length, so reaching number i means stepping over all those before it. Reading
// many fields this way costs more with each one; RowValues and CurrentValues avoid the repeated
// walk.
db::Value DataSet::PackedRow::operator[](size_t i) const {
    if (i >= count_) return {};
    const std::uint8_t* p = data_;
    const std::uint8_t* end = data_ + bytes_;
    for (size_t k = 0; k < i && p < end; ++k) p = packed::Skip(p);
    return p < end ? packed::Read(p) : db::Value();
}

std::vector<db::Value> DataSet::PackedRow::Unpack() const {
    std::vector<db::Value> out;
    out.reserve(count_);
    const std::uint8_t* p = data_;
    const std::uint8_t* end = data_ + bytes_;
    for (size_t k = 0; k < count_; ++k) {
        if (p < end) {
            out.push_back(packed::Read(p));
            p = packed::Skip(p);
        } else {
            out.emplace_back();
        }
    }
    return out;
}

void DataSet::RowValues::Reset(const PackedRow* row) {
    row_ = row;
    serial_ = row ? row->Serial() : 0;
    // A decoded value counts only while its stamp equals round_, so raising the number makes all
    // of them stale at once without clearing the arrays. The buffers inside the values can then be
    // used again for the next row.
    ++round_;
    located_ = 0;
}

// Decodes a value on its first read and returns it from values_ afterwards. The reference is into
// that array: after a Reset the same slot is overwritten by the next row, and a wider row may move
// the array, so a caller that needs the value for longer must copy it.
const db::Value& DataSet::RowValues::Get(size_t i) const {
    if (!row_ || i >= row_->size()) return kNull;
    if (values_.size() < row_->size()) {
        values_.resize(row_->size());
        offsets_.resize(row_->size());
        stamps_.resize(row_->size(), 0);
    }
    const std::uint8_t* base = row_->Data();
    const std::uint32_t bytes = std::uint32_t(row_->Bytes());
    if (i >= located_) {
        // The offsets are found as far as a read needs them: a grid reads a few columns.
        // Values past the row's bytes are nulls, found at its end.
        const std::uint8_t* p = base;
        // Goes on from the last offset found. With located_ at 3 and i at 5, it skips value 2 to
        // reach value 3, then notes offsets 3, 4 and 5. The test on located_ < i below saves the
        // skip after the last one needed.
        if (located_) p = offsets_[located_ - 1] < bytes ? packed::Skip(base + offsets_[located_ - 1]) : base + bytes;
        for (; located_ <= i; ++located_) {
            offsets_[located_] = std::uint32_t(p - base);
            if (located_ < i && offsets_[located_] < bytes) p = packed::Skip(p);
        }
    }
    if (offsets_[i] >= bytes) return kNull;
    if (stamps_[i] != round_) {
        db::Value& v = values_[i];
        packed::ReadInto(base + offsets_[i], v);
        stamps_[i] = round_;
    }
    return values_[i];
}

void DataSet::RecordStore::Clear() {
    // The records were built in place inside raw blocks, so their destructors are called by hand,
    // and before the blocks are given back, because the records live in that memory.
    for (size_t i = 0; i < size_; ++i) (*this)[i].~Record();
    for (Record* b : blocks_) packed::GiveBackBlock(reinterpret_cast<std::uint8_t*>(b));
    blocks_.clear();
    size_ = 0;
}

DataSet::DataSet() = default;

DataSet::~DataSet() {
    for (DataSource* s : sources_) s->DataSetGone();
}

void DataSet::Error(const std::string& message) const { DatabaseError(message, name_); }

void DataSet::CheckActive() const {
    if (!Active()) Error("Cannot perform this operation on a closed dataset");
}

// A RecordReader keeps pointers to a record and to its values while field handlers run. Moving,
// posting or closing from such a handler could free or replace what they point to, so these
// operations start with this check.
void DataSet::CheckNotReading() const {
    if (readDepth_ > 0) Error("Cannot move or change the dataset while one of its rows is being read");
}

void DataSet::SetActive(bool v) {
    if (v) Open();
    else Close();
}

void DataSet::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(this);
    ClearRecords();
    InternalOpen();
    // Counted straight after loading, while the store holds nothing but rows as read; rows
    // inserted later come after this mark. Calculated fields are filled in before the view is
    // built, because a filter may test them.
    readRows_ = store_.Size();
    asRead_ = cachedUpdates_;
    if (HasCalcFields())
        for (auto& r : rows_) CalculateStored(*r);
    RebuildView();
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    SetState(DataSetState::Browse);
    if (AfterOpen) AfterOpen(this);
}

void DataSet::Close() {
    if (!Active()) return;
    CheckNotReading();
    if (BeforeClose) BeforeClose(this);
    InternalClose();
    // An open edit is dropped here without Cancel and its events, and nothing is posted.
    buf_.clear();
    editRec_ = nullptr;
    modified_ = false;
    ClearRecords();
    view_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    SetState(DataSetState::Inactive);
    if (AfterClose) AfterClose(this);
}

// Reads the rows again and returns to the same row number, not to the same key, so the cursor may
// stand on another record if rows came or went. With too few rows it stays where Open put it. The
// catch keeps the calls to DisableControls and EnableControls balanced when the reading fails.
void DataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    int pos = cur_;
    DisableControls();
    try {
        Close();
        Open();
        if (pos >= 0 && pos < static_cast<int>(view_.size())) cur_ = pos;
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

Field* DataSet::Fields(int i) const {
    if (i < 0 || i >= FieldCount()) Error("List index out of bounds (" + std::to_string(i) + ")");
    return fields_[static_cast<size_t>(i)].get();
}

Field* DataSet::FindField(std::string_view name) const {
    // Handlers look fields up by name on every post and every drawn cell: a table of the
    // lower-cased names (the first of a repeated name wins, as a walk would find it).
    if (indexedFields_ != fields_.size()) {
        fieldIndex_.clear();
        for (auto& f : fields_) fieldIndex_.emplace(core::LowerCase(f->FieldName()), f.get());
        indexedFields_ = fields_.size();
    }
    const auto it = fieldIndex_.find(core::LowerCase(name));
    return it == fieldIndex_.end() ? nullptr : it->second;
}

Field* DataSet::FieldByName(std::string_view name) const {
    if (Field* f = FindField(name)) return f;
    Error("Field '" + std::string(name) + "' not found");
}

// The count must be reset along with the table. FindField rebuilds only when the number of fields
// differs from it, so a new set of the same size would otherwise be looked up among destroyed
// fields.
void DataSet::ClearFields() {
    fields_.clear();
    fieldIndex_.clear();
    indexedFields_ = 0;
}

Field* DataSet::AddField(const FieldDef& def) {
    fields_.push_back(std::make_unique<Field>(this, def, FieldCount()));
    return fields_.back().get();
}

// Appends the values to the open row in blocks_, closes the row and lets the record refer to those
// bytes, so no buffer is allocated per row. Values beyond the fields are ignored, and fields
// without a value read as null. rows_ keeps the address that store_.Add returns, so stored records
// must not move.
DataSet::Record& DataSet::AddLoadedRecord(const std::vector<db::Value>& values) {
    Record rec;
    const size_t width = fields_.size();
    const size_t count = std::min(values.size(), width);
    for (size_t k = 0; k < count; ++k) packed::Append(blocks_, values[k]);
    rec.values.Refer(blocks_.EndRow(), count, width, ++packedSerials);
    Record& r = store_.Add(std::move(rec));
    rows_.push_back(&r);
    return r;
}

void DataSet::LoadPackedRows(ResultSet& rows) {
    const size_t count = rows.Columns().size(), width = fields_.size();
    // Rows calculated as they are loaded get bytes of their own at once (CalculateStored):
    // they are copied one by one, and the engine gives its blocks back as they are read.
    const bool calculated = HasCalcFields();
    bool inBlocks = false;
    if (!calculated) {
        packed::Blocks taken;
        // If the result hands over its blocks, the rows taken below already lie in memory the
        // dataset now owns and need no copy. If not, AddRow copies each one, since the record has
        // to refer to bytes that outlast the loop.
        inBlocks = rows.TakeBlocks(taken);
        if (inBlocks) blocks_.Adopt(std::move(taken));
    }
    if (const std::int64_t left = rows.RowsLeft(); left > 0) rows_.reserve(rows_.size() + size_t(left));
    // Serials taken a thousand at a time: one counter shared by every dataset.
    std::uint64_t serial = 0, lastSerial = 0;
    std::string_view row;
    while (rows.TakePacked(row)) {
        Record rec;
        if (calculated) {
            rec.values.AssignPacked(row, count, width);
        } else {
            // Both counters start at 0, so the first row draws a batch. If the shared counter
            // stood at 5000, this load uses 5001 to 6000 and the next draw begins after them.
            // Unused serials leave gaps, which do no harm because serials only need to differ.
            if (serial == lastSerial) {
                serial = packedSerials.fetch_add(1000);
                lastSerial = serial + 1000;
            }
            rec.values.Refer(inBlocks ? row : blocks_.AddRow(row), count, width, ++serial);
        }
        rows_.push_back(&store_.Add(std::move(rec)));
    }
}

void DataSet::AddReadRecords(RowsAsRead& in) {
    // The blocks are adopted before the rows, because the rows refer to bytes inside them.
    blocks_.Adopt(std::move(in.blocks));
    rows_.reserve(rows_.size() + in.rows.size());
    for (PackedRow& row : in.rows) {
        Record rec;
        rec.values = std::move(row);
        rows_.push_back(&store_.Add(std::move(rec)));
    }
    in.rows.clear();
}

// Gives the rows back in the state they were read, even after posted edits: a changed or deleted
// row yields its old values, the others their present ones. That works only with cached updates,
// since otherwise Post drops the old values. The rows are moved out, so the dataset is left with
// emptied records and a second call returns false.
bool DataSet::TakeRowsAsRead(RowsAsRead& out) {
    out.rows.clear();
    out.blocks.Clear();
    if (!asRead_ || !cachedUpdates_) return false;
    out.rows.reserve(readRows_);
    for (size_t i = 0; i < readRows_; ++i) {
        Record& r = store_[i];
        out.rows.push_back(r.old ? std::move(*r.old) : std::move(r.values));
        r.old.reset();
    }
    // The rows as read refer to the blocks; the rows posted since have bytes of their own.
    out.blocks = std::move(blocks_);
    asRead_ = false;
    return true;
}

void DataSet::ClearRecords() {
    CheckNotReading();
    asRead_ = false;
    // The pointers go first, then the records, then the blocks their values refer to, so nothing
    // is left pointing at released memory along the way.
    rows_.clear();
    view_.clear();
    store_.Clear();
    blocks_.Clear();
}

// The row's place stays taken, so that its bookmark never names another row.
void DataSet::Forget(Record* rec) {
    // With -1 here, RecordIndex reports the bookmark as no longer shown.
    rec->viewPos = -1;
    rec->values = PackedRow();
    rec->old.reset();
}

// The test itself empties the row, which is sound because remove_if applies it exactly once to
// each element. view_ is left alone, so the callers either remove only rows that are not in it or
// rebuild it afterwards.
void DataSet::ForgetRows(db::UpdateStatus status) {
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                               [&](Record* r) {
                                   if (r->status != status) return false;
                                   Forget(r);
                                   return true;
                               }),
                rows_.end());
}

// Keeps the rule that view_[i]->viewPos equals i. Inserting or erasing shifts the rows from that
// place on, so only those need a new number.
void DataSet::Renumber(size_t from) {
    for (size_t i = from; i < view_.size(); ++i) view_[i]->viewPos = static_cast<int>(i);
}

bool DataSet::HasCalcFields() const {
    for (auto& f : fields_)
        if (f->Calculated()) return true;
    return false;
}

// ---- state and notifications ----

void DataSet::SetState(DataSetState s) {
    if (state_ == s) return;
    state_ = s;
    Notify(DataEvent::EditingChange);
}

void DataSet::Notify(DataEvent e, Field* f) {
    // Events held back are not kept one by one; only the fact that something happened is, and
    // EnableControls makes up for it.
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    // A source may attach or detach another while it handles the event, which would invalidate an
    // iteration over sources_ itself.
    std::vector<DataSource*> copy = sources_;
    for (DataSource* s : copy) s->DataEventNotify(e, f);
}

void DataSet::DataEventNotify(DataEvent event, Field* field) { Notify(event, field); }

void DataSet::AttachDataSource(DataSource* ds) {
    if (std::find(sources_.begin(), sources_.end(), ds) == sources_.end()) sources_.push_back(ds);
}

void DataSet::DetachDataSource(DataSource* ds) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
}

void DataSet::DisableControls() { ++disableCount_; }

// Calls nest, and a surplus one is ignored. When the last one finds that something was held back,
// two general events stand for all of it; the flag is cleared first so that handlers start afresh.
void DataSet::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        Notify(DataEvent::EditingChange);
        Notify(DataEvent::DataSetChange);
    }
}

// ---- field values ----

DataSet::Record* DataSet::Current() const {
    if (cur_ < 0 || cur_ >= static_cast<int>(view_.size())) return nullptr;
    return view_[static_cast<size_t>(cur_)];
}

// The order of the tests matters. override_ is the row being calculated or the edited row under a
// reader, overrideRow_ a row being filtered or read, then come the edit buffer and the current
// row. A negative index turns into a huge unsigned one and reads as null in each case.
const db::Value& DataSet::FieldValue(int index) const {
    size_t i = static_cast<size_t>(index);
    if (override_) return i < override_->size() ? (*override_)[i] : kNull;
    if (overrideRow_) return overrideRow_->Get(i);
    if (Editing()) return i < buf_.size() ? buf_[i] : kNull;
    Record* r = Current();
    if (!r) return kNull;
    // Decoded values are kept between calls, so drawing several fields of one row decodes each
    // only once.
    if (!currentValues_.Holds(r->values)) currentValues_.Reset(&r->values);
    return currentValues_.Get(i);
}

void DataSet::CurrentValues(std::vector<db::Value>& out) const {
    const size_t n = fields_.size();
    out.clear();
    out.reserve(n);
    // Only a stored current row can be decoded in one pass over its bytes. With an override or an
    // open edit the values come from elsewhere, and FieldValue is asked for each so that both ways
    // give the same answer.
    const Record* r = override_ || overrideRow_ || Editing() ? nullptr : Current();
    if (!r) {
        for (size_t i = 0; i < n; ++i) out.push_back(FieldValue(static_cast<int>(i)));
        return;
    }
    // Past the row's values, or past its bytes, the fields are null (RowValues::Get).
    const std::uint8_t* p = r->values.Data();
    const std::uint8_t* end = p + r->values.Bytes();
    for (size_t i = 0; i < n; ++i) {
        out.emplace_back();
        if (i < r->values.size() && p < end) {
            packed::ReadInto(p, out.back());
            p = packed::Skip(p);
        }
    }
}

db::Value DataSet::FieldOldValue(int index) const {
    const Record* r = readRec_;
    if (!r) {
        if (state_ == DataSetState::Insert) return {};
        // During an edit the record still holds the values from before it, because the changes
        // live in buf_ until Post.
        r = state_ == DataSetState::Edit && editRec_ ? editRec_ : Current();
    }
    if (!r) return {};
    size_t i = static_cast<size_t>(index);
    return r->OldValue(i);
}

bool DataSet::FieldModified(int index) const {
    size_t i = static_cast<size_t>(index);
    // The flags belong to the edit buffer, so a different row under a reader has no modified
    // fields.
    if (readRec_ && readRec_ != editRec_) return false;
    if (Editing()) return i < bufBlobModified_.size() && bufBlobModified_[i];
    return false;
}

void DataSet::SetFieldModified(int index, bool v) {
    size_t i = static_cast<size_t>(index);
    if (i < bufBlobModified_.size()) bufBlobModified_[i] = v;
}

void DataSet::SetFieldValue(Field& field, db::Value v) {
    size_t i = static_cast<size_t>(field.Index());
    CheckNotReading();
    // While fields are being calculated, a write goes straight into the row under calculation. It
    // skips validation, events and the modified flag, and only calculated fields accept it.
    if (state_ == DataSetState::CalcFields && override_) {
        if (!field.Calculated()) Error("Dataset not in edit or insert mode");
        (*override_)[i] = std::move(v);
        return;
    }
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) Error("Dataset not in edit or insert mode");
    if (field.ReadOnly()) Error("Field '" + field.FieldName() + "' cannot be modified");
    if (v.IsText() && field.DataType() == FieldType::String) {
        std::string t = v.Text();
        CutToSize(t, field.Size());
        v = db::Value(std::move(t));
    }
    // The new value goes into the buffer before OnValidate runs, because the handler reads the
    // field through it. If it throws, the old value comes back, and modified_ has not been touched
    // yet.
    db::Value previous = std::move(buf_[i]);
    buf_[i] = std::move(v);
    if (field.OnValidate) {
        try {
            field.OnValidate(&field);
        } catch (...) {
            buf_[i] = std::move(previous);
            throw;
        }
    }
    if (field.IsBlob()) bufBlobModified_[i] = true;
    modified_ = true;
    // Calculated fields are brought up to date before OnChange, so the handler sees them in line
    // with the new value.
    if (autoCalcFields_ && !field.Calculated() && HasCalcFields()) CalculateFields(buf_);
    if (field.OnChange) field.OnChange(&field);
    Notify(DataEvent::RecordChange, &field);
}

// Fills the calculated fields of a row by pointing field reads and writes at it while OnCalcFields
// runs. The vector must be as wide as the field list, since the indexes are not checked. The
// fields are cleared first, so one that the handler leaves alone ends up null instead of keeping
// an old result.
void DataSet::CalculateFields(std::vector<db::Value>& values) {
    if (!HasCalcFields()) return;
    for (auto& f : fields_)
        if (f->Calculated()) values[static_cast<size_t>(f->Index())] = db::Value();
    if (!OnCalcFields) return;
    // This can run inside a filter, a reader or an edit, so the whole reading context is saved and
    // put back on both ways out. state_ is assigned directly because SetState would notify the
    // data sources for each row.
    DataSetState saved = state_;
    std::vector<db::Value>* savedOverride = override_;
    const RowValues* savedOverrideRow = overrideRow_;
    const Record* savedRead = readRec_;
    state_ = DataSetState::CalcFields;
    override_ = &values;
    overrideRow_ = nullptr;
    readRec_ = nullptr;
    try {
        OnCalcFields(this);
    } catch (...) {
        state_ = saved;
        override_ = savedOverride;
        overrideRow_ = savedOverrideRow;
        readRec_ = savedRead;
        throw;
    }
    state_ = saved;
    override_ = savedOverride;
    overrideRow_ = savedOverrideRow;
    readRec_ = savedRead;
}

void DataSet::CalculateStored(Record& rec) {
    std::vector<db::Value> values = rec.values.Unpack();
    CalculateFields(values);
    // Packing gives the row bytes of its own; it no longer refers to the loaded blocks.
    rec.values = values;
}

// ---- navigation ----

void DataSet::DoScroll(int newCurrent) {
    CheckNotReading();
    // The handler runs before cur_ changes, so an exception from it keeps the cursor in place.
    if (BeforeScroll) BeforeScroll(this);
    cur_ = newCurrent;
    Notify(DataEvent::DataSetScroll);
    if (AfterScroll) AfterScroll(this);
}

void DataSet::First() {
    CheckActive();
    CheckBrowseMode();
    DoScroll(view_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = view_.empty();
}

void DataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    DoScroll(static_cast<int>(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

// Returns how far the cursor really moved. With 10 rows, the cursor at 7 and a distance of 5, the
// target 12 is cut to 9, the result is 2 and eof_ becomes true. Arriving exactly on the last row
// leaves eof_ false; only the next attempt to go further sets it, which is what lets a loop over
// Next handle the last row.
int DataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    if (distance == 0 || view_.empty()) {
        if (view_.empty()) bof_ = eof_ = true;
        return 0;
    }
    if ((distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    int target = cur_ + distance;
    int last = static_cast<int>(view_.size()) - 1;
    bool hitEnd = target > last, hitStart = target < 0;
    target = std::clamp(target, 0, last);
    int moved = target - cur_;
    bof_ = hitStart;
    eof_ = hitEnd;
    if (moved != 0) DoScroll(target);
    return moved;
}

void DataSet::Next() { MoveBy(1); }
void DataSet::Prior() { MoveBy(-1); }

// Counts from 1 within the visible rows. A row being inserted has no place yet and gives -1; a
// closed or empty dataset gives 0.
int DataSet::RecNo() const {
    if (readRec_) return readRec_->viewPos + 1;
    if (!Active() || state_ == DataSetState::Insert || cur_ < 0) return state_ == DataSetState::Insert ? -1 : 0;
    return cur_ + 1;
}

void DataSet::SetRecNo(int v) {
    CheckActive();
    CheckBrowseMode();
    if (view_.empty()) return;
    // A number outside the range goes to the nearest end, so 0 leads to the first row.
    int target = std::clamp(v - 1, 0, static_cast<int>(view_.size()) - 1);
    bof_ = eof_ = false;
    if (target != cur_) DoScroll(target);
}

int DataSet::RecordCount() const {
    CheckActive();
    return static_cast<int>(view_.size());
}

bool DataSet::IsEmpty() const { return view_.empty() && state_ != DataSetState::Insert; }

// Returns 0 for a match and 1 for anything else, so it cannot serve for ordering. Null matches
// only null.
int DataSet::CompareForLocate(const Field& f, const db::Value& a, const db::Value& b, LocateOptions o) const {
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull() ? 0 : 1;
    if (f.IsNumeric() || f.IsDateTime() || (a.IsNumber() && b.IsNumber())) {
        // Keys are whole numbers past a double's 53 bits: compare them as integers when
        // both sides are (a text side counts when it is a plain integer).
        auto inteiro = [&](const db::Value& v, std::int64_t& out) {
            if (v.IsInteger()) {
                out = v.Integer();
                return true;
            }
            return !f.IsDateTime() && v.IsText() && core::TryStrToInt64(v.Text(), out);
        };
        std::int64_t i, j;
        // As doubles, 9007199254740993 and 9007199254740992 are the same number, and the search
        // would stop at the wrong row.
        if (inteiro(a, i) && inteiro(b, j)) return i == j ? 0 : 1;
        auto num = [&](const db::Value& v, double& out) {
            if (v.IsInteger()) {
                out = static_cast<double>(v.Integer());
                return true;
            }
            if (v.IsFloat()) {
                out = v.Float();
                return true;
            }
            if (v.IsText()) {
                if (f.IsDateTime()) return core::TryStrToDateTime(v.Text(), out);
                return core::TryStrToFloat(v.Text(), out);
            }
            return false;
        };
        double x, y;
        // A text that cannot be read as a number or date matches nothing here, instead of falling
        // back to a comparison of texts.
        if (num(a, x) && num(b, y)) return x == y ? 0 : 1;
        return 1;
    }
    auto text = [](const db::Value& v) -> std::string {
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return core::IntToStr(v.Integer());
        if (v.IsFloat()) return core::FloatToStr(v.Float());
        return std::string(v.Bytes().begin(), v.Bytes().end());
    };
    std::string x = text(a), y = text(b);
    if (o & loCaseInsensitive) {
        x = core::LowerCase(x);
        y = core::LowerCase(y);
    }
    // The row matches if it begins with the key, so "Fri" finds "Frigorífico", and an empty key
    // matches any text that is not null. Lowering both sides beforehand lets the two options work
    // together.
    if (o & loPartialKey) return x.compare(0, y.size(), y) == 0 ? 0 : 1;
    return x == y ? 0 : 1;
}

// Walks the visible rows from the first and stops at the first match, so rows hidden by the filter
// are not found. Names are separated by semicolons, with blanks trimmed and empty names skipped:
// "A; B;" gives two keys and needs two values. Without a match the cursor and its flags stay as
// they were.
bool DataSet::Locate(std::string_view fields, const std::vector<db::Value>& values, LocateOptions options) {
    CheckActive();
    CheckBrowseMode();
    std::vector<Field*> keys;
    size_t start = 0;
    while (start <= fields.size()) {
        size_t end = fields.find(';', start);
        if (end == std::string_view::npos) end = fields.size();
        std::string_view name = fields.substr(start, end - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) keys.push_back(FieldByName(name));
        start = end + 1;
    }
    if (keys.size() != values.size())
        Error("Locate: " + std::to_string(keys.size()) + " fields and " + std::to_string(values.size()) + " values");
    for (size_t r = 0; r < view_.size(); ++r) {
        const Record& rec = *view_[r];
        bool ok = true;
        for (size_t k = 0; k < keys.size() && ok; ++k)
            ok = CompareForLocate(*keys[k], rec.values[static_cast<size_t>(keys[k]->Index())], values[k], options) == 0;
        if (ok) {
            bof_ = eof_ = false;
            // If the match is already the current row, no scroll events fire.
            if (static_cast<int>(r) != cur_) DoScroll(static_cast<int>(r));
            return true;
        }
    }
    return false;
}

bool DataSet::Locate(std::string_view field, const db::Value& value, LocateOptions options) {
    return Locate(field, std::vector<db::Value>{value}, options);
}

Bookmark DataSet::GetBookmark() const {
    if (readRec_) return readRec_->id;
    Record* r = Current();
    return r ? r->id : 0;
}

int DataSet::FindVisible(const Record* rec) const { return rec ? rec->viewPos : -1; }

// A bookmark is the record's place in store_ plus one, which leaves 0 to mean none. A record that
// is filtered out, deleted or forgotten still has its place but carries viewPos -1.
int DataSet::RecordIndex(Bookmark b) const {
    if (b == 0 || b > store_.Size()) return -1;
    return store_[static_cast<size_t>(b - 1)].viewPos;
}

bool DataSet::BookmarkValid(Bookmark b) const { return b != 0 && RecordIndex(b) >= 0; }

void DataSet::GotoBookmark(Bookmark b) {
    CheckActive();
    CheckBrowseMode();
    const int i = RecordIndex(b);
    if (i < 0) Error("Record not found");
    bof_ = eof_ = false;
    DoScroll(i);
}

// ---- reading rows without moving ----

const DataSet::Record* DataSet::ShownRecord(int index) const {
    if (index < 0 || index >= static_cast<int>(view_.size())) return nullptr;
    return view_[static_cast<size_t>(index)];
}

Bookmark DataSet::RecordBookmark(int index) const {
    const Record* r = ShownRecord(index);
    return r ? r->id : 0;
}

db::Value DataSet::RecordValue(int index, int field) const {
    const Record* r = ShownRecord(index);
    if (!r) Error("Record not found");
    if (field < 0 || field >= FieldCount()) Error("List index out of bounds (" + std::to_string(field) + ")");
    size_t i = static_cast<size_t>(field);
    // The row under edit shows what has been typed so far, as its fields do.
    if (r == editRec_ && state_ == DataSetState::Edit) return i < buf_.size() ? buf_[i] : kNull;
    return r->values[i];
}

std::string DataSet::RecordDisplayText(int index, int field) const {
    Field* f = Fields(field);
    // The field reads its value through the dataset, so the reader redirects those reads to the
    // wanted row until it goes out of scope. The const_cast is there for this redirection, which
    // the destructor undoes.
    RecordReader reader(const_cast<DataSet&>(*this), index);
    return f->DisplayText();
}

// Saves the redirection it finds, so readers can nest as long as they end in reverse order, which
// scoping ensures.
RecordReader::RecordReader(DataSet& ds, int index)
    : ds_(ds), savedOverride_(ds.override_), savedOverrideRow_(ds.overrideRow_), savedRec_(ds.readRec_) {
    const DataSet::Record* r = ds.ShownRecord(index);
    // Raised before anything in the dataset changes, because no destructor runs for an object
    // whose constructor throws.
    if (!r) ds.Error("Record not found");
    // The row being edited reads as edited so far, as its fields do when it is current.
    if (r == ds.editRec_ && ds.state_ == DataSetState::Edit) {
        ds.override_ = &ds.buf_;
        ds.overrideRow_ = nullptr;
    } else {
        values_.Reset(&r->values);
        ds.override_ = nullptr;
        ds.overrideRow_ = &values_;
    }
    ds.readRec_ = r;
    ++ds.readDepth_;
}

RecordReader::~RecordReader() {
    --ds_.readDepth_;
    ds_.override_ = savedOverride_;
    ds_.overrideRow_ = savedOverrideRow_;
    ds_.readRec_ = savedRec_;
}

// ---- filters ----

bool DataSet::Accepts(Record& rec) {
    // The row is read through a RowValues of its own, which leaves the decoded values of the
    // current row intact. The expression is tested first, and OnFilterRecord is asked only about
    // rows that passed it, so the handler can turn a row down but not bring one back.
    if (!filtered_) return true;
    std::vector<db::Value>* saved = override_;
    const RowValues* savedRow = overrideRow_;
    const Record* savedRead = readRec_;
    RowValues values;
    values.Reset(&rec.values);
    override_ = nullptr;
    overrideRow_ = &values;
    readRec_ = nullptr;
    bool ok = true;
    try {
        if (filterExpr_) ok = filterExpr_->Matches(*this);
        if (ok && OnFilterRecord) OnFilterRecord(this, ok);
    } catch (...) {
        override_ = saved;
        overrideRow_ = savedRow;
        readRec_ = savedRead;
        throw;
    }
    override_ = saved;
    overrideRow_ = savedRow;
    readRec_ = savedRead;
    return ok;
}

void DataSet::RebuildView() {
    CheckNotReading();
    view_.clear();
    view_.reserve(rows_.size());
    for (Record* r : rows_) {
        // Hidden rows must get -1, or an old position would make their bookmarks look valid.
        // Deleted rows stay in rows_ until the updates are committed or cancelled, but are never
        // shown. The cursor is left for the caller to place.
        r->viewPos = -1;
        if (r->status != db::UpdateStatus::Deleted && Accepts(*r)) {
            r->viewPos = static_cast<int>(view_.size());
            view_.push_back(r);
        }
    }
}

// Rebuilds the view and puts the cursor back on the given row. If the filter now hides that row,
// or with bookmark 0, it goes to the first visible row, or to -1 when there is none.
void DataSet::Resync(Bookmark keep) {
    RebuildView();
    int pos = RecordIndex(keep);
    cur_ = pos >= 0 ? pos : (view_.empty() ? -1 : 0);
    bof_ = pos < 0;
    eof_ = view_.empty();
    Notify(DataEvent::DataSetChange);
}

void DataSet::SetFilter(std::string v) {
    CheckNotReading();
    // Parsed before anything is stored, so an expression that fails to parse leaves the old filter
    // in force with its text.
    auto expr = FilterExpression::Parse(v);
    filter_ = std::move(v);
    filterExpr_ = std::move(expr);
    if (Active() && filtered_) {
        CheckBrowseMode();
        Resync(0);
        if (AfterScroll) AfterScroll(this);
    }
}

void DataSet::SetFiltered(bool v) {
    if (filtered_ == v) return;
    CheckNotReading();
    // An open edit is settled while the old view still stands, since Post places rows by their
    // position in it.
    if (Active()) CheckBrowseMode();
    filtered_ = v;
    if (Active()) {
        Resync(0);
        if (AfterScroll) AfterScroll(this);
    }
}

// ---- editing ----

void DataSet::NewBuffer() {
    buf_.assign(fields_.size(), db::Value());
    bufBlobModified_.assign(fields_.size(), false);
}

void DataSet::Edit() {
    CheckActive();
    if (Editing()) return;
    CheckNotReading();
    // With no row to edit, an insert is started instead.
    if (view_.empty()) {
        Insert();
        return;
    }
    if (readOnly_) Error("Cannot modify a read-only dataset");
    if (BeforeEdit) BeforeEdit(this);
    editRec_ = Current();
    // The edit works on a decoded copy; the record itself changes only in Post, so Cancel just
    // drops the buffer.
    buf_ = editRec_->values.Unpack();
    bufBlobModified_.assign(fields_.size(), false);
    modified_ = false;
    SetState(DataSetState::Edit);
    if (AfterEdit) AfterEdit(this);
}

void DataSet::BeginInsert(bool append) {
    CheckActive();
    CheckNotReading();
    CheckBrowseMode();
    if (readOnly_) Error("Cannot modify a read-only dataset");
    if (BeforeInsert) BeforeInsert(this);
    NewBuffer();
    editRec_ = nullptr;
    // -1 stands for the end; otherwise the new row goes before the current one. cur_ does not move
    // during the insert, so Cancel returns to the same row.
    insertAt_ = append || cur_ < 0 ? -1 : cur_;
    modified_ = false;
    SetState(DataSetState::Insert);
    if (HasCalcFields()) CalculateFields(buf_);
    if (OnNewRecord) OnNewRecord(this);
    Notify(DataEvent::DataSetChange);
    if (AfterInsert) AfterInsert(this);
}

void DataSet::Insert() { BeginInsert(false); }
void DataSet::Append() { BeginInsert(true); }

// Values are matched to fields by position. A calculated field is skipped but still uses up its
// value, and surplus values are ignored. If a field or Post refuses, the insert is cancelled so
// that no half-filled row stays open.
void DataSet::AppendRecord(const std::vector<db::Value>& values) {
    Append();
    try {
        for (size_t i = 0; i < values.size() && i < fields_.size(); ++i)
            if (!fields_[i]->Calculated()) fields_[i]->SetValue(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void DataSet::EndEdit() {
    buf_.clear();
    bufBlobModified_.clear();
    editRec_ = nullptr;
    modified_ = false;
}

void DataSet::Post() {
    CheckActive();
    CheckNotReading();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) Error("Dataset not in edit or insert mode");
    Notify(DataEvent::UpdateData);
    if (BeforePost) BeforePost(this);
    // Required fields are checked after BeforePost, so that the handler can still fill in missing
    // values.
    for (auto& f : fields_)
        if (f->Required() && !f->Calculated() && buf_[static_cast<size_t>(f->Index())].IsNull())
            Error("Field '" + f->DisplayLabel() + "' must have a value");
    if (HasCalcFields()) CalculateFields(buf_);

    Record* rec;
    if (state_ == DataSetState::Insert) {
        Record fresh;
        // The record takes the Inserted status before InternalPost sees it, and its id is the
        // place it will get in store_ plus one, which RecordIndex relies on.
        fresh.values = buf_;
        fresh.status = db::UpdateStatus::Inserted;
        fresh.id = store_.Size() + 1;
        InternalPost(fresh, true);  // a failure leaves the row being inserted
        if (!cachedUpdates_) fresh.status = db::UpdateStatus::Unmodified;
        rec = &store_.Add(std::move(fresh));
        if (insertAt_ < 0 || insertAt_ >= static_cast<int>(view_.size())) {
            rows_.push_back(rec);
            view_.push_back(rec);
            cur_ = static_cast<int>(view_.size()) - 1;
        } else {
            Record* before = view_[static_cast<size_t>(insertAt_)];
            // Hidden rows make positions in rows_ and view_ differ, so the place is found by the
            // record. If rows_ is A, B, C and B is filtered out, inserting before C means index 2
            // in rows_ but 1 in view_. The new row is not tested against the filter and stays
            // visible until the next rebuild.
            rows_.insert(std::find(rows_.begin(), rows_.end(), before), rec);
            view_.insert(view_.begin() + insertAt_, rec);
            cur_ = insertAt_;
        }
        Renumber(static_cast<size_t>(cur_));
    } else {
        rec = editRec_;
        const db::UpdateStatus savedStatus = rec->status;
        const bool hadOld = rec->old != nullptr;
        // Old values are kept only at the first change of an unmodified row. A second edit before
        // the updates are applied must not replace them, because CancelUpdates goes back to them.
        if (rec->status == db::UpdateStatus::Unmodified) rec->KeepOld();
        PackedRow savedValues = std::exchange(rec->values, PackedRow(buf_));
        if (rec->status == db::UpdateStatus::Unmodified) rec->status = db::UpdateStatus::Modified;
        try {
            InternalPost(*rec, false);
        } catch (...) {
            // The row stays in edit with what the user typed.
            rec->values = std::move(savedValues);
            rec->status = savedStatus;
            if (!hadOld) rec->old.reset();
            throw;
        }
        if (!cachedUpdates_) {
            // Without cached updates the change is complete at this point, so the row counts as
            // unmodified and needs no old values.
            rec->status = db::UpdateStatus::Unmodified;
            rec->old.reset();
        }
    }
    EndEdit();
    bof_ = eof_ = false;
    SetState(DataSetState::Browse);
    Notify(DataEvent::DataSetChange);
    if (AfterPost) AfterPost(this);
}

void DataSet::Cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    CheckNotReading();
    if (BeforeCancel) BeforeCancel(this);
    EndEdit();
    SetState(DataSetState::Browse);
    Notify(DataEvent::DataSetChange);
    if (AfterCancel) AfterCancel(this);
}

// Settles an open edit before an operation that needs a stable row. Data sources are asked first
// to hand over values still held in controls, because these decide modified_. A changed row is
// posted and an untouched one cancelled, so an insert nobody typed into disappears. If Post
// throws, the calling operation does not take place.
void DataSet::CheckBrowseMode() {
    CheckActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    Notify(DataEvent::UpdateData);
    if (modified_) Post();
    else Cancel();
}

void DataSet::Delete() {
    CheckActive();
    // A row being inserted is not stored yet, so deleting it only cancels the insert.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (view_.empty()) Error("Cannot perform this operation on an empty dataset");
    if (readOnly_) Error("Cannot modify a read-only dataset");
    CheckNotReading();
    if (state_ == DataSetState::Edit) Cancel();
    if (BeforeDelete) BeforeDelete(this);
    Record* rec = Current();
    // Called before the view changes, so a failure leaves the row where it was.
    InternalDelete(*rec);
    view_.erase(view_.begin() + cur_);
    rec->viewPos = -1;
    Renumber(static_cast<size_t>(cur_));
    // A row that was itself inserted under cached updates has nothing to delete in the database
    // and is forgotten at once. Others stay in rows_ marked as deleted for ApplyUpdates.
    if (cachedUpdates_ && rec->status != db::UpdateStatus::Inserted) {
        rec->KeepOld();
        rec->status = db::UpdateStatus::Deleted;
    } else {
        Forget(rec);
        rows_.erase(std::find(rows_.begin(), rows_.end(), rec));
    }
    // The next row moves up into the place of the deleted one. Only at the end does the cursor
    // step back: with three rows and cur_ at 2, two remain and it becomes 1; after the last row it
    // becomes -1.
    if (cur_ >= static_cast<int>(view_.size())) cur_ = static_cast<int>(view_.size()) - 1;
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
    Notify(DataEvent::DataSetChange);
    if (AfterDelete) AfterDelete(this);
    if (AfterScroll) AfterScroll(this);
}

// ---- cached updates ----

void DataSet::SetCachedUpdates(bool v) {
    if (cachedUpdates_ == v) return;
    // Pending changes exist only in memory, and the setting is refused rather than leaving them
    // behind.
    if (Active() && !v && UpdatesPending()) Error("Cannot turn cached updates off with updates pending");
    cachedUpdates_ = v;
    asRead_ = false;
}

bool DataSet::UpdatesPending() const {
    for (auto& r : rows_)
        if (r->status != db::UpdateStatus::Unmodified) return true;
    return false;
}

db::UpdateStatus DataSet::UpdateStatus() const {
    const Record* r = readRec_ ? readRec_ : Current();
    return r ? r->status : db::UpdateStatus::Unmodified;
}

void DataSet::ApplyUpdates() {
    // Sends the pending rows in two passes, and CheckBrowseMode first turns an open edit into a
    // pending row or drops it. This method leaves the statuses to CommitUpdates, which makes the
    // changes final, and to CancelUpdates, which takes them back.
    CheckActive();
    CheckBrowseMode();
    // Deletions go first, so that a key deleted and inserted again does not collide.
    for (auto& r : rows_)
        if (r->status == db::UpdateStatus::Deleted) ApplyRecord(*r);
    for (auto& r : rows_)
        if (r->status == db::UpdateStatus::Modified || r->status == db::UpdateStatus::Inserted) ApplyRecord(*r);
}

// Makes the present values the new starting point: deleted rows go for good, and the old values of
// the others are dropped, so CancelUpdates can no longer reach behind this call. The rows then
// differ from what was read, hence asRead_ is cleared.
void DataSet::CommitUpdates() {
    CheckActive();
    CheckNotReading();
    ForgetRows(db::UpdateStatus::Deleted);
    for (auto& r : rows_) {
        r->status = db::UpdateStatus::Unmodified;
        r->old.reset();
    }
    asRead_ = false;
}

void DataSet::CancelUpdates() {
    CheckActive();
    CheckNotReading();
    Cancel();
    // Taken after Cancel and before rows are dropped. If the cursor stood on an inserted row, that
    // row is forgotten next, its bookmark no longer leads anywhere, and Resync goes to the first
    // row.
    Bookmark keep = GetBookmark();
    ForgetRows(db::UpdateStatus::Inserted);
    for (auto& r : rows_) {
        if (r->status != db::UpdateStatus::Unmodified && r->old) r->values = std::move(*r->old);
        r->status = db::UpdateStatus::Unmodified;
        r->old.reset();
    }
    if (HasCalcFields())
        for (auto& r : rows_) CalculateStored(*r);
    Resync(keep);
}

}  // namespace db
