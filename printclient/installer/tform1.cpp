/*
 * Builds the installer's fixed-size dialog by hand: two labels and three push buttons set at fixed
 * pixel positions, with each button's clicked signal wired to one private slot. The install button
 * passes the packed component, read from the Qt resource, to printsetup::install along with the
 * system library folder and the shared message box, then closes the window. The cancel button only
 * closes it. The third button writes the packed component beside the installer through packBeside
 * and shows any error text returned. Enter presses whichever push button has focus.
 */
#include "printclient/installer/tform1.h"

#include "printclient/common/message_box.h"
#include "printclient/installer/install.h"
#include "printclient/installer/packaging.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Client-area size in pixels. The constructor uses it both to fix the window size and to centre
// the window, so the two stay in step when it changes.
constexpr QSize kClientSize(333, 85);

QByteArray readPrintPack()
{
    QFile resource(QStringLiteral(":/PRINTPACK"));
    // An empty array when the resource cannot be opened; the install button passes it on without
    // checking.
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

QLabel *label(const QString &name, const QString &text, QPoint at, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

QPushButton *button(const QString &name, const QString &text, QRect at, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(at);
    return button;
}

}  // namespace

// The flags give a dialog frame with only a title and a close button, and no minimise or maximise
// buttons.
TForm1::TForm1(const QString &programFolder, printclient::MessageBox &box, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , programFolder_(programFolder)
    , box_(box)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Corvela打印客户端组件 V1.01"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(kClientSize);

    lbl1 = label(QStringLiteral("lbl1"), QStringLiteral("打印组件"), {24, 20}, this);
    lbl2 = label(QStringLiteral("lbl2"), QStringLiteral("能对本地提供完备的打印支持"), {24, 52},
                 this);
    Button2 = button(QStringLiteral("Button2"), QStringLiteral("安装"), {240, 14, 75, 25}, this);
    btn1 = button(QStringLiteral("btn1"), QStringLiteral("取消"), {240, 48, 75, 25}, this);
    // Below the client area: no click or key reaches it in the field.
    Button1 = button(QStringLiteral("Button1"), QStringLiteral("Button1"), {240, 96, 75, 25}, this);
    // Kept out of the focus chain, so neither Tab nor Enter can land on it.
    Button1->setFocusPolicy(Qt::NoFocus);
    setTabOrder(Button2, btn1);
    // The install button starts focused, so pressing Enter alone installs.
    Button2->setFocus();

    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(btn1, &QPushButton::clicked, this, &TForm1::btn1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // The frame is not known before the window is shown; it lies evenly enough around the
    // client area to centre that.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect client(QPoint(), kClientSize);
        client.moveCenter(screen->availableGeometry().center());
        setGeometry(client);
    }
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused button, as it always has on the shops' desktops; a button
    // outside a dialog box would let it pass.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // qobject_cast yields null when focus is on anything but a push button; the key then falls
        // through to QWidget's default handling.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget())) {
            focused->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TForm1::Button2Click()
{
    printsetup::install(readPrintPack(), printsetup::systemLibraryFolder(), box_);
    close();
}

void TForm1::btn1Click()
{
    close();
}

void TForm1::Button1Click()
{
    // packBeside reports a problem as non-empty text; an empty string means there is nothing to
    // show.
    const QString error = printsetup::packBeside(programFolder_);
    if (!error.isEmpty())
        box_.show(error, printsetup::kApplicationTitle);
}
