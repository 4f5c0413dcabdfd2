#include "platform/print/DataSetExport.h"

#include <vector>

#include "platform/db/DataSet.h"
#include "platform/print/Spreadsheet.h"

namespace print {

namespace {

SheetCell CellOf(db::Field& f) {
    if (f.IsNull()) return {};
    switch (f.DataType()) {
        case db::FieldType::Integer: return SheetCell::Integer(f.AsInteger());
        case db::FieldType::Float:
        case db::FieldType::Currency: return SheetCell::Number(f.AsFloat());
        case db::FieldType::Date:
        case db::FieldType::DateTime: return SheetCell::DateTime(f.AsDateTime());
        default: return SheetCell::Text(f.DisplayText());
    }
}

}  // namespace

std::string ExportDataSet(db::DataSet& dataSet, const std::string& path, const std::string& sheetName) {
    SpreadsheetWriter sheet(path, sheetName);
    std::vector<std::string> captions;
    for (int i = 0; i < dataSet.FieldCount(); ++i) captions.push_back(dataSet.Fields(i)->DisplayLabel());
    sheet.AddHeader(captions);
    db::Bookmark where = dataSet.GetBookmark();
    dataSet.DisableControls();
    try {
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            std::vector<SheetCell> cells;
            for (int i = 0; i < dataSet.FieldCount(); ++i) cells.push_back(CellOf(*dataSet.Fields(i)));
            sheet.AddRow(cells);
        }
    } catch (...) {
        dataSet.EnableControls();
        throw;
    }
    if (where && dataSet.BookmarkValid(where)) dataSet.GotoBookmark(where);
    dataSet.EnableControls();
    sheet.Close();
    return sheet.Path();
}

}  // namespace print
