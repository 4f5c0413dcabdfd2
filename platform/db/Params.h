#pragma once
// Parameters of a statement, parsed from the ":NAME" and ":1" marks of its text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/db/Engine.h"

namespace db {

class Field;

class Param {
public:
    explicit Param(std::string name, ParamDir dir = ParamDir::In);

    const std::string& Name() const { return name_; }
    // The name as the engine's binds carry it.
    const std::string& UpperName() const { return upper_; }
    FieldType DataType() const { return type_; }
    void SetDataType(FieldType t) { type_ = t; }
    ParamDir ParamType() const { return dir_; }
    void SetParamType(ParamDir d) { dir_ = d; }
    // Set by any assignment; a statement refuses to run with a parameter nobody bound.
    bool Bound() const { return bound_; }
    void SetBound(bool b) { bound_ = b; }

    const db::Value& Value() const { return value_; }
    void SetValue(const db::Value& v);
    bool IsNull() const { return value_.IsNull(); }
    void Clear();

    // An empty text binds Null, as Oracle keeps it.
    void SetAsString(const std::string& v);
    void SetAsInteger(std::int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(core::Currency v);
    void SetAsDate(core::TDateTime v);
    void SetAsDateTime(core::TDateTime v);
    void SetAsBoolean(bool v);
    void SetAsBlob(const Blob& v);
    void SetAsBlob(const std::string& bytes);
    void SetAsMemo(const std::string& v);
    // Takes the field's value and type (master-detail, parameter copies).
    void AssignField(const Field& f);
    void Assign(const Param& other);

    std::string AsString() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    core::TDateTime AsDateTime() const;

private:
    void Set(FieldType t, db::Value v);
    std::string name_, upper_;
    FieldType type_ = FieldType::Unknown;
    ParamDir dir_ = ParamDir::In;
    db::Value value_;
    bool bound_ = false;
};

class Params {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    Param* Items(int i) const;
    Param* operator[](int i) const { return Items(i); }
    Param* FindParam(std::string_view name) const;
    // Raises "Parameter 'X' not found".
    Param* ParamByName(std::string_view name) const;
    Param* CreateParam(std::string name, FieldType type = FieldType::Unknown, ParamDir dir = ParamDir::In);
    void Clear() { items_.clear(); }
    // Copies the values of the parameters of the same name (a changed text keeps them).
    void AssignValues(const Params& from);

    // Reads the marks of the text into this list (one parameter per distinct name, case
    // insensitive, none inside literals, quoted names or comments) and returns the text the
    // engine runs: "::" is a literal colon.
    std::string ParseSQL(std::string_view sql);

    // The binds the engine takes, upper-case names.
    Binds ToBinds() const;
    // Reads back out and in-out values.
    void FromBinds(const Binds& binds);

private:
    std::vector<std::unique_ptr<Param>> items_;
};

// The marks of a text, in order of first appearance, and the text for the engine.
struct ParsedSql {
    std::string text;
    std::vector<std::string> names;
};
ParsedSql ParseSqlParams(std::string_view sql);
// The same, read once for each short text while it stays among the texts kept (a query
// made afresh for each record of a run has its text read the first time only).
std::shared_ptr<const ParsedSql> ParsedSqlParams(std::string_view sql);

}  // namespace db
