#pragma once
// Spreadsheet export through libxlsxwriter. Files are always Open XML (.xlsx):
// a name asking for the legacy .xls gets the .xlsx extension instead, since no
// current writer produces the old binary format and every program opens .xlsx.
#include <memory>
#include <string>
#include <vector>

namespace print {

struct SheetCell {
    enum class Kind { Empty, Text, Number, Integer, DateTime };
    Kind kind = Kind::Empty;
    std::string text;
    double number = 0;  // DateTime: day number from 1899-12-30, as spreadsheets count

    static SheetCell Text(std::string v) { return {Kind::Text, std::move(v), 0}; }
    static SheetCell Number(double v) { return {Kind::Number, {}, v}; }
    static SheetCell Integer(long long v) { return {Kind::Integer, {}, static_cast<double>(v)}; }
    static SheetCell DateTime(double v) { return {Kind::DateTime, {}, v}; }
};

// The file name that will really be written.
std::string SpreadsheetPath(const std::string& requested);

class SpreadsheetWriter {
public:
    explicit SpreadsheetWriter(const std::string& path, const std::string& sheetName = "Relatório");
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    const std::string& Path() const { return path_; }
    void AddHeader(const std::vector<std::string>& captions);  // bold row
    void AddRow(const std::vector<SheetCell>& cells);
    void SetColumnWidth(int column, double characters);
    // Writes the file; raises PrintError when it cannot or when any cell could
    // not be written (a text over the cell limit, a row past the sheet's end).
    void Close();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::string path_;
    int row_ = 0;
};

}  // namespace print
