#pragma once
// The query component: SQL text as a list of lines in the system's Oracle dialect,
// named parameters, rows buffered as a dataset, cached updates through an update
// object, and master-detail through a data source.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/StringList.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Params.h"
#include "platform/db/UpdateSQL.h"

namespace db {

class Database;

class Query : public DataSet {
public:
    Query();
    explicit Query(db::Database* database);
    ~Query() override;

    // The connection: set directly, or found by its alias ("Data_Base") when opening.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string v);
    db::Database* Database() const;
    void SetDatabase(db::Database* db);

    // The text; changing it closes the query and parses its parameters again (values
    // of parameters of the same name are kept).
    core::StringList& SQL() { return *sql_; }
    const core::StringList& SQL() const { return *sql_; }
    // The text handed to the engine ("::" read as ":").
    std::string Text();

    db::Params& Params();
    Param* ParamByName(std::string_view name);
    int ParamCount() { return Params().Count(); }

    void Prepare();
    void UnPrepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }
    // Runs DML, DDL or an anonymous block; out binds are written back to the parameters.
    void ExecSQL();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    // Master-detail: parameters nobody bound take the master's field of the same name,
    // and the query opens again when the master scrolls.
    db::DataSource* DataSource() const { return masterLink_.DataSource(); }
    void SetDataSource(db::DataSource* ds) { masterLink_.SetDataSource(ds); }

    db::UpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(db::UpdateSQL* u) { updateObject_ = u; }
    // The table generated statements write ("KORVA_VEN.ROMANEIO"); by default the table
    // the first updatable field came from.
    const std::string& UpdateTableName() const { return updateTable_; }
    void SetUpdateTableName(std::string v) { updateTable_ = std::move(v); }

    // A query whose rows Reopen may load again: each open then notes what its rows were
    // read from (the connection, the text, the binds, the engine's stamp before the read).
    bool ReusableRows() const { return reusableRows_; }
    void SetReusableRows(bool v) { reusableRows_ = v; }
    // Close and Open, with every event, every pending edit and cached change dropped; but
    // when the rows read last would be read again (a query with ReusableRows and cached
    // updates, the same connection, text and binds, and the engine's stamp unchanged
    // since that read) those rows, as read, are loaded instead of running the statement.
    void Reopen();
    // Whether the last open loaded the rows as read before instead of running the statement.
    bool RowsReused() const { return rowsReused_; }

    // Rows are read all at once; kept for code that asks for it.
    void FetchAll() {}
    bool RequestLive() const { return true; }
    void SetRequestLive(bool) {}
    bool UniDirectional() const { return false; }
    void SetUniDirectional(bool) {}

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalPost(Record& rec, bool inserted) override;
    void InternalDelete(Record& rec) override;
    void ApplyRecord(const Record& rec) override;

private:
    class MasterLink : public DataLink {
    public:
        explicit MasterLink(Query* q) : query_(q) {}
        void ActiveChanged() override;
        void RecordChanged(Field* field) override;

    private:
        Query* query_;
    };

    void SyncText();
    db::Database& Connection();
    Binds BindsForRun();
    void WriteRow(const Record& rec, UpdateKind kind);
    void RunUpdateStatement(const std::string& sql, const Record& rec, UpdateKind kind);
    void RunGenerated(const Record& rec, UpdateKind kind);
    void RefreshFromMaster();
    // The reuse of Reopen: loads the rows taken while closing when they are still what
    // the statement reads; false, having dropped them, when it has to run.
    bool LoadRowsAsRead(db::Database& d, const Binds& binds);

    std::string databaseName_;
    db::Database* database_ = nullptr;
    std::unique_ptr<core::StringList> sql_;
    bool textChanged_ = true;
    std::string engineText_;
    // The engine's statement for engineText_, so a re-open does not find the text again.
    std::shared_ptr<KeptStatement> kept_;
    db::Params params_;
    bool prepared_ = false;
    std::int64_t rowsAffected_ = 0;
    db::UpdateSQL* updateObject_ = nullptr;
    std::string updateTable_;
    MasterLink masterLink_{this};

    // What the rows of the last open were read from, when ReusableRows.
    struct LastRead {
        db::Database* database = nullptr;
        db::Engine* engine = nullptr;
        std::string text;
        Binds binds;
        std::vector<ColumnInfo> columns;
        ChangeStamp stamp;
    };
    bool reusableRows_ = false;
    bool rowsReused_ = false;
    bool reopening_ = false;
    LastRead lastRead_;
    bool haveRowsAsRead_ = false;
    RowsAsRead rowsAsRead_;
};

}  // namespace db
