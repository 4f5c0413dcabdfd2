/*
 * Keeps links, a source and its dataset registered with one another, and passes dataset events on
 * to the links. A link adds itself to the source's list, and the source attaches itself to the
 * dataset. Events enter through DataEventNotify, which calls the links first and the source's own
 * handlers after them. The last state announced is remembered, so a state event that changes
 * nothing goes no further.
 */
#include "platform/db/DataSource.h"

#include <algorithm>

namespace db {

DataLink::~DataLink() { SetDataSource(nullptr); }

void DataLink::SetDataSource(db::DataSource* ds) {
    // AddLink does not look for duplicates; this return keeps a link from being listed, and so
    // notified, twice.
    if (source_ == ds) return;
    if (source_) source_->RemoveLink(this);
    source_ = ds;
    if (source_) source_->AddLink(this);
    ActiveChanged();
}

db::DataSet* DataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool DataLink::Active() const {
    db::DataSet* ds = DataSet();
    // A non-null dataset implies a non-null source_, so the dereference needs no check of its own.
    return ds && source_->Enabled() && ds->Active();
}

bool DataLink::Editing() const {
    db::DataSet* ds = DataSet();
    return ds && ds->Editing();
}

bool DataLink::Edit() {
    if (source_ && !Editing()) source_->Edit();
    // Asked again because the source may have declined, for instance with auto-edit off.
    return Editing();
}

DataSource::~DataSource() {
    if (dataSet_) dataSet_->DetachDataSource(this);
    // Cleared directly: SetDataSource would call RemoveLink and change links_ during this loop.
    for (DataLink* l : links_) l->source_ = nullptr;
}

void DataSource::SetDataSet(db::DataSet* ds) {
    if (dataSet_ == ds) return;
    if (dataSet_) dataSet_->DetachDataSource(this);
    dataSet_ = ds;
    if (dataSet_) dataSet_->AttachDataSource(this);
    lastState_ = State();
    std::vector<DataLink*> copy = links_;
    for (DataLink* l : copy) l->ActiveChanged();
    if (OnStateChange) OnStateChange(this);
}

void DataSource::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    lastState_ = State();
    std::vector<DataLink*> copy = links_;
    for (DataLink* l : copy) l->ActiveChanged();
}

// A disabled source reports Inactive even while its dataset is open.
DataSetState DataSource::State() const { return dataSet_ && enabled_ ? dataSet_->State() : DataSetState::Inactive; }

void DataSource::Edit() {
    if (autoEdit_ && dataSet_ && dataSet_->State() == DataSetState::Browse) dataSet_->Edit();
}

void DataSource::AddLink(DataLink* link) { links_.push_back(link); }

void DataSource::RemoveLink(DataLink* link) {
    const auto fim = std::remove(links_.begin(), links_.end(), link);
    if (fim == links_.end()) return;
    links_.erase(fim, links_.end());
    // Counted only when a link really left, since a new count makes a running notification search
    // the list.
    ++removals_;
}

void DataSource::DataEventNotify(DataEvent e, Field* field) {
    if (!enabled_) return;
    std::vector<DataLink*> copy = links_;
    // Every link of the copy is still there until one is removed: only then is each looked for
    // (a window's hundreds of controls would otherwise search the list once each).
    const std::uint64_t removals = removals_;
    auto alive = [&](DataLink* l) {
        return removals_ == removals || std::find(links_.begin(), links_.end(), l) != links_.end();
    };
    switch (e) {
        case DataEvent::ActiveChange:
        case DataEvent::EditingChange: {
            DataSetState now = State();
            if (now == lastState_) return;
            // The state decides the call, not the event: Inactive to Browse gives ActiveChanged,
            // while a change between two active states gives EditingChanged.
            bool activeFlip = (now == DataSetState::Inactive) != (lastState_ == DataSetState::Inactive);
            // Stored before the calls, so a nested event with the same state returns early.
            lastState_ = now;
            for (DataLink* l : copy)
                if (alive(l)) activeFlip ? l->ActiveChanged() : l->EditingChanged();
            if (OnStateChange) OnStateChange(this);
            if (activeFlip && OnDataChange) OnDataChange(this, nullptr);
            break;
        }
        case DataEvent::RecordChange:
            for (DataLink* l : copy)
                if (alive(l)) l->RecordChanged(field);
            if (OnDataChange) OnDataChange(this, field);
            break;
        case DataEvent::DataSetChange:
            for (DataLink* l : copy)
                if (alive(l)) l->DataSetChanged();
            if (OnDataChange) OnDataChange(this, nullptr);
            break;
        case DataEvent::DataSetScroll:
            for (DataLink* l : copy)
                if (alive(l)) l->DataSetScrolled();
            if (OnDataChange) OnDataChange(this, nullptr);
            break;
        case DataEvent::UpdateData:
            for (DataLink* l : copy)
                if (alive(l)) l->UpdateData();
            if (OnUpdateData) OnUpdateData(this);
            break;
    }
}

}  // namespace db
