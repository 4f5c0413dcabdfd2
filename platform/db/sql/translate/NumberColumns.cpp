// Pass "number-columns". A value written into a NUMBER column is stored as Oracle stores it:
// NUMBER(p,s) rounded to s decimals (halves away from zero), INTEGER to a whole
// number, a plain NUMBER to its 15 significant digits (`ORA_NUMBER_STORE`). The
// precision itself is the column's CHECK (ORA-01438), so every path is held to it.
//
// A table's row key (a single-column integer key SQLite keeps as the row's own key)
// takes every value it is written through `ORA_ROW_KEY`: SQLite would number a row
// written with a NULL key, even under NOT NULL, where Oracle refuses it (ORA-01400,
// ORA-01407 in an UPDATE). An INSERT that leaves the key out writes it NULL.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"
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

// ORA_ROW_KEY(value, p, s, 'S.T.C', updating) around the value [a, e).
void WrapRowKey(Tokens& t, size_t a, size_t e, const std::string& declared, const std::string& column, bool update) {
    int precision, scale;
    if (a >= e || !StoredScale(declared, precision, scale)) return;
    std::string before = t[a].before;
    t[a].before = "";
    t.insert(t.begin() + e, {O(","), N(std::to_string(precision)), O(","), N(std::to_string(scale)), O(","),
                             S(column), O(","), N(update ? "1" : "0"), O(")")});
    t.insert(t.begin() + a, {W("ORA_ROW_KEY", before), O("(")});
}

// An INSERT whose column list leaves the row key out: the key is listed and each row
// gives it NULL, so the key's check refuses the row as Oracle does (no row, no error).
bool ListOmittedKey(Tokens& t, const InsertShape& insert, const std::string& key) {
    if (key.empty() || !t[insert.source - 1].IsOp(")")) return false;
    for (auto& c : insert.columns)
        if (c == key) return false;
    if (t[insert.source].IsWord("VALUES")) {
        for (size_t n = insert.values.size(); n-- > 0;)
            if ((n + 1) % insert.columns.size() == 0) t.insert(t.begin() + insert.values[n].second, {O(","), W("NULL")});
    } else {
        Block b = ScanBlock(t, insert.valuesAt);
        t.insert(t.begin() + (b.from ? b.from : b.end), {O(","), W("NULL")});
    }
    t.insert(t.begin() + insert.source - 1, {O(","), Q(key)});
    return true;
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
        std::string key = cat.RowKey(update->table);
        for (size_t n = update->assignments.size(); n-- > 0;) {
            const Assignment& set = update->assignments[n];
            std::string column = UpperName(t[set.column]);
            if (!key.empty() && column == key)
                WrapRowKey(t, set.value.first, set.value.second, cat.ColumnType(update->table, column),
                           update->table + "." + column, true);
            else
                WrapStored(t, set.value.first, set.value.second, cat.ColumnType(update->table, column));
        }
        return;
    }
    auto insert = ReadInsert(t, cat);
    if (!insert) return;
    std::string key = cat.RowKey(insert->table);
    if (ListOmittedKey(t, *insert, key)) insert = ReadInsert(t, cat);
    if (!insert) return;
    // From the last value back, so the wraps leave the earlier positions as they are.
    for (size_t n = insert->values.size(); n-- > 0;) {
        const std::string& column = insert->columns[n % insert->columns.size()];
        if (!key.empty() && column == key)
            WrapRowKey(t, insert->values[n].first, insert->values[n].second, cat.ColumnType(insert->table, column),
                       insert->table + "." + column, false);
        else
            WrapStored(t, insert->values[n].first, insert->values[n].second, cat.ColumnType(insert->table, column));
    }
}

}  // namespace db::sql::translate
