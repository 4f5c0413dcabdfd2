#pragma once
// The update object of a cached-updates query: the statements that write one pending
// row. ":FIELD" takes the row's new value, ":OLD_FIELD" the value as it was read. An
// empty or comment-only statement does nothing, so rows can live in the cache alone.
#include <memory>
#include <string>

#include "platform/core/StringList.h"

namespace db {

enum class UpdateKind { Modify, Insert, Delete };

class UpdateSQL {
public:
    UpdateSQL();
    ~UpdateSQL();

    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    core::StringList& ModifySQL() { return *modify_; }
    core::StringList& InsertSQL() { return *insert_; }
    core::StringList& DeleteSQL() { return *delete_; }
    core::StringList& SQL(UpdateKind kind);

private:
    std::string name_;
    std::unique_ptr<core::StringList> modify_, insert_, delete_;
};

// True when the text holds nothing but blanks and comments.
bool IsEmptyStatement(std::string_view sql);

}  // namespace db
