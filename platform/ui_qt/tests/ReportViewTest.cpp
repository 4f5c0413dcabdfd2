// The report viewer on the offscreen platform: the page painted as it prints, at the zoom.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/ReportView.h"
#include "platform/ui_qt/tests/QtTestSupport.h"

namespace {

using namespace ui;

using qt_test::Pump;

std::string RedPng() {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes.toStdString();
}

ReportDrawing Item(ReportDrawing::Kind kind, double x, double y, double w, double h) {
    ReportDrawing d;
    d.kind = kind;
    d.x = x, d.y = y, d.w = w, d.h = h;
    return d;
}

// A 100 by 150 mm page: a black block, a grey block, a frame, a line, a picture and a title.
ReportPage SmallPage() {
    ReportPage page;
    page.width = 100, page.height = 150;
    page.items.push_back(Item(ReportDrawing::Kind::Fill, 10, 10, 30, 20));
    auto grey = Item(ReportDrawing::Kind::Fill, 60, 10, 30, 20);
    grey.gray = 0.5;
    page.items.push_back(grey);
    page.items.push_back(Item(ReportDrawing::Kind::Rect, 10, 40, 80, 30));
    page.items.push_back(Item(ReportDrawing::Kind::Line, 10, 80, 80, 0));
    auto picture = Item(ReportDrawing::Kind::Image, 10, 90, 20, 20);
    picture.text = RedPng();
    page.items.push_back(picture);
    auto broken = Item(ReportDrawing::Kind::Image, 40, 90, 20, 20);
    broken.text = "not a picture";
    page.items.push_back(broken);
    auto title = Item(ReportDrawing::Kind::Text, 10, 120, 0, 0);
    title.text = "Relação de Cargas";
    title.font.size = 14;
    title.font.bold = true;
    page.items.push_back(title);
    return page;
}

class ReportViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = CreateForm<Form>(nullptr);
        form->SetName("F_Visualizacao");
        form->SetBounds(0, 0, 500, 420);
        viewer = new ReportViewer(form);
        viewer->SetName("ppViewer1");
        viewer->SetParent(form);
        viewer->SetAlign(TAlign::alClient);
        viewer->SetPages({SmallPage(), SmallPage()});
        form->Show();
        Pump();
        view = dynamic_cast<ui_qt::ReportView*>(ui_qt::Current()->WidgetFor(*viewer));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        if (form) FreeAndNil(form);
        Pump();
    }
    QImage Shot() {
        Pump();
        return view->viewport()->grab().toImage();
    }
    // A point of the page, in mm, where it is on the screen now.
    QPoint At(double xMm, double yMm) const {
        const QRectF r = view->PageRect();
        const double s = view->PixelsPerMm();
        return QPoint(int(r.left() + xMm * s), int(r.top() + yMm * s));
    }

    Form* form = nullptr;
    ReportViewer* viewer = nullptr;
    ui_qt::ReportView* view = nullptr;
};

TEST_F(ReportViewTest, PaintsThePageAsItPrints) {
    Shot();
    // Page width: the page fills the view but for the dead space either side.
    EXPECT_EQ(view->PageRect().left(), 30);
    EXPECT_NEAR(view->PageRect().width(), view->viewport()->width() - 60, 1.0);

    viewer->SetZoomSetting(TZoomSetting::zsWholePage);  // all of the page in sight
    const QImage img = Shot();
    EXPECT_EQ(img.pixelColor(10, 10), QColor(128, 128, 128));     // the grey desk
    EXPECT_EQ(img.pixelColor(At(50, 35)), QColor(Qt::white));     // bare paper
    EXPECT_EQ(img.pixelColor(At(25, 20)), QColor(Qt::black));     // the black block
    EXPECT_NEAR(img.pixelColor(At(75, 20)).lightness(), 128, 2);  // the grey one
    EXPECT_LT(img.pixelColor(At(10, 55)).lightness(), 120);       // the frame's left edge
    EXPECT_EQ(img.pixelColor(At(50, 55)), QColor(Qt::white));     // but not its inside
    EXPECT_LT(img.pixelColor(At(50, 80)).lightness(), 120);       // the line
    EXPECT_EQ(img.pixelColor(At(20, 100)), QColor(Qt::red));      // the picture, stretched
    EXPECT_EQ(img.pixelColor(At(50, 100)), QColor(Qt::white));    // an unreadable one leaves its box empty
    int ink = 0;                                                  // the title's letters
    for (int y = At(0, 120).y(); y < At(0, 127).y(); ++y)
        for (int x = At(10, 0).x(); x < At(60, 0).x(); ++x) ink += img.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(ink, 50);

    if (const char* keep = getenv("KORVA_KEEP_SCREENSHOTS")) {
        ASSERT_TRUE(ui_qt::SaveScreenshot(*form, std::string(keep) + "/report-viewer.png"));
    }
}

TEST_F(ReportViewTest, ZoomChangesThePaintedSize) {
    viewer->SetZoomPercentage(100);
    Shot();
    const double full = view->PageRect().width();
    EXPECT_NEAR(full, 100 * view->logicalDpiX() / 25.4, 1.0);
    viewer->SetZoomPercentage(50);
    QImage img = Shot();
    EXPECT_NEAR(view->PageRect().width(), full / 2, 1.0);
    // Where the right part of the page was, the desk shows now.
    EXPECT_EQ(img.pixelColor(int(view->PageRect().right()) + 10, 60), QColor(128, 128, 128));
    EXPECT_EQ(img.pixelColor(At(25, 20)), QColor(Qt::black));

    viewer->SetZoomSetting(TZoomSetting::zsWholePage);
    img = Shot();
    const QRectF whole = view->PageRect();
    EXPECT_LE(whole.bottom(), view->viewport()->height());  // all of it in sight
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(img.pixelColor(At(25, 20)), QColor(Qt::black));
}

TEST_F(ReportViewTest, ScrollIncrementsAndTheBarsFollowEachOther) {
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);  // page width: the page is longer than the view
    viewer->SetScrollY(ReportViewer::kScrollIncrements);
    Pump();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_NEAR(view->PageRect().bottom() + 30, view->viewport()->height(), 2.0);  // the page's foot in sight

    bar->setValue(bar->maximum() / 2);  // the user drags the bar half-way
    Pump();
    EXPECT_EQ(viewer->ScrollY(), ReportViewer::kScrollIncrements / 2);
    EXPECT_EQ(bar->value(), bar->maximum() / 2);  // not snapped to the increment

    // The mouse wheel over the page scrolls it, and the model hears of it.
    const QPointF middle(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
    QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120 * 5), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    Pump();
    EXPECT_GT(bar->value(), bar->maximum() / 2);
    EXPECT_GT(viewer->ScrollY(), ReportViewer::kScrollIncrements / 2);

    viewer->GotoPage(2);  // another page shows from its top
    Pump();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view->PageRect().top(), 30);
}

}  // namespace
