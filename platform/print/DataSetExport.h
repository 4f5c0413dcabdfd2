#pragma once
// A dataset's rows to a spreadsheet: a header row of the fields' display names,
// then one row per record with typed cells.
#include <string>

namespace db {
class DataSet;
}

namespace print {

// Float, currency and integer fields go as numbers, dates and date-times as
// date values, everything else as its display text; nulls stay empty. The
// dataset is walked from its first row and left on the row it was on.
// Returns the file written (.xls names become .xlsx).
std::string ExportDataSet(db::DataSet& dataSet, const std::string& path, const std::string& sheetName = "Relatório");

}  // namespace print
