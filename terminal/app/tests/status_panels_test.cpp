/*
 * Checks that status panels are laid out side by side from the left edge. Each panel keeps at
 * least its given width, grows to fit its text and shrinks back when the text gets shorter. The
 * panels also follow a changed font and impose no minimum width on their window.
 */
#include "terminal/app/status_panels.h"
#include "terminal/app/tests/test_application.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class StatusPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // Every panel at least its given width and wide enough for its text, side by side.
    void expectPanelsFit(const StatusPanels &bar, const std::vector<int> &least)
    {
        // Running left edge: each panel must start where the previous one ended, with no gap or
        // overlap.
        int x = 0;
        for (int n = 0; n < bar.count(); ++n) {
            SCOPED_TRACE(n);
            const QLabel *panel = bar.panel(n);
            EXPECT_EQ(panel->x(), x);
            EXPECT_GE(panel->width(), least[std::size_t(n)]);
            EXPECT_GE(panel->width(), panel->sizeHint().width());
            x += panel->width();
        }
    }
};

TEST_F(StatusPanelsTest, APanelKeepsItsWidthAndGrowsToItsText)
{
    StatusPanels bar({{30, QStringLiteral("门店")}, {60, QString()}, {50, QStringLiteral("POS机号")}});
    EXPECT_EQ(bar.panel(1)->width(), 60);
    expectPanelsFit(bar, {30, 60, 50});

    bar.setPanelText(1, QStringLiteral("系统管理员(收银主管)"));
    EXPECT_GT(bar.panel(1)->width(), 60);
    expectPanelsFit(bar, {30, 60, 50});

    bar.setPanelText(1, QStringLiteral("张三"));
    EXPECT_EQ(bar.panel(1)->width(), 60);
    expectPanelsFit(bar, {30, 60, 50});
}

TEST_F(StatusPanelsTest, PanelsFollowTheFontInUse)
{
    StatusPanels bar({{30, QStringLiteral("时间")}, {120, QStringLiteral("2026-03-04 05:06:07")}});
    bar.show();
    QFont large = bar.font();
    large.setPixelSize(24);
    bar.setFont(large);
    // The relayout after a font change arrives as posted events; flushing them lets the panels
    // resize before they are measured.
    QCoreApplication::sendPostedEvents();
    expectPanelsFit(bar, {30, 120});
    EXPECT_GT(bar.panel(1)->width(), 120);
    EXPECT_GE(bar.height(), bar.panel(1)->sizeHint().height());
}

TEST_F(StatusPanelsTest, PanelsDoNotWidenTheirWindow)
{
    StatusPanels bar({{400, QString()}, {400, QStringLiteral("系统管理员")}});
    // The zero minimum hint lets the window shrink below the panels, while the size hint is the
    // sum of the given widths, 400 + 400 = 800.
    EXPECT_EQ(bar.minimumSizeHint().width(), 0);
    EXPECT_EQ(bar.sizeHint().width(), 800);
}

}  // namespace
