#include "terminal/session/qt_prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace {

// The widest QMessageBox lets itself grow before it breaks lines anywhere.
int boxWidthLimit(const QWidget &box)
{
    const int screen = box.screen()->availableGeometry().width();
    return screen <= 1024 ? screen : std::min(screen - 480, 1000);
}

// A box of several lines keeps them as composed, so that summaries padded with blanks read in
// columns; a text with a line too wide for any box is left to wrap.
void keepLines(QMessageBox &box, const QString &text)
{
    if (!text.contains(u'\n'))
        return;
    constexpr int kBoxMargins = 48;
    const QFontMetrics metrics(box.font());
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest + kBoxMargins > boxWidthLimit(box))
        return;
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped()
                + QStringLiteral("</p>"));
}

// The desktop names an untitled window after the program; a blank keeps the title bar empty.
QString titleOf(const QString &caption)
{
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

QMessageBox::Icon toQtIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

}  // namespace

QWidget *QtPrompter::asker() const
{
    for (QWidget *window : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (window && window->isVisible())
            return window;
    }
    return parent_;
}

PromptAnswer QtPrompter::ask(const QString &text, const QString &caption, PromptButtons buttons,
                             PromptIcon icon)
{
    // Texts are composed with Windows line ends; the box wants plain line feeds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(toQtIcon(icon), titleOf(caption), shown, toQtButtons(buttons), asker());
    keepLines(box, shown);
    switch (box.exec()) {
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    default: break;
    }
    // Closing a Yes/No box without choosing counts as No, any other box as Cancel or OK.
    if (buttons == PromptButtons::YesNo)
        return PromptAnswer::No;
    return buttons == PromptButtons::OkCancel && box.clickedButton() == nullptr ? PromptAnswer::Cancel
                                                                                : PromptAnswer::Ok;
}

std::optional<QString> QtPrompter::input(const QString &caption, const QString &prompt,
                                         const QString &initial)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(asker(), titleOf(caption), prompt, QLineEdit::Normal,
                                               initial, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}
