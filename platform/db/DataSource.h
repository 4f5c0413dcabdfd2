#pragma once
// The link between a dataset and whatever follows its current row: data-aware
// controls, grids, and detail queries (master-detail).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"

namespace db {

class DataSource;

// One follower of a data source. Controls and detail queries derive from it.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    db::DataSource* DataSource() const { return source_; }
    void SetDataSource(db::DataSource* ds);
    db::DataSet* DataSet() const;
    bool Active() const;
    bool Editing() const;
    // Puts the dataset in edit mode when the source allows it (auto-edit); true when editing.
    bool Edit();

    virtual void ActiveChanged() {}
    virtual void RecordChanged(Field* /*field*/) {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled() { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void UpdateData() {}

private:
    friend class db::DataSource;
    db::DataSource* source_ = nullptr;
};

class DataSource {
public:
    using DataChangeEvent = std::function<void(DataSource* sender, Field* field)>;
    using NotifyEvent = std::function<void(DataSource* sender)>;

    DataSource() = default;
    explicit DataSource(db::DataSet* ds) { SetDataSet(ds); }
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    db::DataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::DataSet* ds);
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool v) { autoEdit_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    DataSetState State() const;
    // What a control calls when the user starts typing: edit mode when AutoEdit allows.
    void Edit();

    DataChangeEvent OnDataChange;
    NotifyEvent OnStateChange;
    NotifyEvent OnUpdateData;

    // --- used by DataSet and DataLink ---
    void DataEventNotify(DataEvent e, Field* field);
    void AddLink(DataLink* link);
    void RemoveLink(DataLink* link);
    void DataSetGone() { dataSet_ = nullptr; }

private:
    std::string name_;
    db::DataSet* dataSet_ = nullptr;
    bool autoEdit_ = true;
    bool enabled_ = true;
    DataSetState lastState_ = DataSetState::Inactive;
    std::vector<DataLink*> links_;
    std::uint64_t removals_ = 0;  // links removed so far, for the notifications under way
};

}  // namespace db
