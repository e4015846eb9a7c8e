/*
 * Lays out QLabel panels by hand in one row. arrange() places each label from left to right and
 * fixes the strip's height to that of the tallest label. It runs after construction, after each
 * text change, and on events that change how labels measure.
 */
#include "terminal/app/status_panels.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace {

// The system's status-bar size, smaller than the window's own font.
constexpr int kFontPixels = 12;
constexpr int kLeastHeight = 22;

}  // namespace

StatusPanels::StatusPanels(const std::vector<Panel> &panels, QWidget *parent)
    : QWidget(parent)
{
    // Set before the labels are made, so they take the smaller font.
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);
    for (const Panel &p : panels) {
        auto *label = new QLabel(p.text, this);
        label->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(labels_.size()));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        labels_.push_back(label);
        leastWidths_.push_back(p.width);
    }
    arrange();
}

QString StatusPanels::panelText(int index) const
{
    return panel(index)->text();
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    panel(index)->setText(text);
    arrange();
}

QSize StatusPanels::sizeHint() const
{
    // QRect::right() is x + width − 1, so adding 1 gives the row's full width.
    return {labels_.empty() ? 0 : labels_.back()->geometry().right() + 1, height()};
}

QSize StatusPanels::minimumSizeHint() const
{
    // A minimum width of 0 lets the window be narrower than the row, cutting panels off.
    return {0, height()};
}

bool StatusPanels::event(QEvent *event)
{
    // A panel's text or font changed, or the style measures differently now.
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
        arrange();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void StatusPanels::arrange()
{
    // The row is at least 22 pixels high even when every label would be smaller.
    int rowHeight = kLeastHeight;
    for (const QLabel *label : labels_)
        rowHeight = std::max(rowHeight, label->sizeHint().height());
    int x = 0;
    for (std::size_t n = 0; n < labels_.size(); ++n) {
        // For example, a panel of least width 80 whose text needs 120 gets 120, and the next panel
        // starts at x + 120.
        const int width = std::max(leastWidths_[n], labels_[n]->sizeHint().width());
        labels_[n]->setGeometry(x, 0, width, rowHeight);
        x += width;
    }
    // The height is set only when it differs, so an unchanged row causes no resize.
    if (rowHeight != height())
        setFixedHeight(rowHeight);
    updateGeometry();
}
