/*
 * Checks the main window's on-screen layout. The sale grid's columns must fill its viewport with
 * no horizontal scroll bar at several window widths, and the item-code column must be wide enough
 * for the longest code. Every status panel must also show its text uncut. A helper builds a
 * throwaway line model that is fed to the grid through showSaleLines, and the window is shown
 * before anything is measured.
 */
#include "terminal/app/status_panels.h"
#include "terminal/app/tests/main_window_fixture.h"
#include "terminal/widgets/data_grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {

using TMainLookTest = MainWindowTest;

// Builds a model with count rows over eighteen field names. Every cell holds a one-character
// placeholder except spcode, which gets a thirteen-digit code so the code column carries realistic
// text. The model is parented to parent, so Qt's object tree deletes it and nothing here does.
QStandardItemModel *linesOf(QObject *parent, int count)
{
    const QStringList fields{"id",   "goodid", "spcode", "spname", "unit", "dj",     "cb",
                             "sl",   "zk",     "je",     "zkje",   "POSID", "macid", "opid",
                             "sfcx", "saleid", "sj",     "trtype"};
    auto *lines = new QStandardItemModel(0, int(fields.size()), parent);
    lines->setHorizontalHeaderLabels(fields);
    for (int n = 0; n < count; ++n) {
        QList<QStandardItem *> row;
        for (const QString &field : fields)
            row << new QStandardItem(field == "spcode" ? QString("6901234567892") : QString("1"));
        lines->appendRow(row);
    }
    return lines;
}

// The grid's columns reach its right edge, whatever the window's width, with lines or without.
TEST_F(TMainLookTest, SaleGridFillsTheWindowsWidth)
{
    main->showNormal();
    const DataGrid *grid = main->saleshow;
    const QHeaderView *header = grid->horizontalHeader();
    const int name = grid->columnOf("spname");
    // Every width is paired with an empty grid and with a 40-line grid, so eight cases in all,
    // each named in the trace.
    for (const int width : {850, 1024, 1280, 1920}) {
        for (const int lines : {0, 40}) {
            SCOPED_TRACE(testing::Message() << width << " wide, " << lines << " lines");
            main->showSaleLines(linesOf(main.get(), lines));
            main->resize(width, 700);
            // Lets the resize and relayout events run before the header and scroll bar are
            // measured.
            QCoreApplication::processEvents();
            // Equal lengths mean the columns neither stop short of the right edge nor run past it.
            EXPECT_EQ(header->length(), grid->viewport()->width());
            EXPECT_GE(grid->columnWidth(name), 230);
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        }
    }
    // Hands the grid no lines once the loop is done.
    main->showSaleLines(nullptr);
}

// The longest code the item-code entry takes shows whole in the grid's font.
TEST_F(TMainLookTest, CodeColumnShowsTheLongestCode)
{
    const DataGrid *grid = main->saleshow;
    const int code = grid->columnOf("spcode");
    const QFontMetrics metrics(grid->font());
    EXPECT_GE(grid->columnWidth(code), 139);
    // Fifteen zeros plus two pixels of margin must fit in the grid's actual font, on top of the
    // fixed minimum of 139.
    EXPECT_GT(grid->columnWidth(code), metrics.horizontalAdvance(QString(15, u'0')) + 2);
}

// With the operator, the clock and the terminal filled in, no panel cuts its text.
TEST_F(TMainLookTest, StatusPanelsShowTheirWholeTexts)
{
    main->showNormal();
    StatusPanels *bar = main->StatusBar1;
    bar->setPanelText(3, QStringLiteral("系统管理员"));
    bar->setPanelText(9, QStringLiteral("2026-12-28 23:58:59"));
    bar->setPanelText(15, QStringLiteral("WD-WCC4N7XXXXXX"));
    QCoreApplication::processEvents();
    // The room for text is the panel's contents width less its indent, and each panel's text
    // advance must fit inside it.
    for (int n = 0; n < bar->count(); ++n) {
        SCOPED_TRACE(n);
        const QLabel *panel = bar->panel(n);
        const int text = panel->fontMetrics().horizontalAdvance(panel->text());
        EXPECT_GE(panel->contentsRect().width() - panel->indent(), text);
    }
}

}  // namespace
