// Pass "number-columns". A value written into a NUMBER column is stored as Oracle stores it:
// NUMBER(p,s) rounded to s decimals (halves away from zero), INTEGER to a whole
// number, a plain NUMBER to its 15 significant digits (`ORA_NUMBER_STORE`). The
// precision itself is the column's CHECK (ORA-01438), so every path is held to it.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

// The precision and scale a declared NUMBER type stores with (0, 0: a plain
// NUMBER); false for the types that are not NUMBER.
bool StoredScale(std::string_view declared, int& precision, int& scale) {
    std::string d = core::UpperCase(declared);
    precision = scale = 0;
    if (d.rfind("INT", 0) == 0) return precision = 38, true;
    if (d.rfind("NUMBER", 0) != 0 && d.rfind("NUMERIC", 0) != 0 && d.rfind("DECIMAL", 0) != 0) return false;
    ColumnInfo info;
    DeclaredType(d, &info);
    precision = info.precision, scale = info.scale;
    return true;
}

// A literal the column takes as written: nothing to round.
bool StoresAsWritten(const Token& k, int precision, int scale) {
    if (k.IsWord("NULL")) return true;
    if (k.kind != Tok::Number || k.text.find_first_of("eE") != std::string::npos) return false;
    auto dot = k.text.find('.');
    size_t decimals = dot == std::string::npos ? 0 : k.text.size() - dot - 1;
    return precision == 0 ? k.text.size() <= 16 : static_cast<int>(decimals) <= scale;
}

void WrapStored(Tokens& t, size_t a, size_t e, const std::string& declared) {
    int precision, scale;
    if (a >= e || !StoredScale(declared, precision, scale)) return;
    if (e == a + 1 && StoresAsWritten(t[a], precision, scale)) return;
    std::string before = t[a].before;
    t[a].before = "";
    t.insert(t.begin() + e, {O(","), N(std::to_string(precision)), O(","), N(std::to_string(scale)), O(")")});
    t.insert(t.begin() + a, {W("ORA_NUMBER_STORE", before), O("(")});
}

}  // namespace

void NumberColumns(Tokens& t, Context& c) {
    const Catalog& cat = c.catalog;
    if (t[0].IsWord("UPDATE")) {
        auto update = ReadUpdate(t);
        if (!update) return;
        // From the last value back, so the wraps leave the earlier positions as they are.
        for (size_t n = update->assignments.size(); n-- > 0;) {
            const Assignment& set = update->assignments[n];
            WrapStored(t, set.value.first, set.value.second, cat.ColumnType(update->table, UpperName(t[set.column])));
        }
        return;
    }
    auto insert = ReadInsert(t, cat);
    if (!insert) return;
    // From the last value back, so the wraps leave the earlier positions as they are.
    for (size_t n = insert->values.size(); n-- > 0;)
        WrapStored(t, insert->values[n].first, insert->values[n].second,
                   cat.ColumnType(insert->table, insert->columns[n % insert->columns.size()]));
}

}  // namespace db::sql::translate
