/*
 * Drives the Tpaym payment window through real key presses and checks its labels, focus and what
 * it hands to the settle callback. It then drives ShowPaymentWindow, which opens a new modal Tpaym
 * for the sale and returns whether the sale was committed. TpaymTest builds the window itself with
 * a callback that records each tender and answers settleAnswer. ShowPaymentWindowTest instead acts
 * inside the modal loop from a zero-delay timer. Enter recalculates from the four entries, F9,
 * Space and Home settle with the last recalculated tender, and Escape and F4 close the window
 * without settling.
 */
#include "terminal/checkout/tests/payment_fixture.h"
#include "terminal/checkout/tpaym.h"
#include "terminal/session/database_error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Entries in focus order: cash, stored value, bank card, discount. Down walks this list and wraps
// at the end.
const char *const kEntries[] = {"RxCalcEdit1", "RxCalcEdit2", "RxCalcEdit3", "Edit1"};

QLineEdit *entryOf(const QWidget &window, const char *name)
{
    return window.findChild<QLineEdit *>(QLatin1String(name));
}

QLabel *labelOf(const QWidget &window, const char *name)
{
    return window.findChild<QLabel *>(QLatin1String(name));
}

class TpaymTest : public PaymentStoreTest {
protected:
    // A window on the sale, shown as the checkout shows it; settling records the tender.
    void open()
    {
        // The window's settle callback records the tender it is given, and settleAnswer becomes
        // the answer that decides how the window closes.
        paym = std::make_unique<Tpaym>(*dm, context, sale, prompter, [this](const Tender &tender) {
            settled.push_back(tender);
            return settleAnswer;
        });
        // loadSale fills the labels from the sale's working lines before the window is shown.
        paym->loadSale();
        paym->show();
    }

    QLineEdit *entry(const char *name) const { return entryOf(*paym, name); }
    QString label(const char *name) const { return labelOf(*paym, name)->text(); }

    // Enter makes the window recalculate from every entry, not only the one typed into.
    void enter(const char *name, const QString &text)
    {
        entry(name)->setText(text);
        QTest::keyClick(entry(name), Qt::Key_Return);
    }

    int lineCount() { return scalar(QStringLiteral("select count(*) from m_sales_t")).toInt(); }

    std::unique_ptr<Tpaym> paym;
    std::vector<Tender> settled;
    bool settleAnswer = true;
};

TEST_F(TpaymTest, TheFormAsDesigned)
{
    addLine(1, 1, 12.34);
    open();
    EXPECT_EQ(paym->objectName(), QStringLiteral("paym"));
    EXPECT_EQ(paym->windowTitle(), QStringLiteral("收银单[回车键确认收款 F9结算并打印收银单]"));
    EXPECT_EQ(paym->size(), QSize(503, 344));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(paym->minimumSize(), paym->maximumSize());

    const struct {
        const char *name;
        QString text;
        QString family;
        int pixels;
        bool bold;
    } labels[] = {
        {"Label1", QStringLiteral("应收："), QStringLiteral("宋体"), 35, true},
        {"Label5", QStringLiteral("已收："), QStringLiteral("宋体"), 35, true},
        {"Label9", QStringLiteral("折扣："), QStringLiteral("宋体"), 35, true},
        {"Label6", QStringLiteral("欠款："), QStringLiteral("宋体"), 35, true},
        {"Label3", QStringLiteral("找补："), QStringLiteral("宋体"), 35, true},
        {"Label2", QStringLiteral("12.3"), QStringLiteral("Impact"), 35, false},
        {"Label7", QStringLiteral("0.00"), QStringLiteral("Impact"), 35, false},
        {"Label10", QStringLiteral("0"), QStringLiteral("Impact"), 35, false},
        {"Label8", QStringLiteral("12.3"), QStringLiteral("Impact"), 35, false},
        {"Label4", QStringLiteral("0.00"), QStringLiteral("Impact"), 35, false},
        {"payway", QStringLiteral("现金"), QStringLiteral("宋体"), 15, false},
        {"Label13", QStringLiteral("实付金额"), QStringLiteral("宋体"), 15, false},
        {"Label17", QStringLiteral("储值卡"), QStringLiteral("宋体"), 15, false},
        {"Label18", QStringLiteral("实付金额"), QStringLiteral("宋体"), 15, false},
        {"Label20", QStringLiteral("银行卡"), QStringLiteral("宋体"), 15, false},
        {"Label19", QStringLiteral("实付金额"), QStringLiteral("宋体"), 15, false},
        {"Label22", QStringLiteral("优惠金额"), QStringLiteral("宋体"), 15, false},
        {"Label12", QStringLiteral("找补"), QStringLiteral("隶书"), 96, false},
        {"Label15", QStringLiteral("正在打印，请稍候……"), QStringLiteral("宋体"), 29, true},
    };
    for (const auto &l : labels) {
        SCOPED_TRACE(l.name);
        const QLabel *shown = labelOf(*paym, l.name);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), l.text);
        EXPECT_EQ(shown->font().family(), l.family);
        EXPECT_EQ(shown->font().pixelSize(), l.pixels);
        EXPECT_EQ(shown->font().bold(), l.bold);
    }
    EXPECT_EQ(labelOf(*paym, "Label14")->font().family(), QStringLiteral("隶书"));
    EXPECT_EQ(labelOf(*paym, "Label14")->font().pixelSize(), 96);

    for (const char *name : kEntries) {
        SCOPED_TRACE(name);
        ASSERT_NE(entry(name), nullptr);
        EXPECT_EQ(entry(name)->text(), QStringLiteral("0"));
        // With no validator on an entry, letters can be typed and are refused only on
        // recalculation.
        EXPECT_EQ(entry(name)->validator(), nullptr);
    }
    EXPECT_EQ(paym->focusWidget(), entry("RxCalcEdit1"));
    // The change panel stays hidden until a sale is settled, and the window has no buttons, so it
    // works by keys alone.
    EXPECT_FALSE(paym->findChild<QFrame *>(QStringLiteral("Panel1"))->isVisible());
    EXPECT_TRUE(paym->findChildren<QAbstractButton *>().isEmpty());
}

TEST_F(TpaymTest, DownAndUpWalkTheEntriesRound)
{
    addLine(1, 1, 12.34);
    open();
    // Five Down presses from cash visit stored value, bank card, discount, cash and stored value,
    // ending where the Up walk starts.
    for (int step = 0; step < 5; ++step) {
        QWidget *const from = paym->focusWidget();
        QTest::keyClick(from, Qt::Key_Down);
        EXPECT_EQ(paym->focusWidget(), entry(kEntries[(step + 1) % 4])) << step;
    }
    // Focus is now on the stored-value entry.
    for (const char *expected : {"RxCalcEdit1", "Edit1", "RxCalcEdit3", "RxCalcEdit2", "RxCalcEdit1"}) {
        QTest::keyClick(paym->focusWidget(), Qt::Key_Up);
        EXPECT_EQ(paym->focusWidget(), entry(expected)) << expected;
    }
}

TEST_F(TpaymTest, EnterInAnyEntryRecalculates)
{
    addLine(1, 1, 12.34);
    open();
    entry("RxCalcEdit1")->setText(QStringLiteral("20"));
    for (const char *name : kEntries) {
        SCOPED_TRACE(name);
        QTest::keyClick(entry(name), Qt::Key_Return);
        // Enter in any entry recalculates from all four, so cash 20 gives received 20.00, change
        // 7.70 and owed 0.00 each time.
        EXPECT_EQ(label("Label7"), QStringLiteral("20.00"));
        EXPECT_EQ(label("Label4"), QStringLiteral("7.70"));
        EXPECT_EQ(label("Label8"), QStringLiteral("0.00"));
    }
    enter("Edit1", QStringLiteral("2.34"));
    // The discount of 2.34 shows as 2.30, and change grows to 20 + 2.3 − 12.3 = 10.00.
    EXPECT_EQ(label("Label10"), QStringLiteral("2.30"));
    EXPECT_EQ(label("Label4"), QStringLiteral("10.00"));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(settled.empty());
}

TEST_F(TpaymTest, LettersCanBeTypedAndAreRefused)
{
    addLine(1, 1, 12.34);
    open();
    entry("RxCalcEdit1")->clear();
    QTest::keyClicks(entry("RxCalcEdit1"), QStringLiteral("abc"));
    EXPECT_EQ(entry("RxCalcEdit1")->text(), QStringLiteral("abc"));
    QTest::keyClick(entry("RxCalcEdit1"), Qt::Key_Return);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("需要输入金额!"));
    EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
    // After the refusal, owed stays at the opening 12.3 and the window stays open.
    EXPECT_EQ(label("Label8"), QStringLiteral("12.3"));
    EXPECT_TRUE(paym->isVisible());
}

TEST_F(TpaymTest, ACardOverTheDueIsRefused)
{
    addLine(1, 1, 12.34);
    open();
    enter("RxCalcEdit3", QStringLiteral("12.4"));
    ASSERT_EQ(prompter.texts(), QStringList{QStringLiteral("不能超收！")});
    // The refused card leaves received at 0.00; the exact due of 12.3 is then accepted.
    EXPECT_EQ(label("Label7"), QStringLiteral("0.00"));
    enter("RxCalcEdit3", QStringLiteral("12.3"));
    EXPECT_EQ(label("Label7"), QStringLiteral("12.30"));
    EXPECT_EQ(label("Label8"), QStringLiteral("0.00"));
}

TEST_F(TpaymTest, SettlingWhileOwingIsRefusedAndTheWindowStays)
{
    addLine(1, 1, 12.34);
    open();
    QTest::keyClick(entry("RxCalcEdit1"), Qt::Key_F9);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("尚有欠款，不能进行交易！"));
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(settled.empty());
    EXPECT_TRUE(paym->isVisible());
}

TEST_F(TpaymTest, F9SpaceAndHomeSettleWithTheLastRecalculatedTender)
{
    // The settled tender reports FQuantity 2, FLineDiscount 0.5 and FCost 8 from this one line.
    addLine(1, 2, 12.34, 0.5, 4);
    for (const Qt::Key key : {Qt::Key_F9, Qt::Key_Space, Qt::Key_Home}) {
        SCOPED_TRACE(key);
        settled.clear();
        open();
        entry("RxCalcEdit1")->setText(QStringLiteral("10"));
        enter("Edit1", QStringLiteral("2.3"));
        // Typed after the last Enter: not part of the tender.
        entry("RxCalcEdit1")->setText(QStringLiteral("500"));
        // The key is pressed in the stored-value entry, so settling does not depend on which entry
        // has focus.
        QTest::keyClick(entry("RxCalcEdit2"), key);
        ASSERT_EQ(settled.size(), 1u);
        const Tender &tender = settled[0];
        EXPECT_EQ(tender.FDue, 12.3);
        EXPECT_EQ(tender.FLineDiscount, 0.5);
        EXPECT_EQ(tender.FQuantity, 2);
        EXPECT_EQ(tender.FCost, 8);
        EXPECT_EQ(tender.FCash, money(u"10"));
        EXPECT_EQ(tender.FStoredValue, Currency());
        EXPECT_EQ(tender.FBankCard, Currency());
        EXPECT_EQ(tender.FDiscount, money(u"2.3"));
        EXPECT_EQ(tender.received, QStringLiteral("10.00"));
        EXPECT_EQ(tender.change, QStringLiteral("0.00"));
        EXPECT_EQ(tender.owed, QStringLiteral("0.00"));
        // After closing, the window still reports the tender it settled with.
        EXPECT_EQ(paym->tender().FCash, money(u"10"));
        EXPECT_FALSE(paym->isVisible());
        // Accepted follows from the callback answering true.
        EXPECT_EQ(paym->result(), QDialog::Accepted);
    }
}

TEST_F(TpaymTest, ACommitThatDidNotGoThroughClosesTheWindowToo)
{
    addLine(1, 1, 12.34);
    // A false answer still closes the window, but as Rejected.
    settleAnswer = false;
    open();
    enter("RxCalcEdit1", QStringLiteral("20"));
    QTest::keyClick(entry("RxCalcEdit1"), Qt::Key_F9);
    EXPECT_EQ(settled.size(), 1u);
    EXPECT_FALSE(paym->isVisible());
    EXPECT_EQ(paym->result(), QDialog::Rejected);
}

TEST_F(TpaymTest, AStoreErrorLeftByTheCommitIsShownAndClosesTheWindow)
{
    addLine(1, 1, 12.34);
    // The callback throws DatabaseError. The window shows its text with the Error icon and closes.
    paym = std::make_unique<Tpaym>(*dm, context, sale, prompter, [](const Tender &) -> bool {
        throw DatabaseError{QStringLiteral("printer stalled")};
    });
    paym->loadSale();
    paym->show();
    enter("RxCalcEdit1", QStringLiteral("20"));
    QTest::keyClick(entry("RxCalcEdit1"), Qt::Key_F9);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("printer stalled"));
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_FALSE(paym->isVisible());
}

TEST_F(TpaymTest, StoredValueNeedsAConfirmedMember)
{
    addLine(1, 1, 12.3);
    open();
    enter("RxCalcEdit2", QStringLiteral("12.3"));
    QTest::keyClick(entry("RxCalcEdit2"), Qt::Key_F9);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("请先确认会员，再用储值卡付款！"));
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(settled.empty());

    // The member identified on the main window while the window is open counts.
    sale.member.identified = true;
    // Pressing F9 again now settles, because the member flag set after opening is read at settle
    // time.
    QTest::keyClick(entry("RxCalcEdit2"), Qt::Key_F9);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0].FStoredValue, money(u"12.3"));
}

TEST_F(TpaymTest, EscapeAndF4CloseWithNothingWritten)
{
    addLine(1, 1, 12.34);
    addLine(2, 3, 6);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F4}) {
        SCOPED_TRACE(key);
        open();
        enter("RxCalcEdit1", QStringLiteral("20"));
        // The key goes to the discount entry; both working lines must still be there afterwards.
        QTest::keyClick(entry("Edit1"), key);
        EXPECT_FALSE(paym->isVisible());
        EXPECT_EQ(paym->result(), QDialog::Rejected);
        EXPECT_TRUE(settled.empty());
        EXPECT_EQ(lineCount(), 2);
    }
}

TEST_F(TpaymTest, TheChangePanelCoversTheWindow)
{
    addLine(1, 1, 12.34);
    open();
    auto *panel = paym->findChild<QFrame *>(QStringLiteral("Panel1"));
    // The panel fills the whole window. Label14 shows the change followed by 元, right-aligned, and
    // the print notice Label15 shows with it.
    paym->showChangePanel(QStringLiteral("7.70"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), paym->rect());
    EXPECT_EQ(label("Label14"), QStringLiteral("7.70元"));
    EXPECT_TRUE(labelOf(*paym, "Label14")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(labelOf(*paym, "Label15")->isVisible());
    // Whatever lies under the cash entry's centre must be the panel or inside it, proving the
    // panel is on top.
    QWidget *const onTop = paym->childAt(entry("RxCalcEdit1")->geometry().center());
    EXPECT_TRUE(onTop == panel || panel->isAncestorOf(onTop));
    paym->hideChangePanel();
    EXPECT_FALSE(panel->isVisible());
}

// The checkout command, as the main window runs it.
class ShowPaymentWindowTest : public PaymentStoreTest {
protected:
    // Opens the window and acts in it once it is up; whatever is still open afterwards is
    // left with Escape. Answers what the command answered.
    bool checkout(bool hasLines, const std::function<void(Tpaym &)> &act)
    {
        // The zero-delay shot runs once the modal loop inside ShowPaymentWindow is running, so the
        // active modal widget is the new window. The final Escape ends that loop so that
        // ShowPaymentWindow returns.
        QTimer::singleShot(0, [this, act] {
            auto *shown = qobject_cast<Tpaym *>(QApplication::activeModalWidget());
            // A failed ASSERT here returns only from the lambda; the modal window would then stay
            // open.
            ASSERT_NE(shown, nullptr);
            windowsShown.push_back(shown);
            act(*shown);
            if (shown->isVisible())
                QTest::keyClick(entryOf(*shown, "RxCalcEdit1"), Qt::Key_Escape);
        });
        // The commit callback checks that the window is still visible during the commit. It shows
        // and hides the change panel, noting whether it was visible, then records the tender and
        // answers true.
        return ShowPaymentWindow(
            *dm, context, sale, hasLines, prompter,
            [this](Tpaym &window, const Tender &tender) {
                EXPECT_TRUE(window.isVisible());
                window.showChangePanel(tender.change);
                panelShown.push_back(
                    window.findChild<QFrame *>(QStringLiteral("Panel1"))->isVisible());
                window.hideChangePanel();
                settled.push_back(tender);
                return true;
            },
            nullptr);
    }

    std::vector<Tpaym *> windowsShown;
    std::vector<Tender> settled;
    std::vector<bool> panelShown;
};

TEST_F(ShowPaymentWindowTest, ASaleWithoutLinesOpensNoWindow)
{
    // If ShowPaymentWindow wrongly opened a modal window, this timer closes it so the test cannot
    // hang.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto *open = QApplication::activeModalWidget())
            open->close();
    });
    guard.start(0);
    EXPECT_FALSE(ShowPaymentWindow(*dm, context, sale, false, prompter,
                                   [](Tpaym &, const Tender &) { return true; }, nullptr));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("没有交易！"));
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
    // buyid stays 5 here, while a checkout with lines sees 77 inside the window.
    EXPECT_EQ(context.buyid, QStringLiteral("5"));
}

TEST_F(ShowPaymentWindowTest, CashOverTheDueSettlesWithTheChangeShown)
{
    addLine(1, 1, 12.34);
    const bool committed = checkout(true, [&](Tpaym &paym) {
        EXPECT_EQ(context.buyid, QStringLiteral("77"));
        EXPECT_EQ(paym.focusWidget(), entryOf(paym, "RxCalcEdit1"));
        EXPECT_EQ(labelOf(paym, "Label2")->text(), QStringLiteral("12.3"));
        EXPECT_EQ(labelOf(paym, "Label8")->text(), QStringLiteral("12.3"));
        entryOf(paym, "RxCalcEdit1")->setText(QStringLiteral("20"));
        QTest::keyClick(entryOf(paym, "RxCalcEdit1"), Qt::Key_Return);
        QTest::keyClick(entryOf(paym, "RxCalcEdit1"), Qt::Key_F9);
    });
    EXPECT_TRUE(committed);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0].change, QStringLiteral("7.70"));
    // The change panel was shown exactly once, during the commit.
    EXPECT_EQ(panelShown, std::vector<bool>{true});
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ShowPaymentWindowTest, ANegativeTotalIsPaidOutAndSettlesAtOnce)
{
    // A negative total settles at once: the due shows −5, the change 5 and owed 0.00, so F9 needs
    // no entry.
    addLine(1, -1, -5);
    const bool committed = checkout(true, [&](Tpaym &paym) {
        EXPECT_EQ(labelOf(paym, "Label2")->text(), QStringLiteral("-5"));
        EXPECT_EQ(labelOf(paym, "Label4")->text(), QStringLiteral("5"));
        EXPECT_EQ(labelOf(paym, "Label8")->text(), QStringLiteral("0.00"));
        QTest::keyClick(entryOf(paym, "RxCalcEdit1"), Qt::Key_F9);
    });
    EXPECT_TRUE(committed);
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0].FDue, -5);
    EXPECT_EQ(settled[0].change, QStringLiteral("5"));
    EXPECT_EQ(settled[0].owed, QStringLiteral("0.00"));
}

TEST_F(ShowPaymentWindowTest, EscapeLeavesTheSaleAsItWas)
{
    addLine(1, 1, 12.34);
    addLine(2, 2, 7);
    const bool committed = checkout(true, [&](Tpaym &paym) {
        entryOf(paym, "RxCalcEdit1")->setText(QStringLiteral("50"));
        QTest::keyClick(entryOf(paym, "RxCalcEdit1"), Qt::Key_Return);
        QTest::keyClick(entryOf(paym, "RxCalcEdit1"), Qt::Key_Escape);
        EXPECT_FALSE(paym.isVisible());
    });
    EXPECT_FALSE(committed);
    EXPECT_TRUE(settled.empty());
    // Both working lines remain under sale 42 with amounts 12.34 + 7 = 19.34.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || ' ' || sum(je) from m_sales_t where saleid = 42")),
              QStringLiteral("2 19.34"));
}

TEST_F(ShowPaymentWindowTest, EveryCheckoutHasAFreshWindow)
{
    addLine(1, 1, 12.34);
    checkout(true, [](Tpaym &paym) {
        entryOf(paym, "RxCalcEdit1")->setText(QStringLiteral("20"));
        QTest::keyClick(entryOf(paym, "RxCalcEdit1"), Qt::Key_Return);
    });
    // The second checkout must start from zeroed entries and a received of 0.00, not from the cash
    // typed in the first.
    checkout(true, [](Tpaym &paym) {
        EXPECT_EQ(entryOf(paym, "RxCalcEdit1")->text(), QStringLiteral("0"));
        EXPECT_EQ(labelOf(paym, "Label7")->text(), QStringLiteral("0.00"));
        EXPECT_EQ(paym.tender().FCash, Currency());
    });
    EXPECT_EQ(windowsShown.size(), 2u);
}

}  // namespace
