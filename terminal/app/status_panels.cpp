#include "terminal/app/status_panels.h"

#include <QLabel>

namespace {

constexpr int kHeight = 22;
// The system's status-bar size, smaller than the window's own font.
constexpr int kFontPixels = 12;

}  // namespace

StatusPanels::StatusPanels(const std::vector<Panel> &panels, QWidget *parent)
    : QWidget(parent)
{
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);
    int x = 0;
    for (const Panel &p : panels) {
        auto *label = new QLabel(p.text, this);
        label->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(labels_.size()));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->setGeometry(x, 0, p.width, kHeight);
        labels_.push_back(label);
        x += p.width;
    }
    setFixedHeight(kHeight);
}

QString StatusPanels::panelText(int index) const
{
    return panel(index)->text();
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    panel(index)->setText(text);
}

QSize StatusPanels::sizeHint() const
{
    return {labels_.empty() ? 0 : labels_.back()->geometry().right() + 1, kHeight};
}

QSize StatusPanels::minimumSizeHint() const
{
    return {0, kHeight};
}
