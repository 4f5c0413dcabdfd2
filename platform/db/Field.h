#pragma once
// Fields of a dataset: one column of the current row, read and written through the
// conversions the system's code calls (AsString, AsFloat, AsDateTime...), with the
// display properties and events the windows set in their AfterOpen handlers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/db/Value.h"

namespace db {

class DataSet;

enum class FieldKind { Data, Calculated };

// Which generated statements a field takes part in (update, where, key).
enum ProviderFlag : unsigned { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using ProviderFlags = unsigned;

// A declared field: memory-table columns, and the persistent field types a query
// states where an expression hides the column's type.
struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0;  // characters of a string field; 20 when a string is declared without one
    bool required = false;
    FieldKind kind = FieldKind::Data;
    int precision = 0;
    int scale = 0;
};

class FieldDefs {
public:
    FieldDef& Add(std::string name, FieldType type, int size = 0, bool required = false);
    FieldDef& AddCalculated(std::string name, FieldType type, int size = 0);
    int Count() const { return static_cast<int>(defs_.size()); }
    const FieldDef& Items(int i) const { return defs_.at(static_cast<size_t>(i)); }
    const FieldDef* Find(std::string_view name) const;
    void Clear() { defs_.clear(); }
    bool Empty() const { return defs_.empty(); }

private:
    std::vector<FieldDef> defs_;
};

class Field {
public:
    using NotifyEvent = std::function<void(Field* sender)>;
    using GetTextEvent = std::function<void(Field* sender, std::string& text, bool displayText)>;
    using SetTextEvent = std::function<void(Field* sender, const std::string& text)>;

    Field(db::DataSet* dataSet, const FieldDef& def, int index);

    const std::string& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    FieldKind Kind() const { return kind_; }
    bool Calculated() const { return kind_ == FieldKind::Calculated; }
    bool IsDateTime() const { return type_ == FieldType::Date || type_ == FieldType::DateTime; }
    bool IsBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }
    bool IsNumeric() const;
    int Size() const { return size_; }
    int Precision() const { return precision_; }
    int Scale() const { return scale_; }
    int Index() const { return index_; }
    int FieldNo() const { return index_ + 1; }
    db::DataSet* DataSet() const { return dataSet_; }
    // "SCHEMA.TABLE.COLUMN" where the engine knows where the column came from.
    const std::string& Origin() const { return origin_; }
    void SetOrigin(std::string v) { origin_ = std::move(v); }
    const std::string& OriginTable() const { return originTable_; }
    const std::string& OriginColumn() const { return originColumn_; }
    void SetOriginTable(std::string table, std::string column);

    // The value as a variant; dates travel as day numbers.
    db::Value Value() const;
    void SetValue(const db::Value& v);
    db::Value AsVariant() const { return Value(); }
    void SetAsVariant(const db::Value& v) { SetValue(v); }
    bool IsNull() const;
    void Clear() { SetValue(db::Value()); }

    std::string AsString() const;
    void SetAsString(const std::string& v);
    std::int64_t AsInteger() const;
    void SetAsInteger(std::int64_t v);
    double AsFloat() const;
    void SetAsFloat(double v);
    core::Currency AsCurrency() const;
    void SetAsCurrency(core::Currency v);
    core::TDateTime AsDateTime() const;
    void SetAsDateTime(core::TDateTime v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    Blob AsBytes() const;
    void SetAsBytes(const Blob& v);

    // The value as the row was read (before the pending edit) and as it is now.
    db::Value OldValue() const;
    db::Value NewValue() const { return Value(); }

    // Edit text (what an edit control shows) and display text (grids, reports).
    std::string Text() const;
    void SetText(const std::string& v);
    std::string DisplayText() const;

    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string v);
    const std::string& EditFormat() const { return editFormat_; }
    void SetEditFormat(std::string v) { editFormat_ = std::move(v); }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(std::string v) { editMask_ = std::move(v); }
    const std::string& DisplayLabel() const { return displayLabel_.empty() ? name_ : displayLabel_; }
    void SetDisplayLabel(std::string v) { displayLabel_ = std::move(v); }
    int DisplayWidth() const;
    void SetDisplayWidth(int v) { displayWidth_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    db::ProviderFlags ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(db::ProviderFlags v) { providerFlags_ = v; }
    // A BLOB or memo field written in the pending edit.
    bool Modified() const;
    void SetModified(bool v);

    GetTextEvent OnGetText;
    SetTextEvent OnSetText;
    NotifyEvent OnValidate;
    NotifyEvent OnChange;

private:
    friend class DataSet;
    std::string FormatValue(const db::Value& v, bool display) const;

    db::DataSet* dataSet_;
    std::string name_;
    FieldType type_;
    FieldKind kind_;
    int size_ = 0;
    int precision_ = 0;
    int scale_ = 0;
    int index_;
    std::string origin_, originTable_, originColumn_;
    std::string displayFormat_, editFormat_, editMask_, displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    bool required_ = false;
    bool readOnly_ = false;
    db::ProviderFlags providerFlags_ = pfInUpdate | pfInWhere;
};

}  // namespace db
