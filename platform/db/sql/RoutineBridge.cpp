// Registered routines as SQLite functions and table-valued functions.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/db/sql/Functions.h"
#include "platform/db/sql/Tokenizer.h"

namespace db::sql {

namespace {

// Made once per registration and handed to SQLite as a raw pointer, which frees it through the
// destructor RegisterRoutine gives. The routine is shared, so replacing it in the registry does
// not free it under a connection still using it; the host is only pointed to and must outlive the
// registration.
struct RoutineData {
    FunctionHost* host;
    std::shared_ptr<const Routine> routine;
    // The statement a routine written as one query runs, kept for its next call on this
    // connection: a note list calls seven of them a row, each found again by its text
    // (hashed, its literals scanned) on every call otherwise.
    std::shared_ptr<KeptStatement> kept = {};
};

[[noreturn]] void WrongArguments(const Routine& r) {
    throw Ora(6553, "PLS-306: wrong number or types of arguments in call to '" + r.name + "'");
}

// Arguments are matched by position, so only trailing ones can be left out. With three parameters
// of which the last has a default, two values get the default appended, one value throws at the
// second parameter, and four throw before any default is looked at. On return there is exactly one
// value per parameter.
std::vector<Value> Arguments(const Routine& r, int argc, sqlite3_value** argv) {
    std::vector<Value> args;
    args.reserve(std::max(static_cast<size_t>(argc), r.params.size()));
    for (int i = 0; i < argc; ++i) args.push_back(FromSqlite(argv[i]));
    if (args.size() > r.params.size()) WrongArguments(r);
    for (size_t i = args.size(); i < r.params.size(); ++i) {
        if (!r.params[i].defaultValue) WrongArguments(r);
        args.push_back(*r.params[i].defaultValue);
    }
    return args;
}

void CallFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* d = static_cast<RoutineData*>(sqlite3_user_data(ctx));
    // SQLite calls this from C code, which an exception must not unwind through, so the error's
    // text becomes the SQL function's error instead.
    try {
        auto args = Arguments(*d->routine, argc, argv);
        FunctionHost& h = d->host->Active();
        // The body gets the address of `kept`, not a copy, so what it stores there is still
        // present at the next call.
        RoutineCall call{*h.engine, *h.session, args, {}, {}, &d->kept};
        d->routine->body(call);
        ToSqlite(ctx, call.result);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Table functions: an eponymous virtual table whose hidden columns are the arguments.
struct Vtab {
    // Must stay the first member: SQLite only knows the address of `base`, and the callbacks cast
    // it back to the whole struct. Cursor relies on the same layout.
    sqlite3_vtab base{};
    RoutineData* data;
};
struct Cursor {
    sqlite3_vtab_cursor base{};
    // The whole result, filled by Filter before the first row is read.
    std::vector<std::vector<Value>> rows;
    size_t at = 0;
};

// The routine's columns come first, then one hidden column per parameter, in order; BestIndex
// finds an argument by that offset. An Integer ID, a String NAME of size 40 and one parameter
// declare x("ID" NUMBER(18), "NAME" VARCHAR2(40), "ARG$0" HIDDEN).
int Connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    auto* d = static_cast<RoutineData*>(aux);
    std::string ddl = "CREATE TABLE x(";
    for (size_t i = 0; i < d->routine->columns.size(); ++i) {
        if (i) ddl += ", ";
        ddl += "\"" + d->routine->columns[i].name + "\"";
        const ColumnInfo& c = d->routine->columns[i];
        switch (c.type) {
            case FieldType::Date:
            case FieldType::DateTime: ddl += " DATE"; break;
            case FieldType::Integer: ddl += " NUMBER(18)"; break;
            case FieldType::Float:
            case FieldType::Currency: ddl += " NUMBER"; break;
            case FieldType::String: ddl += " VARCHAR2(" + std::to_string(c.size ? c.size : 4000) + ")"; break;
            default: break;
        }
    }
    for (size_t i = 0; i < d->routine->params.size(); ++i)
        ddl +=
            std::string(d->routine->columns.empty() && i == 0 ? "" : ", ") + "\"ARG$" + std::to_string(i) + "\" HIDDEN";
    ddl += ")";
    int rc = sqlite3_declare_vtab(db, ddl.c_str());
    if (rc != SQLITE_OK) return rc;
    auto* v = new Vtab;
    v->data = d;
    *out = &v->base;
    return SQLITE_OK;
}

int BestIndex(sqlite3_vtab* vt, sqlite3_index_info* info) {
    auto* v = reinterpret_cast<Vtab*>(vt);
    int ncols = static_cast<int>(v->data->routine->columns.size());
    int nargs = static_cast<int>(v->data->routine->params.size());
    // For each parameter, the index of the constraint that supplies it, or -1.
    std::vector<int> at(nargs, -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // Conditions on the visible columns are left for SQLite to check on the rows returned.
        if (c.iColumn < ncols || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        // The argument comes from a table not yet read in this join order; refusing the plan makes
        // SQLite try another order.
        if (!c.usable) return SQLITE_CONSTRAINT;
        at[c.iColumn - ncols] = i;
    }
    int given = 0;
    for (int a = 0; a < nargs; ++a) {
        // Filter sees its values by position only, so the list has to end at the first parameter
        // not given.
        if (at[a] < 0) break;
        info->aConstraintUsage[at[a]].argvIndex = ++given;
        // Rows need not carry the hidden columns, and Column gives null past a row's end; a second
        // check of the equality by SQLite would then drop the row.
        info->aConstraintUsage[at[a]].omit = 1;
    }
    info->idxNum = given;
    info->estimatedCost = 10;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* vt) {
    delete reinterpret_cast<Vtab*>(vt);
    return SQLITE_OK;
}
int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = &(new Cursor)->base;
    return SQLITE_OK;
}
int Close(sqlite3_vtab_cursor* c) {
    delete reinterpret_cast<Cursor*>(c);
    return SQLITE_OK;
}

// Runs the routine to its end and buffers the rows. In a join SQLite may call it again on the same
// cursor with new arguments, hence the fresh rows and the reset position.
int Filter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv) {
    auto* c = reinterpret_cast<Cursor*>(cur);
    auto* v = reinterpret_cast<Vtab*>(cur->pVtab);
    const Routine& r = *v->data->routine;
    try {
        auto args = Arguments(r, argc, argv);
        FunctionHost& h = v->data->host->Active();
        RoutineCall call{*h.engine, *h.session, args, {}, {}, &v->data->kept};
        r.body(call);
        c->rows = std::move(call.rows);
        c->at = 0;
    } catch (const std::exception& e) {
        // SQLite owns this message and frees it with its own allocator, so the old one is released
        // here and the new one comes from sqlite3_mprintf. The "%s" keeps a percent sign in the
        // text from being read as a format.
        sqlite3_free(cur->pVtab->zErrMsg);
        cur->pVtab->zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}
int Next(sqlite3_vtab_cursor* cur) {
    ++reinterpret_cast<Cursor*>(cur)->at;
    return SQLITE_OK;
}
// True at once for an empty result, which keeps SQLite from asking Column for a row that is not
// there.
int Eof(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<Cursor*>(cur);
    return c->at >= c->rows.size();
}
int Column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
    auto* c = reinterpret_cast<Cursor*>(cur);
    const auto& row = c->rows[c->at];
    if (i < static_cast<int>(row.size())) ToSqlite(ctx, row[i]);
    else sqlite3_result_null(ctx);
    return SQLITE_OK;
}
int Rowid(sqlite3_vtab_cursor* cur, sqlite_int64* id) {
    *id = static_cast<sqlite_int64>(reinterpret_cast<Cursor*>(cur)->at + 1);
    return SQLITE_OK;
}

// A null xCreate makes the table usable by name without CREATE VIRTUAL TABLE, and a null xUpdate
// makes it read-only.
sqlite3_module MakeModule() {
    sqlite3_module m;
    std::memset(&m, 0, sizeof m);
    m.iVersion = 0;
    m.xConnect = Connect;
    m.xBestIndex = BestIndex;
    m.xDisconnect = Disconnect;
    m.xOpen = Open;
    m.xClose = Close;
    m.xFilter = Filter;
    m.xNext = Next;
    m.xEof = Eof;
    m.xColumn = Column;
    m.xRowid = Rowid;
    return m;
}
// SQLite keeps the pointer to the module, so it has to outlive every connection it is registered
// on.
const sqlite3_module kModule = MakeModule();

}  // namespace

void RegisterRoutine(sqlite3* db, FunctionHost* host, std::shared_ptr<const Routine> routine, Registrations* done) {
    auto* data = new RoutineData{host, routine};
    // SQLite runs this when the registration is replaced, when the connection closes, and also
    // when registering fails, so `data` must not be deleted after either create call.
    auto destroy = [](void* p) { delete static_cast<RoutineData*>(p); };
    if (routine->kind == RoutineKind::TableFunction) {
        sqlite3_create_module_v2(db, routine->name.c_str(), &kModule, data, destroy);
        if (done) done->modules.push_back(routine->name);
        return;
    }
    // Procedures are not registered with SQLite, so nothing else would free `data`.
    if (routine->kind != RoutineKind::Function) {
        delete data;
        return;
    }
    // -1 accepts any number of arguments, leaving the count to Arguments, which knows the
    // defaults. The function is not flagged deterministic, as its result may depend on the
    // session.
    sqlite3_create_function_v2(db, routine->name.c_str(), -1, SQLITE_UTF8, data, CallFunction, nullptr, nullptr,
                               destroy);
    if (done) done->functions.emplace_back(routine->name, -1);
}

}  // namespace db::sql
