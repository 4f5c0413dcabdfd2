// A tiny module with its own copy of the engine, loaded by the engine tests the way
// the host loads korvamod2: it builds an engine on the host's handle, registers a
// routine of its own copy, runs statements and leaves.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/db/sql/SqliteEngine.h"

namespace {

db::RoutineRegistry& Routines() {
    static db::RoutineRegistry registry;
    static bool once = [] {
        db::Routine r;
        r.name = "KORVA.PKG_PLUGIN.NOME";
        r.result = db::FieldType::String;
        r.body = [](db::RoutineCall& c) { c.result = db::Value("plugin"); };
        registry.Register(std::move(r));
        return true;
    }();
    (void)once;
    return registry;
}

std::unique_ptr<db::Engine> g_engine;
std::string g_result;

}  // namespace

#define EXPORT __attribute__((visibility("default")))

extern "C" {

EXPORT const char* plugin_open(sqlite3* handle) {
    try {
        db::EngineOptions o;
        o.routines = &Routines();
        g_engine = db::OpenSqliteEngine(handle, false, o);
    } catch (const std::exception& e) {
        return (g_result = e.what()).c_str();
    }
    return nullptr;
}

// The first column of the first row as text ("" for null), or "error: ...".
EXPORT const char* plugin_scalar(const char* sql) {
    try {
        db::Binds none;
        auto r = g_engine->Execute(sql, none);
        g_result.clear();
        if (r.rows && r.rows->Next()) {
            const db::Value& v = r.rows->Get(0);
            g_result = v.IsNull()      ? ""
                       : v.IsText()    ? v.Text()
                       : v.IsInteger() ? std::to_string(v.Integer())
                                       : std::to_string(v.Float());
        }
    } catch (const std::exception& e) {
        g_result = std::string("error: ") + e.what();
    }
    return g_result.c_str();
}

EXPORT void plugin_set_company(long long company) { g_engine->Session().SetCompany(db::Value(std::int64_t{company})); }

EXPORT void plugin_close() { g_engine.reset(); }

}  // extern "C"
