/*
 * Shows a source model through an identity proxy that replaces matching field names with column
 * titles, and paints a footer row under the viewport. On a model reset the columns are reordered,
 * hidden and sized from the column list. On resets, layout changes, row inserts and removals, and
 * data changes, the footer texts are rebuilt and keyed by source section. The footer widget reads
 * those texts and the header's section positions at paint time, so header resizes, moves and
 * horizontal scrolls only repaint it. updateGeometries reserves a bottom viewport margin and
 * places the footer widget in it.
 */
#include "terminal/widgets/data_grid.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// A column's field name is its horizontal display-role header text in the model.
QString fieldOf(const QAbstractItemModel &model, int section)
{
    return model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The grid's column titles over the dataset's field names.
class TitledColumns final : public QIdentityProxyModel {
public:
    TitledColumns(const std::vector<DataGrid::Column> &columns, QObject *parent)
        : QIdentityProxyModel(parent), columns_(columns)
    {
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only horizontal display titles are replaced, and matching ignores case: a column with
        // field "amount" and title "Amount" renames a model header "AMOUNT". Other roles and
        // vertical headers pass through.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && sourceModel()) {
            const QString field = fieldOf(*sourceModel(), section);
            for (const DataGrid::Column &c : columns_) {
                if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                    return c.title;
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    // Refers to the grid's own column list, which is declared before the proxy member and so is
    // built before it.
    const std::vector<DataGrid::Column> &columns_;
};

QString sumText(double sum)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 sums to 0.30000000000000004
    // but shows as "0.3".
    return QString::number(sum, 'g', 15);
}

}  // namespace

class DataGrid::FooterRow final : public QWidget {
public:
    explicit FooterRow(DataGrid &grid) : QWidget(&grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        const QHeaderView &header = *grid_.horizontalHeader();
        // Cells follow the logical sections at their viewport positions, so moved or scrolled
        // columns stay lined up. Each visible section gets a bordered cell even without text.
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section))
                continue;
            const QRect cell(header.sectionViewportPosition(section), 0,
                             header.sectionSize(section), height());
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            const auto text = grid_.footerTexts_.find(section);
            if (text == grid_.footerTexts_.end())
                continue;
            const Column *column = grid_.columnFor(section);
            // Sums are right-aligned like numbers, and fixed texts are left-aligned.
            const Qt::Alignment align =
                column && column->footer == Footer::Sum ? Qt::AlignRight : Qt::AlignLeft;
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(cell.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter, text->second);
        }
    }

private:
    DataGrid &grid_;
};

DataGrid::DataGrid(std::vector<Column> columns, QWidget *parent)
    : QTableView(parent)
    , columns_(std::move(columns))
    , titles_(new TitledColumns(columns_, this))
    , footer_(new FooterRow(*this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    QTableView::setModel(titles_);

    // Connected after the view's own handlers, so a reset's fresh header gets our layout.
    connect(titles_, &QAbstractItemModel::modelReset, this, [this] {
        arrangeColumns();
        recomputeFooter();
    });
    connect(titles_, &QAbstractItemModel::layoutChanged, this, &DataGrid::recomputeFooter);
    connect(titles_, &QAbstractItemModel::rowsInserted, this, &DataGrid::recomputeFooter);
    connect(titles_, &QAbstractItemModel::rowsRemoved, this, &DataGrid::recomputeFooter);
    connect(titles_, &QAbstractItemModel::dataChanged, this, &DataGrid::recomputeFooter);

    // Positions come from the header at paint time, so layout changes need only a repaint, not a
    // recompute.
    const auto repaintFooter = [this] { footer_->update(); };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, repaintFooter);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, repaintFooter);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
}

void DataGrid::setSourceModel(QAbstractItemModel *model)
{
    titles_->setSourceModel(model);
}

QAbstractItemModel *DataGrid::sourceModel() const
{
    return titles_->sourceModel();
}

int DataGrid::columnOf(const QString &field) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return -1;
    for (int section = 0; section < source->columnCount(); ++section) {
        if (fieldOf(*source, section).compare(field, Qt::CaseInsensitive) == 0)
            return section;
    }
    return -1;
}

const DataGrid::Column *DataGrid::columnFor(int section) const
{
    // Matches the same way as the proxy, returning the first column whose field equals the header
    // text, ignoring case.
    const QString field = fieldOf(*sourceModel(), section);
    for (const Column &c : columns_) {
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

void DataGrid::arrangeColumns()
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    QHeaderView &header = *horizontalHeader();
    // Every source column is hidden first, so fields that no column names stay hidden. Each listed
    // column found in the model then moves to the next visual slot in list order. With columns [b,
    // a] over fields a, b, c, b lands at 0, a at 1, and c stays hidden.
    for (int section = 0; section < source->columnCount(); ++section)
        setColumnHidden(section, true);
    int visual = 0;
    for (const Column &c : columns_) {
        const int section = columnOf(c.field);
        if (section < 0)
            continue;
        header.moveSection(header.visualIndex(section), visual++);
        setColumnHidden(section, !c.visible);
        setColumnWidth(section, c.width);
    }
}

QString DataGrid::footerText(const QString &field) const
{
    // An unknown field gives -1, which is never a key, so it yields an empty string.
    const auto text = footerTexts_.find(columnOf(field));
    return text == footerTexts_.end() ? QString() : text->second;
}

double DataGrid::footerSum(const QString &field) const
{
    const QAbstractItemModel *source = sourceModel();
    const int section = columnOf(field);
    if (section < 0)
        return 0;
    double sum = 0;
    for (int row = 0; row < source->rowCount(); ++row)
        sum += source->index(row, section).data().toDouble();
    return sum;
}

void DataGrid::recomputeFooter()
{
    // Cleared first so sections that vanished or changed field lose their old text.
    footerTexts_.clear();
    for (const Column &c : columns_) {
        const int section = columnOf(c.field);
        if (section < 0 || c.footer == Footer::None)
            continue;
        footerTexts_[section] = c.footer == Footer::Sum ? sumText(footerSum(c.field)) : c.footerText;
    }
    footer_->update();
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // A grid without totals or footer texts keeps no empty row under its columns.
    const bool hasFooter = std::any_of(columns_.begin(), columns_.end(),
                                       [](const Column &c) { return c.footer != Footer::None; });
    footer_->setVisible(hasFooter);
    // The footer is one default row high.
    const int footerHeight = hasFooter ? verticalHeader()->defaultSectionSize() : 0;
    QMargins margins = viewportMargins();
    // Margins are reset only when they differ, sparing a relayout on every geometry update.
    if (margins.bottom() != footerHeight) {
        margins.setBottom(footerHeight);
        setViewportMargins(margins);
    }
    const QRect area = viewport()->geometry();
    // Sits directly under the viewport, inside the reserved bottom margin, at the viewport's
    // width.
    footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
}
