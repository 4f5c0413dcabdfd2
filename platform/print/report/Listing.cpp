#include "platform/print/report/Listing.h"

#include <algorithm>

#include "platform/db/DataSet.h"

namespace print::report {

namespace {
constexpr double kGapPx = 10;
constexpr double kRowMm = 5;
}  // namespace

std::vector<ListingColumn> ColumnsOf(const db::DataSet& dataSet) {
    std::vector<ListingColumn> columns;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        db::Field* f = dataSet.Fields(i);
        if (!f->Visible()) continue;
        ListingColumn c;
        c.fieldName = f->FieldName();
        c.caption = f->DisplayLabel();
        // A grid column shows about 7 pixels per character plus its padding.
        c.widthPx = std::max(f->DisplayWidth(), static_cast<int>(c.caption.size())) * 7 + 4;
        c.alignment = c.titleAlignment = f->IsNumeric() ? Align::Right : Align::Left;
        columns.push_back(c);
    }
    return columns;
}

Listing::Listing() {
    Band& header = report_.PageHeader();
    header.SetHeight(22);
    logo_ = &header.Add<Image>();
    logo_->SetName("QRImage1");
    logo_->SetBounds(0, 0, 40, 16);
    titleLabel_ = &header.Add<Label>();
    titleLabel_->SetName("QRLabel1");
    titleLabel_->SetCaption("Título do Relatório");
    titleLabel_->Font().size = 14;
    titleLabel_->Font().bold = true;
    titleLabel_->SetAlignment(Align::Right);
    headerRule_ = &header.Add<Shape>();
    headerRule_->SetName("QRShape1");

    Band& footer = report_.PageFooter();
    footer.SetHeight(8);
    footerRule_ = &footer.Add<Shape>();
    footerRule_->SetName("QRShape2");
    productLine_ = &footer.Add<Label>();
    productLine_->SetName("QRLabel4");
    productLine_->SetCaption("KORVA - Sistemas Corporativos");
    productLine_->Font().size = 10;
    emissionLabel_ = &footer.Add<Label>();
    emissionLabel_->SetName("QRLabel5");
    emissionLabel_->SetCaption("Emissão:");
    emission_ = &footer.Add<SystemData>();
    emission_->SetName("QRSysData1");
    emission_->SetDataKind(SystemData::Kind::DateTime);
    pageLabel_ = &footer.Add<Label>();
    pageLabel_->SetName("QRLabel6");
    pageLabel_->SetCaption("Página:");
    pageNumber_ = &footer.Add<SystemData>();
    pageNumber_->SetName("QRSysData2");
    pageNumber_->SetDataKind(SystemData::Kind::PageNumber);
    pageNumber_->SetAlignment(Align::Right);
    for (TextElement* t : std::initializer_list<TextElement*>{emissionLabel_, emission_, pageLabel_, pageNumber_})
        t->Font().size = 8;
    PlaceFooter();
}

// Header and footer follow the band's width, so turning to landscape moves the
// date and page fields right with the edge.
void Listing::PlaceFooter() {
    double w = report_.Page().PrintableWidth();
    titleLabel_->SetBounds(45, 2, w - 45, 8);
    headerRule_->SetBounds(0, 19, w, 0);
    footerRule_->SetBounds(0, 0, w, 0);
    productLine_->SetBounds(0, 2, 80, 5);
    emissionLabel_->SetBounds(w - 95, 2, 15, 5);
    emission_->SetBounds(w - 80, 2, 40, 5);
    pageLabel_->SetBounds(w - 35, 2, 15, 5);
    pageNumber_->SetBounds(w - 20, 2, 20, 5);
}

void Listing::CriaRelatorio(db::DataSet* dataSet, const std::vector<ListingColumn>& columns) {
    report_.SetDataSet(dataSet);
    dropped_.clear();
    if (!dataSet) return;
    Band& captions = report_.ColumnHeader();
    Band& detail = report_.Detail();
    captions.SetHeight(kRowMm + 1);
    detail.SetHeight(kRowMm);
    double rightmostPx = 0;  // of the elements placed so far
    bool any = false;
    for (const ListingColumn& column : columns) {
        double leftPx = any ? rightmostPx + kGapPx : 1;
        double endPx = leftPx + column.widthPx;
        double bandPx = report_.Page().PrintableWidth() * 96.0 / 25.4;
        if (endPx > bandPx && !report_.Page().Landscape()) {
            report_.Page().SetLandscape(true);
            PlaceFooter();
            bandPx = report_.Page().PrintableWidth() * 96.0 / 25.4;
        }
        if (endPx > bandPx) {
            dropped_.push_back(column.fieldName);
            continue;
        }
        Label& label = captions.Add<Label>();
        label.SetName("Label_" + column.fieldName);
        label.SetCaption(column.caption);
        label.Font().bold = true;
        label.Font().size = 9;
        label.SetAlignment(column.titleAlignment);
        label.SetBounds(PxToMm(leftPx), 0.5, PxToMm(column.widthPx), kRowMm);
        DBText& text = detail.Add<DBText>();
        text.SetName("Text_" + column.fieldName);
        text.SetDataSet(dataSet);
        text.SetDataField(column.fieldName);
        text.Font().size = 9;
        text.SetAlignment(column.alignment);
        text.SetClipped(true);  // a long description must not run over the next columns
        text.SetBounds(PxToMm(leftPx), 0.5, PxToMm(column.widthPx), kRowMm);
        rightmostPx = endPx;
        any = true;
    }
}

}  // namespace print::report
