#pragma once
// The engine the SQL harnesses run on: a fresh in-memory database per input, with a
// few tables of the kinds the system uses (numbers, texts, dates, a sequence), so that
// one input's DDL or DML never changes what the next one meets. SQLite's progress
// handler stops the statements of one input after a bounded amount of work (some
// 400,000 virtual machine steps), so a statement that is merely slow (a
// large cross join) or a block's own endless loop (WHILE X < 5 with X never growing:
// it runs as one statement per step) is not reported as a hang; the block's own statements
// count against the same bound (FOR I IN 1 .. 2053599449 LOOP NULL; END LOOP never
// reaches SQLite), and the block ends in ORA-01013, a cancelled call.
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Engine.h"
#include "platform/db/sql/SqliteEngine.h"

namespace fuzz {

inline long gSteps = 0;

inline int StopLongStatements(void*) { return ++gSteps > 100000 ? 1 : 0; }  // x 4 VM steps

inline std::unique_ptr<db::Engine> OpenEngine() {
    sqlite3* handle = nullptr;
    if (sqlite3_open(":memory:", &handle) != SQLITE_OK) std::abort();
    db::EngineOptions options;
    options.cancelled = [] { return StopLongStatements(nullptr) != 0; };  // the same count
    auto e = db::OpenSqliteEngine(handle, true, options);
    db::Binds none;
    for (const char* setup : {
             "CREATE TABLE KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10) NOT NULL, CODIGO_EMPRESA NUMBER(4), "
             "NOME VARCHAR2(40), DATA_PEDIDO DATE DEFAULT SYSDATE, VALOR NUMBER(15,2), "
             "CONSTRAINT PK_PEDIDO PRIMARY KEY (SEQUENCIAL_PEDIDO))",
             "CREATE TABLE KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER(10) PRIMARY KEY, "
             "SEQUENCIAL_PEDIDO NUMBER(10) REFERENCES KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO), QUANTIDADE NUMBER, "
             "PRODUTO VARCHAR2(20))",
             "CREATE TABLE KORVA.LOG_KORVA (ID NUMBER(10), TEXTO VARCHAR2(30))",
             "CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO START WITH 100 INCREMENT BY 1 NOCACHE",
             "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NOME, VALOR) VALUES (1, 1, 'ABC', 10.5)",
             "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NOME, VALOR) VALUES (2, 1, 'De', 0.1)",
             "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (1, 1, 2.5, '010')",
         })
        e->Execute(setup, none);
    gSteps = 0;
    sqlite3_progress_handler(handle, 4, StopLongStatements, nullptr);
    return e;
}

// Runs a text as the system would and reads a few rows, swallowing the errors it
// reports (what a user would see); anything else escapes and is a finding.
inline void Run(db::Engine& e, std::string_view text) {
    db::Binds binds{{"1", db::FieldType::Integer, db::ParamDir::In, db::Value(std::int64_t(1))},
                    {"N", db::FieldType::Float, db::ParamDir::In, db::Value(2.5)},
                    {"T", db::FieldType::String, db::ParamDir::InOut, db::Value(std::string("x"))}};
    gSteps = 0;
    try {
        db::ExecResult r = e.Execute(text, binds);
        if (r.rows)
            for (int n = 0; n < 100 && r.rows->Next(); ++n) {}
    } catch (const core::Exception&) {}
}

}  // namespace fuzz
