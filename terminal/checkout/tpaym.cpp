/*
 * Builds and runs the keyboard-only payment dialog of one checkout. The constructor lays out five
 * amount rows, four tender entries and a hidden change panel. It then sends key presses from the
 * entries through eventFilter to EntryKeyDown. loadSale must run before the dialog is shown,
 * because it fills state_ from the sale totals. After that, Enter recalculates state_ from the
 * entry texts, and F9, Space or Home settles it. ShowPaymentWindow refuses a sale with no lines,
 * wires the settle callback to the dialog and reports whether the dialog was accepted, which
 * happens only when settle reports a commit.
 */
#include "terminal/checkout/tpaym.h"

#include "terminal/checkout/payment_totals.h"
#include "terminal/sale/sale_entry_state.h"
#include "terminal/session/prompter.h"
#include "terminal/session/store_command.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/window_fonts.h"
#include "terminal/widgets/window_helpers.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kClientWidth = 503;
constexpr int kClientHeight = 344;

const QString kImpact = QStringLiteral("Impact");
const QString kLiShu = QStringLiteral("隶书");
const QString kNotice = QStringLiteral("提示");

// The parent owns the new label through Qt parenting, so none of these widgets is deleted by hand.
QLabel *label(const char *name, const QString &caption, const QFont &font, const QRect &place,
              QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setGeometry(place);
    return l;
}

// Each entry starts with the text 0, so an entry the cashier never touches still hands that text
// to the tender rules.
QLineEdit *entry(const char *name, const QRect &place, QWidget *parent)
{
    // Plain text entries: whatever is typed reaches the tender rules, which tell the cashier
    // when it is not an amount.
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QLatin1String(name));
    e->setFont(windowFont(kSongTi, 15));
    e->setGeometry(place);
    return e;
}

}  // namespace

Tpaym::Tpaym(Tdm &dm, TerminalContext &context, const SaleEntryState &sale, Prompter &prompter,
             Settle settle, QWidget *parent)
    : QDialog(parent)
    , dm_(dm)
    , context_(context)
    , sale_(sale)
    , prompter_(prompter)
    , settle_(std::move(settle))
{
    setObjectName(QStringLiteral("paym"));
    setWindowTitle(QStringLiteral("收银单[回车键确认收款 F9结算并打印收银单]"));
    setFixedSize(kClientWidth, kClientHeight);

    buildAmounts();
    buildEntries();
    buildChangePanel();

    // Only these four entries get the filter, so their key presses reach eventFilter before the
    // line edit sees them.
    for (QLineEdit *e : {RxCalcEdit1, RxCalcEdit2, RxCalcEdit3, Edit1})
        e->installEventFilter(this);
    // The cash entry takes focus first, so the cashier can type the cash amount straight away.
    RxCalcEdit1->setFocus();
}

void Tpaym::buildAmounts()
{
    const QFont caption = windowFont(kSongTi, 35, true);
    const QFont value = windowFont(kImpact, 35);
    // Rows are 42 pixels apart and 40 high. Index 4 gives y = 8 + 168 = 176 and ends at 216, just
    // above the entries, which start at 222.
    const auto row = [](int index, int x, int width) { return QRect(x, 8 + 42 * index, width, 40); };
    const auto valueLabel = [&](const char *name, int index) {
        QLabel *l = label(name, QStringLiteral("0.00"), value, row(index, 140, 347), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("应收："), caption, row(0, 16, 124), this);
    Label2 = valueLabel("Label2", 0);
    Label5 = label("Label5", QStringLiteral("已收："), caption, row(1, 16, 124), this);
    Label7 = valueLabel("Label7", 1);
    Label9 = label("Label9", QStringLiteral("折扣："), caption, row(2, 16, 124), this);
    Label10 = valueLabel("Label10", 2);
    Label6 = label("Label6", QStringLiteral("欠款："), caption, row(3, 16, 124), this);
    Label8 = valueLabel("Label8", 3);
    Label3 = label("Label3", QStringLiteral("找补："), caption, row(4, 16, 124), this);
    Label4 = valueLabel("Label4", 4);
}

void Tpaym::buildEntries()
{
    const QFont text = windowFont(kSongTi, 15);
    // Entry rows are 29 pixels apart and 26 high. Index 3 gives y = 222 + 87 = 309 and ends at
    // 335, inside the 344-pixel client height.
    const auto at = [](int index, int x, int width) { return QRect(x, 222 + 29 * index, width, 26); };
    payway = label("payway", QStringLiteral("现金"), text, at(0, 16, 60), this);
    Label13 = label("Label13", QStringLiteral("实付金额"), text, at(0, 80, 76), this);
    RxCalcEdit1 = entry("RxCalcEdit1", at(0, 160, 327), this);
    Label17 = label("Label17", QStringLiteral("储值卡"), text, at(1, 16, 60), this);
    Label18 = label("Label18", QStringLiteral("实付金额"), text, at(1, 80, 76), this);
    RxCalcEdit2 = entry("RxCalcEdit2", at(1, 160, 327), this);
    Label20 = label("Label20", QStringLiteral("银行卡"), text, at(2, 16, 60), this);
    Label19 = label("Label19", QStringLiteral("实付金额"), text, at(2, 80, 76), this);
    RxCalcEdit3 = entry("RxCalcEdit3", at(2, 160, 327), this);
    Label22 = label("Label22", QStringLiteral("优惠金额"), text, at(3, 16, 140), this);
    Edit1 = entry("Edit1", at(3, 160, 327), this);
    // Tab follows the same order as the Down key, but without wrapping from the discount entry
    // back to cash.
    setTabOrder(RxCalcEdit1, RxCalcEdit2);
    setTabOrder(RxCalcEdit2, RxCalcEdit3);
    setTabOrder(RxCalcEdit3, Edit1);
}

void Tpaym::buildChangePanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    // The panel covers the whole client area, so once it is raised it hides every amount and entry
    // underneath.
    Panel1->setGeometry(0, 0, kClientWidth, kClientHeight);
    const QFont large = windowFont(kLiShu, 96);
    Label12 = label("Label12", QStringLiteral("找补"), large, QRect(20, 8, 463, 120), Panel1);
    Label14 = label("Label14", QString(), large, QRect(20, 128, 463, 120), Panel1);
    Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label15 = label("Label15", QStringLiteral("正在打印，请稍候……"), windowFont(kSongTi, 29, true),
                    QRect(20, 270, 463, 50), Panel1);
    // The panel stays hidden until showChangePanel.
    Panel1->hide();
}

void Tpaym::loadSale()
{
    // The buyid is refreshed before the totals are read, and showState then copies the fresh
    // state_ into the labels.
    RefreshTerminalBuyId(dm_, context_);
    state_ = OpenTender(ReadSaleTotals(dm_, sale_.saleNumber));
    showState();
}

void Tpaym::showChangePanel(const QString &change)
{
    Label14->setText(change + QStringLiteral("元"));
    Panel1->raise();
    Panel1->show();
    // repaint paints at once instead of waiting for the event loop, which does not run while the
    // settle callback keeps working.
    repaint();
}

void Tpaym::hideChangePanel()
{
    Panel1->hide();
}

bool Tpaym::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *e : {RxCalcEdit1, RxCalcEdit2, RxCalcEdit3, Edit1}) {
            // The cast depends on the KeyPress check above. Events that are not key presses, and
            // watched objects that are not entries, fall through to QDialog.
            if (watched == e)
                return EntryKeyDown(e, static_cast<const QKeyEvent &>(*event));
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool Tpaym::EntryKeyDown(QLineEdit *entry, const QKeyEvent &event)
{
    // Enter is checked before the ring lookup, so it recalculates from any entry and is consumed
    // before the line edit sees it.
    if (isEnter(event)) {
        RecalcTender();
        return true;
    }
    // Down walks cash, stored value, bank card, discount and round again; Up walks back.
    QLineEdit *const ring[] = {RxCalcEdit1, RxCalcEdit2, RxCalcEdit3, Edit1};
    const int count = int(std::size(ring));
    // watched is always one of the ring, so at is in 0..3. From Edit1 (3), Down gives (3 + 1) % 4
    // = 0, which is cash; from cash (0), Up gives (0 + 4 - 1) % 4 = 3, which is Edit1.
    const int at = int(std::find(std::begin(ring), std::end(ring), entry) - std::begin(ring));
    switch (event.key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        reject();
        return true;
    case Qt::Key_F9:
    case Qt::Key_Space:
    case Qt::Key_Home:
        SettleSale();
        return true;
    case Qt::Key_Down:
        ring[(at + 1) % count]->setFocus();
        return true;
    case Qt::Key_Up:
        ring[(at + count - 1) % count]->setFocus();
        return true;
    default:
        // Returning false lets typed characters and editing keys reach the line edit.
        return false;
    }
}

void Tpaym::RecalcTender()
{
    const TenderEntries entries{RxCalcEdit1->text(), RxCalcEdit2->text(), RxCalcEdit3->text(),
                                Edit1->text()};
    // The :: prefix calls the free tender rule, not this member of the same name. When the rule
    // refuses, the labels are not refreshed.
    if (const auto refusal = ::RecalcTender(state_, entries)) {
        tell(*refusal);
        return;
    }
    showState();
}

void Tpaym::SettleSale()
{
    // A refusal from the tender rules stops settling before anything is sent to the store, and the
    // dialog stays open.
    if (const auto refusal = SettleRefusal(state_.tender, sale_.member.identified)) {
        tell(*refusal);
        return;
    }
    // committed becomes true only if the callback runs to its end and settle_ returns true. Any
    // other outcome closes the dialog as rejected.
    bool committed = false;
    runStoreCommand(dm_, prompter_, [&] { committed = settle_(state_.tender); });
    if (committed)
        accept();
    else
        reject();
}

void Tpaym::showState()
{
    Label2->setText(state_.due);
    Label10->setText(state_.discount);
    Label7->setText(state_.tender.received);
    Label8->setText(state_.tender.owed);
    Label4->setText(state_.tender.change);
}

void Tpaym::tell(const TenderRefusal &refusal)
{
    // A warning needs an acknowledged Ok prompt, while other refusals go through prompter_.show.
    if (refusal.warning)
        prompter_.ask(refusal.text, kNotice, PromptButtons::Ok, PromptIcon::Warning);
    else
        prompter_.show(refusal.text);
}

bool ShowPaymentWindow(Tdm &dm, TerminalContext &context, const SaleEntryState &sale,
                       bool saleHasLines, Prompter &prompter,
                       const std::function<bool(Tpaym &, const Tender &)> &settle, QWidget *parent)
{
    // An empty sale is refused before any dialog is built or any store statement runs.
    if (!saleHasLines) {
        prompter.ask(QStringLiteral("没有交易！"), kNotice, PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // The callback needs the dialog, but the dialog's constructor needs the callback. window is
    // therefore captured by reference and set right after construction, before exec can let settle
    // run.
    Tpaym *window = nullptr;
    Tpaym paym(dm, context, sale, prompter,
               [&](const Tender &tender) { return settle(*window, tender); }, parent);
    window = &paym;
    paym.loadSale();
    // The dialog is centred on its screen area after loadSale, so it opens with the totals already
    // filled in.
    centreWithin(paym, screenArea(paym));
    return paym.exec() == QDialog::Accepted;
}
