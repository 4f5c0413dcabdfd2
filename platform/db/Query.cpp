/*
 * Runs one SQL text against a database, loads its rows into the dataset and writes edited rows
 * back. A changed text closes the query and sets a flag; SyncText parses it at the next use, so
 * engineText_ and params_ are current only after SyncText has run. Opening goes through Connection
 * and BindsForRun, then takes the rows kept by Reopen or runs the statement. Posts and deletes
 * reach WriteRow at once, or through ApplyRecord when updates are cached. A detail query is closed
 * and opened again when its master moves.
 */
#include "platform/db/Query.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/Text.h"
#include "platform/db/Database.h"

namespace db {

namespace {

// The first word of a statement past blanks and comments ("UPDATE", "BEGIN", ...).
std::string FirstWord(std::string_view sql) {
    // Only letters make up the word, so "SELECT*" gives SELECT and a text starting with "(" gives
    // an empty string. So does a comment that does not close.
    size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
            continue;
        }
        if (sql.compare(i, 2, "/*") == 0) {
            size_t e = sql.find("*/", i + 2);
            if (e == std::string_view::npos) return {};
            i = e + 2;
            continue;
        }
        if (sql.compare(i, 2, "--") == 0) {
            size_t e = sql.find('\n', i);
            if (e == std::string_view::npos) return {};
            i = e + 1;
            continue;
        }
        break;
    }
    size_t j = i;
    while (j < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[j])))) ++j;
    return core::UpperCase(std::string(sql.substr(i, j - i)));
}

FieldType GuessType(const db::Value& v) {
    if (v.IsInteger()) return FieldType::Integer;
    if (v.IsFloat()) return FieldType::Float;
    if (v.IsBlob()) return FieldType::Blob;
    return FieldType::String;
}

}  // namespace

Query::Query() : sql_(std::make_unique<core::StringList>()) {
    // A new text closes the query; its parameters are read again on next use.
    sql_->OnChange = [this](core::StringList&) {
        if (Active()) Close();
        textChanged_ = true;
        prepared_ = false;
    };
}

Query::Query(db::Database* database) : Query() { database_ = database; }

Query::~Query() {
    try {
        Close();
    } catch (...) {}
    // Both are told, because a query opened by name and later given a pointer can have been
    // registered with either.
    if (database_) database_->UnregisterDataSet(this);
    if (db::Database* d = Database::Find(databaseName_)) d->UnregisterDataSet(this);
    masterLink_.SetDataSource(nullptr);
}

void Query::SetDatabaseName(std::string v) {
    if (Active()) Close();
    databaseName_ = std::move(v);
}

db::Database* Query::Database() const { return database_ ? database_ : Database::Find(databaseName_); }

void Query::SetDatabase(db::Database* db) {
    if (Active()) Close();
    database_ = db;
}

// Values survive a change of text by name: with id set to 7, going from "ID = :id" to "ID = :ID
// AND KIND = :kind" keeps the 7 and leaves kind unbound. The Param objects are made anew, so a
// Param pointer taken before the change must not be used after it.
void Query::SyncText() {
    if (!textChanged_) return;
    db::Params old = std::move(params_);
    params_ = db::Params();
    std::string text = params_.ParseSQL(sql_->Text());
    // The same text set again (cleared and added back) keeps its statement.
    if (text != engineText_) kept_.reset();
    engineText_ = std::move(text);
    params_.AssignValues(old);
    textChanged_ = false;
}

std::string Query::Text() {
    SyncText();
    return engineText_;
}

db::Params& Query::Params() {
    SyncText();
    return params_;
}

Param* Query::ParamByName(std::string_view name) {
    SyncText();
    if (Param* p = params_.FindParam(name)) return p;
    Error("Parameter '" + std::string(name) + "' not found");
}

db::Database& Query::Connection() {
    db::Database* d = Database();
    if (!d) {
        if (databaseName_.empty()) Error("Missing DatabaseName property");
        Error("Unknown database: " + databaseName_);
    }
    if (!d->Connected()) d->Open();
    return *d;
}

// The master's value goes into the binds alone. The parameter itself stays unbound, so the next
// run reads the master's row of that moment. A parameter set to Null counts as bound and does not
// follow the master.
Binds Query::BindsForRun() {
    SyncText();
    Binds binds = params_.ToBinds();
    db::DataSet* master = masterLink_.DataSet();
    for (int i = 0; i < params_.Count(); ++i) {
        Param* p = params_.Items(i);
        if (p->Bound()) continue;
        // Parameters nobody bound follow the master's field of the same name.
        if (master && master->Active())
            if (Field* f = master->FindField(p->Name())) {
                binds[static_cast<size_t>(i)].type = f->DataType();
                binds[static_cast<size_t>(i)].value = f->Value();
                continue;
            }
        Error("No value for parameter '" + p->Name() + "'");
    }
    return binds;
}

void Query::Prepare() {
    SyncText();
    db::Database& d = Connection();
    try {
        d.Engine().Translate(engineText_);
    } catch (...) {
        RethrowAsDatabaseError(engineText_);
    }
    prepared_ = true;
}

void Query::ExecSQL() {
    db::Database& d = Connection();
    // BindsForRun also syncs the text, so it must come before engineText_ is used. The binds are
    // held in a variable because FromBinds reads the out values from them after the run.
    Binds binds = BindsForRun();
    ExecResult r = d.Execute(engineText_, binds, kept_);
    rowsAffected_ = r.rowsAffected;
    params_.FromBinds(binds);
}

void Query::InternalOpen() {
    db::Database& d = Connection();
    Binds binds = BindsForRun();
    rowsReused_ = false;
    if (LoadRowsAsRead(d, binds)) return;
    // Taken before the statement runs: a change made while it reads makes the next stamp
    // differ, never the other way round.
    lastRead_.stamp = {};
    ChangeStamp stamp = reusableRows_ ? d.Stamp() : ChangeStamp{};
    // Copied before the run, so that the next Reopen compares its binds with the ones sent, not
    // with values written back into them.
    Binds asBound = reusableRows_ ? binds : Binds{};
    ExecResult r = d.Execute(engineText_, binds, kept_);
    if (!r.rows) Error("Error creating cursor handle");
    d.RegisterDataSet(this);
    const std::vector<ColumnInfo>& cols = r.rows->Columns();

    // Field objects stay when the columns are the same, so that pointers held by
    // controls and the properties set in AfterOpen survive a re-open.
    std::vector<FieldDef> defs;
    for (auto& c : cols) {
        FieldDef def{c.name, c.type, c.size, c.required, FieldKind::Data, c.precision, c.scale};
        // A declared data field overrides the column's type, and its size when that is not 0;
        // name, precision and scale come from the column.
        if (const FieldDef* declared = FieldDefs().Find(c.name); declared && declared->kind == FieldKind::Data) {
            def.type = declared->type;
            if (declared->size) def.size = declared->size;
        }
        defs.push_back(def);
    }
    // Calculated fields go last, so column i is field i; the origins set below and the checks in
    // LoadRowsAsRead count on it.
    for (int i = 0; i < FieldDefs().Count(); ++i)
        if (FieldDefs().Items(i).kind == FieldKind::Calculated) defs.push_back(FieldDefs().Items(i));

    // The engine types every column; only a stand-in engine may leave one unknown,
    // and then the first value that is not null tells.
    bool unknown = std::any_of(defs.begin(), defs.end(), [](auto& d) { return d.type == FieldType::Unknown; });
    std::vector<std::vector<db::Value>> loaded;
    // The values are moved out of the result set, not copied.
    std::vector<db::Value> values;
    auto takeRow = [&] {
        if (!r.rows->TakeRow(values)) return false;
        values.resize(defs.size());
        return true;
    };
    // All rows are read before the fields can be typed: a column holding Null, Null, 7 becomes
    // Integer, and one holding only Nulls becomes String.
    if (unknown) {
        while (takeRow()) loaded.push_back(std::move(values));
        for (auto& def : defs)
            if (def.type == FieldType::Unknown) {
                size_t i = static_cast<size_t>(&def - defs.data());
                def.type = FieldType::String;
                for (auto& row : loaded)
                    if (!row[i].IsNull()) {
                        def.type = GuessType(row[i]);
                        break;
                    }
            }
    }

    // The count must match, and at each position the name and the type. Otherwise the Field
    // objects are made anew and pointers to the old ones must be dropped.
    bool same = FieldCount() == static_cast<int>(defs.size());
    for (size_t i = 0; same && i < defs.size(); ++i)
        same = core::SameText(Fields(static_cast<int>(i))->FieldName(), defs[i].name) &&
               Fields(static_cast<int>(i))->DataType() == defs[i].type;
    if (!same) {
        ClearFields();
        for (size_t i = 0; i < defs.size(); ++i) {
            Field* f = AddField(defs[i]);
            if (i < cols.size()) f->SetOriginTable(cols[i].table, cols[i].column);
        }
    }
    if (unknown) {
        ReserveRecords(loaded.size());
        for (auto& row : loaded) AddLoadedRecord(row);
    } else {
        // Each row as the engine packed it, kept as it is.
        LoadPackedRows(*r.rows);
    }
    // Only packed rows are recorded for reuse; after guessed types the next Reopen runs the
    // statement again.
    if (stamp.known && !unknown)
        lastRead_ = LastRead{&d, &d.Engine(), engineText_, std::move(asBound), cols, stamp};
}

// False means that the statement has to run. The kept rows are moved out of the member before any
// check, so they serve one open at most. Database, engine, text and binds must equal those of the
// last run, and the stamp must show no change since. On success lastRead_ is left alone, so the
// next Reopen is still measured against the last real run.
bool Query::LoadRowsAsRead(db::Database& d, const Binds& binds) {
    RowsAsRead rows = std::move(rowsAsRead_);
    rowsAsRead_ = {};
    const bool have = std::exchange(haveRowsAsRead_, false);
    if (!have || !reusableRows_ || !lastRead_.stamp.known) return false;
    if (lastRead_.database != &d || lastRead_.engine != &d.Engine() || lastRead_.text != engineText_) return false;
    if (binds.size() != lastRead_.binds.size()) return false;
    for (size_t i = 0; i < binds.size(); ++i) {
        const Bind& a = binds[i];
        const Bind& b = lastRead_.binds[i];
        if (a.name != b.name || a.type != b.type || a.dir != b.dir || !(a.value == b.value)) return false;
    }
    if (!Unchanged(lastRead_.stamp, d.Stamp())) return false;
    // The fields must be the ones the rows were packed for: the columns read then, with
    // the types declared now.
    const std::vector<ColumnInfo>& cols = lastRead_.columns;
    int calculated = 0;
    for (int i = 0; i < FieldDefs().Count(); ++i)
        if (FieldDefs().Items(i).kind == FieldKind::Calculated) ++calculated;
    if (FieldCount() != static_cast<int>(cols.size()) + calculated) return false;
    for (size_t i = 0; i < cols.size(); ++i) {
        FieldType type = cols[i].type;
        if (const FieldDef* declared = FieldDefs().Find(cols[i].name); declared && declared->kind == FieldKind::Data)
            type = declared->type;
        const Field* f = Fields(static_cast<int>(i));
        if (!core::SameText(f->FieldName(), cols[i].name) || f->DataType() != type) return false;
    }
    // InternalOpen returns right after a reuse, before its own call to register, so it is done
    // here.
    d.RegisterDataSet(this);
    AddReadRecords(rows);
    rowsReused_ = true;
    return true;
}

void Query::Reopen() {
    if (!Active()) {
        Open();
        return;
    }
    // The flag is up only while Close runs; InternalClose reads it to tell a Reopen from a plain
    // Close, which keeps no rows.
    reopening_ = true;
    try {
        Close();
    } catch (...) {
        reopening_ = false;
        haveRowsAsRead_ = false;
        rowsAsRead_ = {};
        throw;
    }
    reopening_ = false;
    try {
        Open();
    } catch (...) {
        // Open can fail before LoadRowsAsRead has taken the rows, for instance in Connection. They
        // are dropped so that a later plain Open does not find them.
        haveRowsAsRead_ = false;
        rowsAsRead_ = {};
        throw;
    }
}

void Query::InternalClose() {
    // Only a Reopen keeps the rows, and only when they can be told to be as read.
    if (reopening_ && reusableRows_ && lastRead_.stamp.known) haveRowsAsRead_ = TakeRowsAsRead(rowsAsRead_);
}

// With cached updates nothing is sent here; ApplyRecord later picks the statement by the record's
// status.
void Query::InternalPost(Record& rec, bool inserted) {
    if (CachedUpdates()) return;
    WriteRow(rec, inserted ? UpdateKind::Insert : UpdateKind::Modify);
}

void Query::InternalDelete(Record& rec) {
    if (CachedUpdates()) return;
    WriteRow(rec, UpdateKind::Delete);
}

void Query::ApplyRecord(const Record& rec) {
    switch (rec.status) {
        case db::UpdateStatus::Inserted: WriteRow(rec, UpdateKind::Insert); break;
        case db::UpdateStatus::Deleted: WriteRow(rec, UpdateKind::Delete); break;
        case db::UpdateStatus::Modified: WriteRow(rec, UpdateKind::Modify); break;
        default: break;
    }
}

// An update object replaces the generated statements altogether: an empty text for this kind sends
// nothing and does not fall back to RunGenerated.
void Query::WriteRow(const Record& rec, UpdateKind kind) {
    if (updateObject_) {
        std::string sql = updateObject_->SQL(kind).Text();
        if (IsEmptyStatement(sql)) return;
        RunUpdateStatement(sql, rec, kind);
        return;
    }
    RunGenerated(rec, kind);
}

// ":FIELD" is the row's value, ":OLD_FIELD" the value as it was read.
void Query::RunUpdateStatement(const std::string& sql, const Record& rec, UpdateKind kind) {
    db::Params ps;
    std::string text = ps.ParseSQL(sql);
    Binds binds;
    for (int i = 0; i < ps.Count(); ++i) {
        std::string name = core::UpperCase(ps.Items(i)->Name());
        const Field* f = FindField(name);
        bool old = false;
        // The full name is tried first, so a real field OLD_PRICE wins over the old value of
        // PRICE. Otherwise ":OLD_ID" loses its first 4 characters and finds ID.
        if (!f && name.size() > 4 && name.compare(0, 4, "OLD_") == 0) {
            f = FindField(name.substr(4));
            old = true;
        }
        if (!f) Error("No value for parameter '" + ps.Items(i)->Name() + "'");
        size_t idx = static_cast<size_t>(f->Index());
        const db::Value& v = old ? rec.OldValue(idx) : rec.values[idx];
        binds.push_back(Bind{name, f->DataType(), ParamDir::In, v});
    }
    ExecResult r = Connection().Execute(text, binds);
    std::string verb = FirstWord(text);
    (void)kind;
    // These three verbs must touch exactly one row. Other statements, such as a block starting
    // with BEGIN, are not held to a count.
    if ((verb == "UPDATE" || verb == "DELETE" || verb == "INSERT") && r.rowsAffected != 1) Error("Update failed");
}

// Without an update object the statement is made from the fields' origins and
// provider flags: changed updatable columns are set, rows are found by the key
// fields (or every where-field when no key is flagged).
void Query::RunGenerated(const Record& rec, UpdateKind kind) {
    // A table set on the query wins. Otherwise the first updatable field with an origin names it,
    // so in a join the order of the fields decides.
    std::string table = updateTable_;
    if (table.empty())
        for (int i = 0; i < FieldCount(); ++i)
            if (!Fields(i)->OriginTable().empty() && (Fields(i)->ProviderFlags() & pfInUpdate)) {
                table = Fields(i)->OriginTable();
                break;
            }
    if (table.empty()) Error("Cannot modify a read-only dataset");

    struct Col {
        const Field* f;
        std::string column;
    };
    std::vector<Col> cols;
    bool anyKey = false;
    for (int i = 0; i < FieldCount(); ++i) {
        const Field* f = Fields(i);
        if (f->Calculated()) continue;
        std::string column = f->OriginColumn();
        // Columns of the other tables in a join are left out. A field with no origin takes part
        // under its own name, but only when updateTable_ is set.
        if (f->OriginTable().empty() || !core::SameText(f->OriginTable(), table)) {
            if (!updateTable_.empty() && f->OriginTable().empty()) column = f->FieldName();
            else continue;
        }
        if (column.empty()) column = f->FieldName();
        cols.push_back({f, column});
        if (f->ProviderFlags() & pfInKey) anyKey = true;
    }

    Binds binds;
    auto bind = [&](const Field* f, const db::Value& v) {
        // The number is the count of binds so far, which keeps text and list in step: renaming the
        // row with ID 7 gives "SET NAME = :P0 WHERE ID = :P1" and two binds. The SET part must
        // therefore be built before the WHERE part.
        std::string name = "P" + std::to_string(binds.size());
        binds.push_back(Bind{name, f->DataType(), ParamDir::In, v});
        return ":" + name;
    };
    auto oldOf = [&](const Field* f) -> db::Value {
        size_t i = static_cast<size_t>(f->Index());
        return rec.OldValue(i);
    };
    // Rows are looked up by their old values, so a row whose key was edited is still found. Null
    // needs IS NULL, because "= NULL" is not true for any row in SQL. Blobs are left out of the
    // comparison.
    auto where = [&]() {
        std::string w;
        for (auto& c : cols) {
            db::ProviderFlags fl = c.f->ProviderFlags();
            bool use = anyKey ? (fl & pfInKey) != 0 : (fl & pfInWhere) != 0;
            if (!use || c.f->IsBlob()) continue;
            w += w.empty() ? " WHERE " : " AND ";
            const db::Value& v = oldOf(c.f);
            w += v.IsNull() ? c.column + " IS NULL" : c.column + " = " + bind(c.f, v);
        }
        return w;
    };

    std::string sql;
    if (kind == UpdateKind::Insert) {
        std::string names, values;
        for (auto& c : cols) {
            const db::Value& v = rec.values[static_cast<size_t>(c.f->Index())];
            // A Null is left out of the column list, so the column's default on the server
            // applies.
            if (!(c.f->ProviderFlags() & pfInUpdate) || v.IsNull()) continue;
            names += (names.empty() ? "" : ", ") + c.column;
            values += (values.empty() ? "" : ", ") + bind(c.f, v);
        }
        if (names.empty()) return;
        sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")";
    } else if (kind == UpdateKind::Modify) {
        std::string sets;
        for (auto& c : cols) {
            const db::Value& v = rec.values[static_cast<size_t>(c.f->Index())];
            if (!(c.f->ProviderFlags() & pfInUpdate) || v == oldOf(c.f)) continue;
            sets += (sets.empty() ? "" : ", ") + c.column + " = " + bind(c.f, v);
        }
        if (sets.empty()) return;
        sql = "UPDATE " + table + " SET " + sets;
        sql += where();
    } else {
        sql = "DELETE FROM " + table + where();
    }
    ExecResult r = Connection().Execute(sql, binds);
    // For an update or delete, 0 rows means that the old values no longer match, for instance
    // after a change by another session; more than one means that they do not tell the rows apart.
    if (r.rowsAffected != 1) Error("Update failed");
}

void Query::RefreshFromMaster() {
    db::DataSet* master = masterLink_.DataSet();
    // When the master is closed the detail keeps the rows it has.
    if (!master || !master->Active()) return;
    // Each DisableControls needs its EnableControls, on the failing path too, or the controls
    // would stay disabled after an error in Close or Open. In between, BindsForRun picks up the
    // master's current row.
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

void Query::MasterLink::ActiveChanged() {
    if (query_->Active()) query_->RefreshFromMaster();
}

void Query::MasterLink::RecordChanged(Field* field) {
    // A null field stands for the record as a whole; a call about a single field does not refresh
    // the detail.
    if (field == nullptr && query_->Active()) query_->RefreshFromMaster();
}

}  // namespace db
