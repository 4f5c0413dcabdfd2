// Pass "empty-string-is-null". The empty string is NULL (Oracle stores and compares '' as NULL).
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void EmptyStringIsNull(Tokens& t, Context&) {
    for (auto& k : t)
        if (k.kind == Tok::String && k.text.empty()) {
            k.kind = Tok::Word;
            k.text = "NULL";
        }
}

}  // namespace db::sql::translate
