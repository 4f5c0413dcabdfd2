// The report viewer's state: pages, scroll increments, zoom and the page/status events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/ReportViewer.h"

namespace {

using namespace ui;

// Drives a report viewer without showing a window and checks its page number, scroll positions,
// status text and scale. The handlers set in SetUp write page and status events into one shared
// list, so a test can check their order as well as their content. The viewer is built with the
// form as owner, and TearDown deletes just the form.
struct ReportViewerTest : ::testing::Test {
    Form* form = new Form(nullptr);
    ReportViewer* viewer = new ReportViewer(form);
    std::vector<std::string> events;
    void SetUp() override {
        viewer->SetParent(form);
        viewer->OnPageChange = [this](Component*) {
            events.push_back("page " + std::to_string(viewer->AbsolutePageNo()));
        };
        viewer->OnStatusChange = [this](Component*) { events.push_back(viewer->Status()); };
    }
    void TearDown() override { delete form; }
    void Pages(int n, double width = 210, double height = 297) {
        // The count must not be negative: the cast would turn -1 into a huge size.
        std::vector<ReportPage> pages(static_cast<size_t>(n));
        for (ReportPage& p : pages) p.width = width, p.height = height;
        viewer->SetPages(std::move(pages));
    }
};

TEST_F(ReportViewerTest, PagesStartAtTheFirstTopAndNavigationIsClamped) {
    EXPECT_EQ(viewer->AbsolutePageNo(), 0);
    EXPECT_EQ(viewer->CurrentPage(), nullptr);
    viewer->GotoPage(3);  // nothing to go to
    EXPECT_EQ(viewer->AbsolutePageNo(), 0);

    Pages(3);
    // The exact match also proves that the GotoPage above, made with no pages, raised no event,
    // and that the page event comes before the status event.
    EXPECT_EQ(events, (std::vector<std::string>{"page 1", "Página 1 de 3"}));
    viewer->SetScrollY(7);
    viewer->GotoPage(9);
    EXPECT_EQ(viewer->AbsolutePageNo(), 3);
    EXPECT_EQ(viewer->ScrollY(), 0);  // a page shows from its top
    EXPECT_EQ(viewer->Status(), "Página 3 de 3");
    viewer->GotoPage(-1);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);

    // A scroll other than 0 is set first, so the reset by the new pages can be seen.
    viewer->SetScrollY(5);
    Pages(0);  // new pages: back to the start
    EXPECT_EQ(viewer->AbsolutePageNo(), 0);
    EXPECT_EQ(viewer->ScrollY(), 0);
    EXPECT_EQ(viewer->Status(), "");
    EXPECT_EQ(events.back(), "");
}

TEST_F(ReportViewerTest, ScrollPositionsStayWithinThePage) {
    Pages(1);
    struct Case {
        int to, expected;
    } cases[] = {{-3, 0}, {0, 0}, {10, 10}, {ReportViewer::kScrollIncrements + 5, ReportViewer::kScrollIncrements}};
    for (const Case& c : cases) {
        // Both axes clamp alike, and the upper limit itself is a valid position.
        viewer->SetScrollY(c.to);
        viewer->SetScrollX(c.to);
        EXPECT_EQ(viewer->ScrollY(), c.expected) << c.to;
        EXPECT_EQ(viewer->ScrollX(), c.expected) << c.to;
    }
}

TEST_F(ReportViewerTest, ZoomGivesThePixelsPerMillimetre) {
    Pages(1, 200, 300);
    // 30 of dead space on every side of the page.
    EXPECT_EQ(viewer->ZoomSetting(), TZoomSetting::zsPageWidth);
    EXPECT_DOUBLE_EQ(viewer->PixelsPerMm(460, 200, 96), 2.0);  // (460 - 60) / 200
    viewer->SetZoomSetting(TZoomSetting::zsWholePage);
    // The width alone would allow (460 - 60) / 200 = 2.0; the smaller of the two scales wins so
    // that the page fits.
    EXPECT_DOUBLE_EQ(viewer->PixelsPerMm(460, 360, 96), 1.0);  // the height limits: (360 - 60) / 300
    // Here the width gives (160 - 60) / 200 = 0.5 and the height (960 - 60) / 300 = 3.0.
    EXPECT_DOUBLE_EQ(viewer->PixelsPerMm(160, 960, 96), 0.5);  // the width limits
    // Giving a percentage also switches the zoom mode, and the view's size then no longer counts.
    viewer->SetZoomPercentage(50);
    EXPECT_EQ(viewer->ZoomSetting(), TZoomSetting::zsPercentage);
    EXPECT_DOUBLE_EQ(viewer->PixelsPerMm(460, 360, 254), 5.0);  // 254 dpi = 10 px/mm at 100 %
    viewer->SetDeadSpace(0);
    viewer->SetZoomSetting(TZoomSetting::zsPageWidth);
    // With no dead space the full width is used: 400 / 200. The height of 100 plays no part in
    // this mode.
    EXPECT_DOUBLE_EQ(viewer->PixelsPerMm(400, 100, 96), 2.0);
    EXPECT_GT(viewer->PixelsPerMm(0, 0, 96), 0.0);  // a view squeezed to nothing still has a scale
}

}  // namespace
