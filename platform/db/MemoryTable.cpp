#include "platform/db/MemoryTable.h"

namespace db {

void MemoryTable::AddFieldDef(std::string name, FieldType type, int size, bool required) {
    if (Active()) Error("Cannot perform this operation on an open dataset");
    FieldDefs().Add(std::move(name), type, size, required);
}

void MemoryTable::InternalOpen() {
    ClearFields();
    for (int i = 0; i < FieldDefs().Count(); ++i) AddField(FieldDefs().Items(i));
}

void MemoryTable::InternalClose() {}

void MemoryTable::EmptyTable() {
    if (!Active()) return;
    Cancel();
    ClearRecords();
    RebuildView();
    First();
}

void MemoryTable::LoadFrom(DataSet& source) {
    Close();
    FieldDefs().Clear();
    for (int i = 0; i < source.FieldCount(); ++i) {
        Field* f = source.Fields(i);
        FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), false);
    }
    Open();
    DisableControls();
    try {
        Bookmark b = source.GetBookmark();
        source.First();
        while (!source.Eof()) {
            std::vector<db::Value> values;
            for (int i = 0; i < source.FieldCount(); ++i) values.push_back(source.Fields(i)->Value());
            AddLoadedRecord(values);
            source.Next();
        }
        if (source.BookmarkValid(b)) source.GotoBookmark(b);
    } catch (...) {
        EnableControls();
        throw;
    }
    RebuildView();
    EnableControls();
    First();
}

}  // namespace db
