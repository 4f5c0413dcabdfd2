/*
 * Raises the dataset layer's own errors, with code 0 and no SQL.
 */
#include "platform/db/Errors.h"

namespace db {

void DatabaseError(const std::string& message, const std::string& componentName) {
    if (componentName.empty()) throw EDatabaseError(message);
    throw EDatabaseError(componentName + ": " + message);
}

}  // namespace db
