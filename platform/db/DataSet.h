#pragma once
// The dataset every grid, data-aware control, report and layout works on: a buffered
// set of rows with a current row, a state machine (Browse, Edit, Insert...), fields,
// events, filters, bookmarks and cached updates. Query and MemoryTable derive from it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/PackedValues.h"

namespace db {

class DataSource;
class FilterExpression;
class RecordReader;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

enum LocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = unsigned;

// A row's identity; 0 is no bookmark.
using Bookmark = std::uint64_t;

// What a dataset tells the data sources bound to it.
enum class DataEvent { ActiveChange, RecordChange, DataSetChange, DataSetScroll, EditingChange, UpdateData };

class DataSet {
public:
    using NotifyEvent = std::function<void(DataSet* sender)>;
    using FilterRecordEvent = std::function<void(DataSet* sender, bool& accept)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    int Tag() const { return tag_; }
    void SetTag(int v) { tag_ = v; }

    // Opening and state
    DataSetState State() const { return state_; }
    bool Active() const { return state_ != DataSetState::Inactive; }
    // Editing or inserting: a row holds changes not posted yet.
    bool Editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    void SetActive(bool v);
    void Open();
    void Close();
    // Closes and opens again, keeping the current row when it is still there.
    void Refresh();

    // Fields
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field* Fields(int i) const;
    Field* FindField(std::string_view name) const;
    // Raises "Field 'X' not found".
    Field* FieldByName(std::string_view name) const;
    // Declared fields: the table of a memory table; the persistent types of a query.
    db::FieldDefs& FieldDefs() { return fieldDefs_; }
    bool AutoCalcFields() const { return autoCalcFields_; }
    void SetAutoCalcFields(bool v) { autoCalcFields_ = v; }

    // Navigation
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const;  // 1-based; 0 when there is no current row
    void SetRecNo(int v);
    int RecordCount() const;
    bool IsEmpty() const;
    // Fields are separated by ';'. When no row matches the current row stays.
    bool Locate(std::string_view fields, const std::vector<db::Value>& values, LocateOptions options = 0);
    bool Locate(std::string_view field, const db::Value& value, LocateOptions options = 0);

    // While a row is being read (RecordReader) the bookmark and RecNo are that row's.
    Bookmark GetBookmark() const;
    void GotoBookmark(Bookmark b);
    bool BookmarkValid(Bookmark b) const;
    void FreeBookmark(Bookmark) {}

    // Reading any row without moving to it: no scroll, no events, a pending edit stays
    // pending. A row is addressed by its 0-based place among the rows shown (RecNo() - 1:
    // filtered-out rows and pending deletions are not there). The row being edited reads
    // as edited so far; calculated fields read as they were last calculated (when the row
    // was read from the database, posted, or its updates cancelled), as a row buffer kept
    // them. See RecordReader for reading through the fields (texts, OnGetText, handlers).
    Bookmark RecordBookmark(int index) const;  // 0 when there is no such row
    int RecordIndex(Bookmark b) const;         // -1 when the row is not shown
    db::Value RecordValue(int index, int field) const;
    std::string RecordDisplayText(int index, int field) const;
    bool Reading() const { return readDepth_ > 0; }

    // Filters: a text expression ("PRODUTO = 10 AND IMPRESSO = 0") and/or OnFilterRecord.
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string v);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool v);

    // Data-aware controls follow the current row unless detached (counted).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit with changes, cancels one without.
    void CheckBrowseMode();
    bool Modified() const { return modified_; }
    bool CanModify() const { return !readOnly_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    // Appends a row with the values in field order and posts it.
    void AppendRecord(const std::vector<db::Value>& values);

    // Cached updates: posts and deletes stay in the dataset until applied.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool v);
    bool UpdatesPending() const;
    db::UpdateStatus UpdateStatus() const;
    // Writes the pending rows (deletions first, then changes and insertions in row order);
    // on failure the cache is kept so that the caller can roll back and try again.
    virtual void ApplyUpdates();
    // Forgets the pending state of every row (after the caller has committed).
    void CommitUpdates();
    // Puts every row back as it was read.
    void CancelUpdates();

    // Events, as the windows assign their handlers.
    NotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    NotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    NotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    NotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    NotifyEvent OnNewRecord, OnCalcFields;
    FilterRecordEvent OnFilterRecord;

    // --- used by fields and data sources ---
    const db::Value& FieldValue(int index) const;
    // Every field's value of the current row, as FieldValue reads each, into `out`: a row
    // copied whole has its packed bytes read once, in order.
    void CurrentValues(std::vector<db::Value>& out) const;
    void SetFieldValue(Field& field, db::Value v);
    db::Value FieldOldValue(int index) const;
    bool FieldModified(int index) const;
    void SetFieldModified(int index, bool v);
    void AttachDataSource(DataSource* ds);
    void DetachDataSource(DataSource* ds);
    void DataEventNotify(DataEvent event, Field* field = nullptr);

protected:
    // A row as it is kept: its values one after another (a kind byte, then a number or a
    // text's length and bytes), about the size of its data instead of a variant per column.
    // A row as read stays where the engine packed it, in the dataset's blocks (`blocks_`),
    // and refers to it; a row posted, calculated or built here has bytes of its own. Values
    // past the bytes read as nulls (fields past the columns). Each content gets a serial of
    // its own, so a decoded copy can tell it still holds the row.
    class PackedRow {
    public:
        PackedRow() = default;
        PackedRow(const std::vector<db::Value>& values) { Pack(values, values.size()); }
        // A copy of a row that refers to the blocks refers to them too.
        PackedRow(const PackedRow& o) { *this = o; }
        PackedRow(PackedRow&& o) noexcept { *this = std::move(o); }
        PackedRow& operator=(const PackedRow& o);
        PackedRow& operator=(PackedRow&& o) noexcept;
        ~PackedRow() { Drop(); }
        PackedRow& operator=(const std::vector<db::Value>& values) {
            Pack(values, values.size());
            return *this;
        }
        // The values, then nulls up to `width` values in all (fields past the columns).
        void Assign(const std::vector<db::Value>& values, size_t width) { Pack(values, width); }
        // `count` values as PackedValues.h packs them (an engine's row), copied, then nulls
        // up to `width` values in all.
        void AssignPacked(std::string_view row, size_t count, size_t width);
        // The same, kept where `row` is: the bytes must outlive this row (the dataset's blocks).
        void Refer(std::string_view row, size_t count, size_t width, std::uint64_t serial);
        size_t size() const { return count_; }
        db::Value operator[](size_t i) const;
        std::vector<db::Value> Unpack() const;
        std::uint64_t Serial() const { return serial_; }
        const std::uint8_t* Data() const { return data_; }
        size_t Bytes() const { return bytes_; }

    private:
        void Pack(const std::vector<db::Value>& values, size_t width);
        void Drop() {
            if (owned_) delete[] data_;
            data_ = nullptr;
            bytes_ = count_ = 0;
            owned_ = false;
        }
        const std::uint8_t* data_ = nullptr;
        std::uint32_t bytes_ = 0;
        std::uint32_t count_ : 31 = 0;
        std::uint32_t owned_ : 1 = 0;  // data_ is this row's own, not in the blocks
        std::uint64_t serial_ = 0;
    };

    struct Record {
        PackedRow values;
        std::unique_ptr<PackedRow> old;  // as read; null until the row is first changed
        Bookmark id = 0;
        db::UpdateStatus status = db::UpdateStatus::Unmodified;
        int viewPos = -1;  // place among the rows shown; -1 when filtered out, deleted or gone

        db::Value OldValue(size_t i) const { return old ? (*old)[i] : values[i]; }
        void KeepOld() {
            if (!old) old = std::make_unique<PackedRow>(values);
        }
    };

    // The values of one packed row, each found and decoded the first time it is asked for;
    // what it hands out stays valid until it is pointed at another row. Pointing it at
    // another row forgets nothing but the row: the values' storage (texts included) is
    // decoded into again, so a walk allocates nothing per row.
    class RowValues {
    public:
        void Reset(const PackedRow* row = nullptr);
        bool Holds(const PackedRow& row) const { return row_ == &row && serial_ == row.Serial(); }
        const db::Value& Get(size_t i) const;

    private:
        const PackedRow* row_ = nullptr;
        std::uint64_t serial_ = 0;
        std::uint64_t round_ = 1;  // a value is decoded for this row when its stamp is round_
        mutable std::vector<db::Value> values_;
        mutable std::vector<std::uint32_t> offsets_;
        mutable std::vector<std::uint64_t> stamps_;
        mutable size_t located_ = 0;  // values whose offsets are known
    };

    // Subclasses load the fields and the rows.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Writes one row where the dataset is tied to storage (queries without cached updates
    // post and delete at once); throwing keeps the row in its edit state.
    virtual void InternalPost(Record& /*rec*/, bool /*inserted*/) {}
    virtual void InternalDelete(Record& /*rec*/) {}
    // Writes one pending row of the cache.
    virtual void ApplyRecord(const Record& /*rec*/) {}

    // For subclasses while opening.
    void ClearFields();
    Field* AddField(const FieldDef& def);
    // The values are packed, not kept: a loader reads every row into the same vector.
    Record& AddLoadedRecord(const std::vector<db::Value>& values);
    // Every row left in `rows`, as the engine packed them (ResultSet::TakePacked), kept as
    // they are: in the engine's own blocks when it hands them over (TakeBlocks), else copied
    // into the dataset's.
    void LoadPackedRows(ResultSet& rows);
    void ReserveRecords(size_t n) { rows_.reserve(n); }
    // The rows as the last open loaded them, in their order, with the blocks they are
    // kept in.
    struct RowsAsRead {
        std::vector<PackedRow> rows;
        packed::Blocks blocks;
    };
    // The rows as read moved out for an open that loads them again (AddReadRecords):
    // false, with nothing taken, when the dataset can no longer tell them (cached updates
    // were off at some time since, or were committed). Taken while closing: the dataset's
    // rows are gone right after.
    bool TakeRowsAsRead(RowsAsRead& out);
    void AddReadRecords(RowsAsRead& in);
    void ClearRecords();
    void RebuildView();
    [[noreturn]] void Error(const std::string& message) const;
    void CheckActive() const;

private:
    friend class RecordReader;

    // Every row held since opening, known by its bookmark - 1, in blocks of the pool the
    // rows' bytes come from (PackedValues.h): a row never moves, so pointers to it stay
    // good while rows arrive; it costs no allocation of its own, and a list read again
    // finds its pages mapped. A row that is gone keeps its place, out of every list, until
    // the dataset is closed: bookmarks are never reused.
    class RecordStore {
    public:
        RecordStore() = default;
        RecordStore(const RecordStore&) = delete;
        RecordStore& operator=(const RecordStore&) = delete;
        ~RecordStore() { Clear(); }
        Record& Add(Record rec) {
            if (size_ == blocks_.size() * kPerBlock) blocks_.push_back(reinterpret_cast<Record*>(packed::TakeBlock()));
            Record* r = new (blocks_.back() + size_ % kPerBlock) Record(std::move(rec));
            r->id = ++size_;
            return *r;
        }
        size_t Size() const { return size_; }
        Record& operator[](size_t i) { return blocks_[i / kPerBlock][i % kPerBlock]; }
        const Record& operator[](size_t i) const { return blocks_[i / kPerBlock][i % kPerBlock]; }
        void Clear();

    private:
        static constexpr size_t kPerBlock = packed::kBlockSize / sizeof(Record);
        std::vector<Record*> blocks_;
        size_t size_ = 0;
    };

    void SetState(DataSetState s);
    // Moving, editing or reloading while a row is being read would change what the
    // reader's fields point at.
    void CheckNotReading() const;
    void Renumber(size_t from);
    void Forget(Record* rec);
    // Drops every row of the given update status from the rows, forgetting each.
    void ForgetRows(db::UpdateStatus status);
    const Record* ShownRecord(int index) const;
    bool Accepts(Record& rec);
    void CalculateFields(std::vector<db::Value>& values);
    void CalculateStored(Record& rec);
    void NewBuffer();
    void BeginInsert(bool append);
    void DoScroll(int newCurrent);
    void Notify(DataEvent e, Field* f = nullptr);
    Record* Current() const;
    int FindVisible(const Record* rec) const;
    void EndEdit();
    void Resync(Bookmark keep);
    bool HasCalcFields() const;
    int CompareForLocate(const Field& f, const db::Value& a, const db::Value& b, LocateOptions o) const;

    std::string name_;
    int tag_ = 0;
    DataSetState state_ = DataSetState::Inactive;
    db::FieldDefs fieldDefs_;
    std::vector<std::unique_ptr<Field>> fields_;
    mutable std::unordered_map<std::string, Field*> fieldIndex_;  // lower-cased names
    mutable size_t indexedFields_ = 0;                            // fields the table covers
    // What the rows as read are kept in (PackedRow::Refer); given back when they go.
    packed::Blocks blocks_;
    RecordStore store_;
    std::vector<Record*> rows_;  // stored order, pending deletions included
    std::vector<Record*> view_;  // rows shown: not deleted, filter passed
    int cur_ = -1;
    bool bof_ = true, eof_ = true;

    // Pending edit or insert
    std::vector<db::Value> buf_;
    std::vector<bool> bufBlobModified_;
    Record* editRec_ = nullptr;
    int insertAt_ = -1;  // view position of a pending insert (-1 appends)
    bool modified_ = false;
    std::vector<db::Value>* override_ = nullptr;  // row read while calculating, filtering or reading
    const RowValues* overrideRow_ = nullptr;      // a stored row read while filtering or reading
    mutable RowValues currentValues_;             // the current row, decoded as its fields are read
    const Record* readRec_ = nullptr;             // row a RecordReader reads
    int readDepth_ = 0;

    std::string filter_;
    bool filtered_ = false;
    std::shared_ptr<FilterExpression> filterExpr_;

    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    bool cachedUpdates_ = false;
    // The rows the open loaded are the first readRows_ of the store; while asRead_ each
    // holds its values as read (in `old` once changed), as cached updates keep them.
    size_t readRows_ = 0;
    bool asRead_ = false;
    bool readOnly_ = false;
    bool autoCalcFields_ = true;
    std::vector<DataSource*> sources_;
};

// Points every field of a dataset at one of its rows for as long as it lives, the way
// a grid drew from its row buffers: Field::Value, AsString, DisplayText and OnGetText
// handlers, OldValue, GetBookmark and RecNo all read that row. The current row does not
// move, no event fires and a pending edit is not posted. While a reader lives the
// dataset cannot move or change (that raises). Readers nest.
class RecordReader {
public:
    // index as DataSet::RecordIndex gives it; raises when there is no such row.
    RecordReader(DataSet& ds, int index);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

private:
    DataSet& ds_;
    std::vector<db::Value>* savedOverride_;
    const DataSet::RowValues* savedOverrideRow_;
    const DataSet::Record* savedRec_;
    DataSet::RowValues values_;
};

}  // namespace db
