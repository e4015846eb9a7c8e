/*
 * Shows the refund due, takes the cash paid back in a calculator entry and records the return
 * through the commit callback. Keys typed in the entry reach RxCalcEdit1KeyDown through the event
 * filter installed at the end of the constructor: Enter or F9 confirms, Esc rejects. confirm
 * refuses any amount other than refund_ and keeps the window open; otherwise it calls commit_.
 * Only when that succeeds does Panel1 cover the window with the amount paid out for
 * changeDisplay_. The window is accepted after each commit attempt, whatever its outcome.
 */
#include "terminal/returns/tbackpay.h"

#include "common/money/number_format.h"
#include "terminal/returns/return_rules.h"
#include "terminal/session/prompter.h"
#include "terminal/session/window_fonts.h"
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/window_helpers.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include <thread>

namespace {

// The client size also sizes Panel1, which covers all of it.
constexpr int kClientWidth = 420;
constexpr int kClientHeight = 180;

QLabel *label(const char *name, const QString &caption, const QFont &font, const QRect &place,
              QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setGeometry(place);
    return l;
}

}  // namespace

Tbackpay::Tbackpay(Prompter &prompter, Currency refund, Commit commit,
                   std::chrono::milliseconds changeDisplay, QWidget *parent)
    : QDialog(parent)
    , prompter_(prompter)
    , refund_(refund)
    , commit_(std::move(commit))
    , changeDisplay_(changeDisplay)
{
    setObjectName(QStringLiteral("backpay"));
    setWindowTitle(QStringLiteral("退货付款"));
    setFixedSize(kClientWidth, kClientHeight);

    const QFont caption = windowFont(kSongTi, 29, true);
    const QFont amount = windowFont(QStringLiteral("Impact"), 35);
    // Label2's text is built once and reused by confirm for Label14.
    Label1 = label("Label1", QStringLiteral("应付："), caption, QRect(16, 16, 180, 44), this);
    Label2 = label("Label2", QStringLiteral("0.00"), amount, QRect(196, 16, 208, 44), this);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label13 = label("Label13", QStringLiteral("实付金额："), windowFont(kSongTi, 15),
                    QRect(16, 96, 100, 30), this);
    RxCalcEdit1 = new CalcEdit(this);
    RxCalcEdit1->setObjectName(QStringLiteral("RxCalcEdit1"));
    RxCalcEdit1->setFont(windowFont(kSongTi, 15));
    RxCalcEdit1->setGeometry(120, 96, 284, 30);
    // The entry starts at 0 with its text selected, so the first typed digit replaces it.
    RxCalcEdit1->setText(QStringLiteral("0"));
    RxCalcEdit1->selectAll();

    // Panel1 is hidden until a return is committed; confirm raises it over the entries and labels
    // laid out above.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(0, 0, kClientWidth, kClientHeight);
    const QFont large = windowFont(QStringLiteral("隶书"), 48);
    Label12 = label("Label12", QStringLiteral("付款"), large, QRect(16, 8, 388, 60), Panel1);
    Label14 = label("Label14", QString(), large, QRect(16, 68, 388, 60), Panel1);
    Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label15 = label("Label15", QStringLiteral("正在打印，请稍候……"), windowFont(kSongTi, 20, true),
                    QRect(16, 136, 388, 34), Panel1);
    Panel1->hide();

    Label2->setText(formatGeneral(refund_.toDouble()));
    // Without this filter the entry would handle Enter, F9 and Esc itself.
    RxCalcEdit1->installEventFilter(this);
    RxCalcEdit1->setFocus();
}

bool Tbackpay::eventFilter(QObject *watched, QEvent *event)
{
    // A KeyPress event is a QKeyEvent; returning true keeps the key from the entry.
    if (watched == RxCalcEdit1 && event->type() == QEvent::KeyPress)
        return RxCalcEdit1KeyDown(static_cast<const QKeyEvent &>(*event));
    return QDialog::eventFilter(watched, event);
}

bool Tbackpay::RxCalcEdit1KeyDown(const QKeyEvent &event)
{
    if (isEnter(event) || event.key() == Qt::Key_F9) {
        confirm();
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

void Tbackpay::confirm()
{
    // An empty entry reads as 0, so with a refund of 25 both "25" and "25.00" pass, while "24.9"
    // or an empty entry is refused and the cashier can type again.
    if (!paidOutExactly(RxCalcEdit1->text(), refund_)) {
        prompter_.show(QStringLiteral("实际支付金额和应付金额不等"));
        return;
    }
    // The amount to pay out is shown only for a return that is recorded.
    if (commit_()) {
        Label14->setText(Label2->text() + QStringLiteral("元"));
        Panel1->raise();
        Panel1->show();
        // The panel is painted now because the sleep below blocks the event loop and nothing else
        // would draw it.
        repaint();
        std::this_thread::sleep_for(changeDisplay_);
    }
    accept();
}
