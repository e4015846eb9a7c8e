/*
 * Drives the main window end to end on a demo store. The fixture creates and seeds a SQLite store,
 * writes the Link.ini that points the data module at it, runs startup through a scripted login,
 * and leaves the window active. Tests then type barcodes and press the window's keys to scan,
 * delete, cancel, hold and recall, pay in cash, and let the multi-item timer take a quantity. They
 * check grid codes, footer sums, the shown total against the stored lines, the sale number and
 * what was printed. Modal windows are answered from zero-delay timers queued before the key that
 * opens them.
 */
#include "common/text/gbk.h"
#include "terminal/app/startup_sequence.h"
#include "terminal/app/tests/main_window_fixture.h"
#include "terminal/identity/testing/fixed_disk_identify.h"
#include "terminal/identity/tlogin.h"
#include "terminal/printing/testing/recording_print_devices.h"
#include "terminal/schema/demo_seed.h"
#include "terminal/schema/store_schema.h"
#include "terminal/session/tdm.h"
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/data_grid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

// The main window on the demo store, logged in and ready to sell, driven by its keys.
class TMainSellingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The store file has to exist before Tdm is built over the folder, because the Link.ini
        // written next names it.
        createDemoStore();
        QFile link(QDir(folder.path()).filePath("Link.ini"));
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        link.write("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\nprintid=41\r\n");
        link.close();

        dm = std::make_unique<Tdm>(folder.path(), clock);
        main->useDataModule(TerminalServices{*dm, disk, printDevices});
        // The hardware id matches the serial that the store is seeded with and that the fixed disk
        // reports.
        main->startup()->readHardwareId = [] { return QString("WD-7788"); };
        // Queues 200 as the answer to a typed prompt raised during startup.
        prompter.type(QStringLiteral("200"));
        // run() blocks while the login dialog is open, so this zero-delay timer fills both login
        // entries with 1001 and presses Return in each once the dialog's loop is running.
        QTimer::singleShot(0, main.get(), [this] {
            TLogin &login = *main->login();
            for (const auto &[name, text] : {std::pair{"Edit3", "1001"}, std::pair{"Edit4", "1001"}}) {
                auto *entry = login.findChild<QLineEdit *>(QLatin1String(name));
                entry->setFocus();
                QTest::keyClicks(entry, text);
                QTest::keyClick(entry, Qt::Key_Return);
            }
        });
        // If startup fails, the prompts it raised are printed to show where it stopped.
        ASSERT_TRUE(main->startup()->run()) << prompter.texts().join('|').toStdString();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // Clears the startup prompts so each test sees only its own.
        prompter.shown.clear();
    }

    void TearDown() override
    {
        main.reset();
        dm.reset();
    }

    void createDemoStore()
    {
        // A named connection keeps setup off the default one. The inner block lets db go out of
        // scope before removeDatabase, because Qt wants no handle to the connection left in use
        // when it is removed.
        const QString connection = QStringLiteral("selling-test-store");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QDir(folder.path()).filePath("store.db"));
            ASSERT_TRUE(db.open());
            QString error;
            ASSERT_TRUE(createEmbeddedStore(db, &error)) << error.toStdString();
            ASSERT_TRUE(seedDemoStore(db, "WD-7788", &error)) << error.toStdString();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    void scan(const QString &code)
    {
        QTest::keyClicks(main->Edit1, code);
        QTest::keyClick(main->Edit1, Qt::Key_Return);
    }

    // Reads spcode from every grid row, top to bottom.
    QStringList gridCodes() const
    {
        QStringList codes;
        const QAbstractItemModel *model = main->saleshow->model();
        for (int row = 0; row < model->rowCount(); ++row)
            codes << model->index(row, main->saleshow->columnOf("spcode")).data().toString();
        return codes;
    }

    // Sums je over the working lines of the sale number shown. SQLite's total() gives 0.0 rather
    // than NULL when no line matches.
    QString storedTotal()
    {
        QSqlQuery sum(dm->UniConnection1());
        sum.exec("select total(je) from m_sales_t where saleid = " + main->saleids->text());
        sum.next();
        return QString::number(sum.value(0).toDouble());
    }

    FixedDiskIdentify disk{FixedDiskIdentify::blockWithSerial("WD-7788")};
    RecordingPrintDevices printDevices;
    std::unique_ptr<Tdm> dm;
};

TEST_F(TMainSellingTest, ScanThreeDeleteTheMiddleAndCancel)
{
    EXPECT_TRUE(main->Edit1->hasFocus());  // the cashier's keys go there from the start
    const QStringList scanned = {"6901978800019", "6921273000044", "6907621000089"};
    for (const QString &code : scanned)
        scan(code);
    EXPECT_EQ(gridCodes(), scanned);
    // The last scanned line is current, index 2 of three.
    EXPECT_EQ(main->saleshow->currentIndex().row(), 2);
    EXPECT_EQ(main->Label3->text(), storedTotal());
    EXPECT_EQ(main->saleshow->footerText("sl"), "3");
    EXPECT_TRUE(main->Edit1->text().isEmpty());
    EXPECT_TRUE(main->Edit1->hasFocus());

    QTest::keyClick(main->Edit1, Qt::Key_Up);  // the grid moves, the entry keeps the focus
    EXPECT_EQ(main->saleshow->currentIndex().row(), 1);
    EXPECT_TRUE(main->Edit1->hasFocus());
    // Delete removes the current row, the middle one, after a confirm prompt naming its goods. The
    // current row stays at index 1, which now holds the third code.
    QTest::keyClick(main->Edit1, Qt::Key_Delete);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("是否删除商品：农夫山泉")));
    EXPECT_EQ(gridCodes(), (QStringList{scanned[0], scanned[2]}));
    EXPECT_EQ(main->saleshow->currentIndex().row(), 1);
    EXPECT_EQ(main->Label3->text(), storedTotal());

    const QString sale = main->saleids->text();
    // Escape cancels the whole sale after its own prompt. The grid empties, the total shows 0, the
    // sale number goes up by one, and no working lines remain in m_sales_t.
    QTest::keyClick(main->Edit1, Qt::Key_Escape);
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("是否取消本次交易？"));
    EXPECT_TRUE(gridCodes().isEmpty());
    EXPECT_EQ(main->Label3->text(), "0");
    EXPECT_EQ(main->saleids->text().toLongLong(), sale.toLongLong() + 1);
    QSqlQuery left(dm->UniConnection1());
    ASSERT_TRUE(left.exec("select count(*) from m_sales_t") && left.next());
    EXPECT_EQ(left.value(0).toInt(), 0);
}

TEST_F(TMainSellingTest, MultiItemEntryWaitsForTheQuantity)
{
    // F10 switches to multi-item entry, so a scan leaves the quantity field waiting with Timer2
    // running instead of posting the line.
    QTest::keyClick(main->Edit1, Qt::Key_F10);
    scan("6901978800019");
    EXPECT_TRUE(main->RxCalcEdit1->hasFocus());
    EXPECT_TRUE(main->Timer2->isActive());
    QTest::keyClicks(main->RxCalcEdit1, "3");
    QTest::keyClick(main->RxCalcEdit1, Qt::Key_Return);
    EXPECT_FALSE(main->Timer2->isActive());
    EXPECT_TRUE(main->Edit1->hasFocus());
    EXPECT_EQ(main->saleshow->footerText("sl"), "3");

    scan("6901978800019");
    // Left in the quantity field goes back to the code entry, and Right returns to the quantity.
    QTest::keyClick(main->RxCalcEdit1, Qt::Key_Left);
    EXPECT_TRUE(main->Edit1->hasFocus());
    QTest::keyClick(main->Edit1, Qt::Key_Right);
    EXPECT_TRUE(main->RxCalcEdit1->hasFocus());
    // A quantity of 1000 stays in the field after Return and adds no second line.
    QTest::keyClicks(main->RxCalcEdit1, "1000");
    QTest::keyClick(main->RxCalcEdit1, Qt::Key_Return);
    EXPECT_EQ(main->RxCalcEdit1->text(), "1000");
    EXPECT_EQ(gridCodes().size(), 1);
}

}  // namespace

namespace {

TEST_F(TMainSellingTest, CashSaleIsRecordedPrintedAndMakesWayForTheNext)
{
    scan("6901978800019");
    scan("6921273000044");
    const QString sale = main->saleids->text();
    const std::size_t printedBefore = printDevices.texts.size();

    // F9 opens payment as a modal window, so this timer waits for the cash field's focus, types
    // 20, confirms it and presses F9 again inside the window.
    QTimer::singleShot(0, main.get(), [] {
        QWidget *payment = QApplication::activeModalWidget();
        ASSERT_NE(payment, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(payment));
        auto *cash = payment->findChild<QLineEdit *>("RxCalcEdit1");
        EXPECT_TRUE(QTest::qWaitFor([cash] { return cash->hasFocus(); }));
        cash->selectAll();
        QTest::keyClicks(cash, "20");
        QTest::keyClick(cash, Qt::Key_Return);
        QTest::keyClick(cash, Qt::Key_F9);
    });
    QTest::keyClick(main->Edit1, Qt::Key_F9);

    QSqlQuery recorded(dm->UniConnection1());
    // The two lines move to m_sales_d under the same sale id, and m_sales_t is left empty.
    ASSERT_TRUE(recorded.exec("select count(*), total(je) from m_sales_d where saleid = " + sale));
    ASSERT_TRUE(recorded.next());
    EXPECT_EQ(recorded.value(0).toInt(), 2);
    QSqlQuery working(dm->UniConnection1());
    ASSERT_TRUE(working.exec("select count(*) from m_sales_t") && working.next());
    EXPECT_EQ(working.value(0).toInt(), 0);
    QSqlQuery payment(dm->UniConnection1());
    // The recorded mfk is the 20 typed in the payment window.
    ASSERT_TRUE(payment.exec("select mfk, zl from m_syfk_m where saleid = " + sale) && payment.next());
    EXPECT_DOUBLE_EQ(payment.value(0).toDouble(), 20);

    // Exactly one print job is added, and its bytes contain the GBK-encoded heading text.
    ASSERT_EQ(printDevices.texts.size(), printedBefore + 1);
    EXPECT_TRUE(printDevices.texts.back().bytes.contains(gbk::encode(u"销售小票")));
    EXPECT_EQ(main->saleids->text().toLongLong(), sale.toLongLong() + 1);
    EXPECT_TRUE(gridCodes().isEmpty());
    EXPECT_EQ(main->Label3->text(), "0.0");
    // Without a window manager nothing activates the main window again; its focus is set.
    EXPECT_EQ(main->focusWidget(), main->Edit1);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.texts().join('|').toStdString();
}

}  // namespace

namespace {

TEST_F(TMainSellingTest, HeldSaleIsPutAsideAndTakenBackByItsKeys)
{
    scan("6901978800019");
    scan("6921273000044");
    const QString held = main->saleids->text();
    // F2 holds the sale after a single prompt, clears the grid and moves to the next sale number.
    QTest::keyClick(main->Edit1, Qt::Key_F2);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("是否挂起本次交易？")});
    EXPECT_TRUE(gridCodes().isEmpty());
    EXPECT_EQ(main->saleids->text().toLongLong(), held.toLongLong() + 1);

    // F3 opens the held-sales list modally. The timer checks the list's object name and presses
    // Return in its Edit1 to take the held sale back.
    QTimer::singleShot(0, main.get(), [] {
        QWidget *list = QApplication::activeModalWidget();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->objectName(), "reusesales");
        QTest::keyClick(list->findChild<QLineEdit *>("Edit1"), Qt::Key_Return);
    });
    QTest::keyClick(main->Edit1, Qt::Key_F3);
    // The number passes through toLongLong and back, so the recalled number is expected without
    // leading zeros.
    EXPECT_EQ(main->saleids->text(), QString::number(held.toLongLong()));
    EXPECT_EQ(gridCodes(), (QStringList{"6901978800019", "6921273000044"}));
}

}  // namespace

namespace {

TEST_F(TMainSellingTest, AQuantityOfOneLeftWaitingIsTakenOnTheFifthTick)
{
    QTest::keyClick(main->Edit1, Qt::Key_F10);
    scan("6901978800019");
    QTest::keyClicks(main->RxCalcEdit1, "1");
    // Timer2Timer is called directly, so the test sets the ticks itself. Four ticks leave the
    // quantity of 1 waiting, and the fifth posts it and stops the timer.
    for (int tick = 1; tick <= 4; ++tick)
        main->Timer2Timer();
    EXPECT_TRUE(gridCodes().isEmpty());
    main->Timer2Timer();
    EXPECT_EQ(gridCodes(), QStringList{"6901978800019"});
    EXPECT_EQ(main->saleshow->footerText("sl"), "1");
    EXPECT_FALSE(main->Timer2->isActive());
}

}  // namespace
