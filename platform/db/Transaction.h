#pragma once
// A unit of work on a connection: it rolls back unless committed, on every path out,
// exceptions included. Opened while the connection already has a transaction running, it
// joins that one: committing or rolling back is then the outer owner's decision, so a
// write step can be called alone (tests) or from inside a larger run alike.
//
//   db::Transaction t(banco);
//   ... writes ...
//   t.Commit();
namespace db {

class Database;

class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the work permanent (a joined transaction leaves that to its owner).
    void Commit();
    // Undoes the work now instead of at the end of the scope.
    void Rollback();
    // True when this object joined a transaction someone else started.
    bool Joined() const { return joined_; }

private:
    Database& database_;
    bool joined_;
    bool done_ = false;
};

}  // namespace db
