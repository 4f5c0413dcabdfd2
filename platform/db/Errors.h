#pragma once
// Errors of the dataset layer. A database failure keeps the Oracle-style text as its
// message, because the error window translates by that text; the code is the ORA
// number (0 for the layer's own errors, such as "Field 'X' not found").
#include <string>

#include "platform/core/Exceptions.h"

namespace db {

class EDatabaseError : public core::Exception {
public:
    explicit EDatabaseError(std::string message, int oraCode = 0, std::string sql = {})
        : core::Exception(std::move(message)), code_(oraCode), sql_(std::move(sql)) {}
    int Code() const { return code_; }               // 1 for ORA-00001; 0 when not from the engine
    const std::string& Sql() const { return sql_; }  // the statement that failed, when known

private:
    int code_;
    std::string sql_;
};

// Raises EDatabaseError, prefixed with the component's name when it has one
// ("Q_Romaneio: Field 'X' not found"), as the classic dataset errors read.
[[noreturn]] void DatabaseError(const std::string& message, const std::string& componentName = {});

}  // namespace db
