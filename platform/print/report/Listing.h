#pragma once
// Listings built at run time from the columns a grid shows: the default report
// frame (logo, title, rule; footer with the product line, emission date-time
// and page number) with one caption and one data text per column. Columns are
// placed 10 pixels apart; a listing wider than a portrait page turns to
// landscape, and columns that still do not fit are left out.
#include <string>
#include <vector>

#include "platform/print/report/Report.h"

namespace db {
class DataSet;
}

namespace print::report {

struct ListingColumn {
    std::string fieldName;
    std::string caption;
    int widthPx = 64;  // screen pixels, 96 per inch
    Align titleAlignment = Align::Left;
    Align alignment = Align::Left;
};

// The dataset's visible fields in order: display label, display width and
// right alignment for numbers.
std::vector<ListingColumn> ColumnsOf(const db::DataSet& dataSet);

constexpr double PxToMm(double px) { return px * 25.4 / 96.0; }

class Listing {
public:
    Listing();

    print::report::Report& Report() { return report_; }
    // The title label of the page header ("Título do Relatório" until set).
    Label& TitleLabel() { return *titleLabel_; }
    void SetLogo(std::string pngOrJpeg) { logo_->SetPicture(std::move(pngOrJpeg)); }

    // Fills the header and detail bands; a null dataset leaves the listing empty.
    void CriaRelatorio(db::DataSet* dataSet, const std::vector<ListingColumn>& columns);

    const std::vector<std::string>& DroppedColumns() const { return dropped_; }

    // Lays the header and footer out again on the page's printable width (after a report
    // built on the frame turned the page).
    void PlaceFooter();

private:

    print::report::Report report_;
    Label* titleLabel_ = nullptr;
    Image* logo_ = nullptr;
    Shape* headerRule_ = nullptr;
    Shape* footerRule_ = nullptr;
    Label* productLine_ = nullptr;
    Label* emissionLabel_ = nullptr;
    SystemData* emission_ = nullptr;
    Label* pageLabel_ = nullptr;
    SystemData* pageNumber_ = nullptr;
    std::vector<std::string> dropped_;
};

}  // namespace print::report
