#pragma once
// A dataset over rows in memory with declared fields: the in-memory tables the
// windows use for criteria, selections and work lists.
#include <string>

#include "platform/db/DataSet.h"

namespace db {

class MemoryTable : public DataSet {
public:
    MemoryTable() = default;

    // Declares a field (strings are 20 characters unless said); only while closed.
    void AddFieldDef(std::string name, FieldType type, int size = 0, bool required = false);
    // Empties the rows and keeps the fields; the table stays open.
    void EmptyTable();
    // Copies another dataset's fields and rows (fields by position) and opens.
    void LoadFrom(DataSet& source);

protected:
    void InternalOpen() override;
    void InternalClose() override;
};

}  // namespace db
