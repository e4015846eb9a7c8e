/*
 * Builds the receipt tests' store and the helpers that compare output with expected files.
 * openStore must run first in each fixture test. It opens an empty store in the temporary folder,
 * fills the context and inserts the example rows, and texts() and every later insert depend on it.
 * Expected files come from RECEIPT_EXPECTED_DIR and are turned into GBK bytes with CR LF or into
 * drawn lines, and SameReceiptBytes compares raw output with them.
 */
#include "terminal/printing/receipts/tests/receipt_fixture.h"

#include "common/text/gbk.h"
#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/testing/test_application.h"

#include <QFile>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>

const QString ReceiptTest::kSaleNumber = QStringLiteral("0000000042");

void ReceiptTest::SetUpTestSuite()
{
    ensureTestApplication<QGuiApplication>();
}

void ReceiptTest::openStore(const QByteArray &posLines)
{
    ASSERT_TRUE(dir.isValid());
    dm = openEmptyStore(dir.path(), serverClock, posLines);
    ASSERT_TRUE(dm->isOpen());

    // texts() builds from this context when it is called, so a test may still change a field after
    // openStore, as the return tests do.
    context.macid = QStringLiteral("001");
    context.posid = QStringLiteral("02");
    context.operatorId = QStringLiteral("1001");
    context.macaddr = QStringLiteral("滨江路18号");
    context.mactel = QStringLiteral("0571-88886666");
    context.prend0 = QStringLiteral("谢谢惠顾，");
    context.prend1 = QStringLiteral("欢迎再来！");

    // Inserted out of id order: the receipt lists them by id.
    addItem(103, 42,
            {QStringLiteral("特级东北五常稻花香大米"), QStringLiteral("袋"),
             QStringLiteral("2000001"), 1, 59.9, 57.9, 2});
    addItem(101, 42,
            {QStringLiteral("矿泉水"), QStringLiteral("瓶"), QStringLiteral("6901234567892"), 2,
             12.5, 25, 0});
    // A row and a payment of sale 41 sit beside sale 42's, so a read that ignored the sale would
    // show them.
    addItem(100, 41,
            {QStringLiteral("另一单"), QStringLiteral("个"), QStringLiteral("1"), 1, 1, 1, 0});
    addItem(102, 42,
            {QStringLiteral("可口可乐"), QStringLiteral("罐"), QStringLiteral("00069012345678901"),
             12.5, 3.1, 37.25, 1.5});
    addPayment(41, {Currency::fromInteger(1), {}, {}, QStringLiteral("M9999"), {}});
    // Units are ten-thousandths: 1500 is 0.15, 23500 is 2.35 and 323500 is 32.35.
    addPayment(42,
               {Currency::fromInteger(150), Currency::fromUnits(1500), Currency::fromUnits(23500),
                QStringLiteral("M0001"), Currency::fromUnits(323500)});
}

void ReceiptTest::addItem(qint64 id, qint64 saleid, const ReceiptItem &item)
{
    QSqlQuery q(dm->UniConnection1());
    q.prepare(
        QStringLiteral("insert into m_sales_d (id, saleid, spname, unit, spcode, sl, dj, je, zkje) "
                       "values (:id, :saleid, :spname, :unit, :spcode, :sl, :dj, :je, :zkje)"));
    q.bindValue(QStringLiteral(":id"), id);
    q.bindValue(QStringLiteral(":saleid"), saleid);
    q.bindValue(QStringLiteral(":spname"), item.spname);
    q.bindValue(QStringLiteral(":unit"), item.unit);
    q.bindValue(QStringLiteral(":spcode"), item.spcode);
    q.bindValue(QStringLiteral(":sl"), item.sl);
    q.bindValue(QStringLiteral(":dj"), item.dj);
    q.bindValue(QStringLiteral(":je"), item.je);
    q.bindValue(QStringLiteral(":zkje"), item.zkje);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

void ReceiptTest::addPayment(qint64 saleid, const ReceiptPayment &payment)
{
    QSqlQuery q(dm->UniConnection1());
    q.prepare(QStringLiteral("insert into m_syfk_m (saleid, zfje, zkje, hyyh, hyid, zl) "
                             "values (:saleid, :zfje, :zkje, :hyyh, :hyid, :zl)"));
    q.bindValue(QStringLiteral(":saleid"), saleid);
    q.bindValue(QStringLiteral(":zfje"), payment.zfje.toDouble());
    q.bindValue(QStringLiteral(":zkje"), payment.zkje.toDouble());
    q.bindValue(QStringLiteral(":hyyh"), payment.hyyh.toDouble());
    q.bindValue(QStringLiteral(":hyid"), payment.hyid);
    q.bindValue(QStringLiteral(":zl"), payment.zl.toDouble());
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

void ReceiptTest::sql(const QString &text)
{
    QSqlQuery q(dm->UniConnection1());
    ASSERT_TRUE(q.exec(text)) << q.lastError().text().toStdString();
}

PrintSettings ReceiptTest::settings(const QString &isusb, const QString &Printport,
                                    const QString &Printername) const
{
    // The port comes before isusb in the braces, swapped from the parameter order. dir.path() is
    // also the folder that bitmaps are loaded from.
    return {Printport, isusb, Printername, dir.path()};
}

SaleReceiptTexts ReceiptTest::texts() const
{
    return SaleReceiptTexts::of(context, kSaleNumber);
}

namespace {

QString readExpected(const QString &fileName)
{
    QFile file(QStringLiteral(RECEIPT_EXPECTED_DIR "/") + fileName);
    // EXPECT rather than ASSERT: a missing file fails the test but gives an empty text, and the
    // caller's comparisons still run.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QByteArray expectedRawReceipt(const QString &fileName)
{
    // Replacing LF on the encoded bytes works because no GBK byte of a character equals 0x0A. For
    // example, 合计 followed by LF becomes four bytes then CR LF.
    return gbk::encode(readExpected(fileName)).replace("\n", "\r\n");
}

QStringList expectedLines(const QString &fileName)
{
    QStringList lines = readExpected(fileName).split(u'\n');
    // A final newline would leave an empty last item: splitting a, LF, b, LF gives a, b and an
    // empty string, and only a and b are kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

::testing::AssertionResult SameReceiptBytes(const QByteArray &printed, const QByteArray &expected)
{
    if (printed == expected)
        return ::testing::AssertionSuccess();
    // Splitting on LF only leaves each piece with its CR, so a difference in line ending is still
    // caught.
    const QList<QByteArray> got = printed.split('\n');
    const QList<QByteArray> want = expected.split('\n');
    qsizetype k = 0;
    while (k < got.size() && k < want.size() && got[k] == want[k])
        ++k;
    const auto shown = [](const QList<QByteArray> &lines, qsizetype k) {
        if (k >= lines.size())
            return std::string("(no line)");
        QString line = gbk::decode(lines[k]);
        return QStringLiteral("[%1]").arg(line.replace(u'\r', QStringLiteral("\\r"))).toStdString();
    };
    return ::testing::AssertionFailure()
           << "line " << k + 1 << " differs:\n  printed  " << shown(got, k) << "\n  expected "
           << shown(want, k) << "\n  (" << printed.size() << " bytes printed, " << expected.size()
           << " expected)";
}
