#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

// The main window's status bar: a strip of panels numbered from 0, side by side from the left.
// Each panel is at least its given width and grows to show its whole text in the font in use.
// Panels past the window's right edge are cut off rather than widening the window.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    struct Panel {
        int width;
        QString text;
    };

    StatusPanels(const std::vector<Panel> &panels, QWidget *parent = nullptr);

    int count() const { return static_cast<int>(labels_.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    QLabel *panel(int index) const { return labels_.at(static_cast<std::size_t>(index)); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    void arrange();

    std::vector<QLabel *> labels_;
    std::vector<int> leastWidths_;
};
