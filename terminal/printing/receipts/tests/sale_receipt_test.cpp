/*
 * Tests the sale receipt: the item name and figures lines, long totals in raw versus drawn output,
 * and PrintSaleReceipt on the ReceiptTest store with RecordingPrintDevices. Raw output is compared
 * byte for byte with expected GBK files, and drawn output call by call with expected lines. The
 * failure tests check that a refused port, a missing bitmap or a dropped table each comes back as
 * a message.
 */
#include "terminal/printing/receipts/receipt_layout.h"
#include "terminal/printing/receipts/sale_receipt_printing.h"
#include "terminal/printing/receipts/tests/receipt_fixture.h"

#include "common/text/gbk.h"
#include "terminal/printing/testing/recording_print_devices.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using DrawCall = RecordingPrintDevices::DrawCall;

// These are the same twelve bytes as in the return receipt tests; the length is given because of
// the embedded zero.
const QByteArray kPreamble("\x1B\x40\x1C\x21\x00\x1B\x74\x00\x1C\x26\x1B\x40", 12);

struct ItemCase {
    const char *what;
    ReceiptItem item;
    QByteArray nameLine;
    QByteArrayList figures;  // code, quantity, price, amount
};

TEST(ReceiptItemLines, NameAndFiguresLines)
{
    // Figures have fixed widths: code 13, quantity 3, price 6, amount 7. A longer value keeps its
    // last bytes, so 00069012345678901 becomes 9012345678901 and 12.5 becomes 2.5.
    const ItemCase cases[] = {
        {"the plain first row",
         {QStringLiteral("矿泉水"), QStringLiteral("瓶"), QStringLiteral("6901234567892"), 2, 12.5,
          25, 0},
         gbk::encode(u"1.矿泉水-[瓶]"),
         {"6901234567892", "  2", "  12.5", "   25.0"}},
        {"a line discount, a long code and a fractional quantity",
         {QStringLiteral("可口可乐"), QStringLiteral("罐"), QStringLiteral("00069012345678901"),
          12.5, 3.1, 37.25, 1.5},
         gbk::encode(u"1.可口可乐-[罐](让利1.5)"),
         {"9012345678901", "2.5", "   3.1", "   37.3"}},
        {"a negative discount is none; amounts too wide keep their last bytes",
         {QStringLiteral("礼盒"), QStringLiteral("盒"), QStringLiteral("A1"), 1, 123456.78,
          123456.78, -2},
         gbk::encode(u"1.礼盒-[盒]"),
         {"A1           ", "  1", "3456.8", "23456.8"}},
        {"the cut at 30 bytes splits a character; amounts are rounded as currency values",
         {QStringLiteral("特级东北五常稻花香大米A"), QStringLiteral("袋"),
          QStringLiteral("2000001"), 0.25, 0.04999, 14.975, 0.05},
         "1." + gbk::encode(u"特级东北五常稻花香大米A-[袋](") + gbk::encode(u"让").left(1),
         {"2000001      ", ".25", "   0.1", "   15.0"}},
    };
    // In the last case the text after 1. is held to 30 bytes. The part up to the bracket is 29, so
    // only the first byte of 让 fits. Also, 0.04999 shows as 0.1, where rounding it straight to one
    // decimal gives 0.0.
    for (const ItemCase &c : cases) {
        // A discount part is added only when the discount is above zero, so -2 adds nothing.
        EXPECT_EQ(ItemNameLine(1, c.item), c.nameLine) << c.what;
        EXPECT_EQ(ItemFiguresLine(c.item), c.figures.join()) << c.what;
    }
    EXPECT_TRUE(ItemNameLine(12, cases[0].item).startsWith("12."));
}

// A text output's field grows with a longer text; a drawn field keeps the text's last bytes.
TEST(SaleReceiptLayout, LongTotalsAreWrittenWholeInTextAndCutOnPaper)
{
    SaleReceipt receipt;
    receipt.memberSale = true;
    receipt.sale.payment.hyid = QStringLiteral("CARD-000000012345");
    // 12345675000 ten-thousandths is 1234567.5.
    receipt.sale.payment.zfje = Currency::fromUnits(12345675000);

    const QList<QByteArray> raw = RawSaleReceipt(receipt).split('\n');
    ASSERT_EQ(raw.size(), 18);
    EXPECT_EQ(raw[10], gbk::encode(u"会员:CARD-000000012345 优惠:    0.00\r"));
    // In text the field widens to hold all of 1234567.5 and the whole card code.
    EXPECT_EQ(raw[11], gbk::encode(u"实收:1234567.5    找零:     0.0\r"));

    RecordingPrintDevices devices;
    DrawSaleReceipt(*devices.OpenPrinter(QString(), {}), receipt, {});
    const QList<DrawCall> drawn = devices.jobs[0].texts();
    ASSERT_EQ(drawn.size(), 15);
    // On paper each field keeps its last bytes: 00000012345 is the last 11 of the 17-character
    // code, and 234567.5 is the last 8 of 1234567.5.
    EXPECT_EQ(drawn[10].text, QStringLiteral("会员:00000012345 优惠:     0.0"));
    EXPECT_EQ(drawn[11].text, QStringLiteral("实收:234567.5     找零:   0.0"));
}

TEST_F(ReceiptTest, RawReceiptsOfAMemberAndOfAnyoneElse)
{
    openStore();
    const struct {
        bool memberSale;
        const char *expected;
    } cases[] = {{true, "member_receipt.txt"}, {false, "non_member_receipt.txt"}};
    for (const auto &c : cases) {
        RecordingPrintDevices devices;
        const PrintOutcome outcome =
            PrintSaleReceipt(*dm, settings(QStringLiteral("0"), QStringLiteral("LPT1")), localClock,
                             devices, c.memberSale, texts());
        ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
        ASSERT_EQ(devices.ports.size(), 1u);
        EXPECT_EQ(devices.ports[0].name, QStringLiteral("LPT1"));
        EXPECT_EQ(devices.ports[0].bytes(), kPreamble);
        ASSERT_EQ(devices.texts.size(), 1u);
        EXPECT_EQ(devices.texts[0].path, QStringLiteral("LPT1"));
        EXPECT_TRUE(SameReceiptBytes(devices.texts[0].bytes,
                                     expectedRawReceipt(QString::fromLatin1(c.expected))))
            << c.expected;
        EXPECT_TRUE(devices.texts[0].closed);
    }
}

TEST_F(ReceiptTest, ASaleWithoutPaymentRecordPrintsZerosAndNoCardCode)
{
    openStore();
    // Sale 43 gets a row but no m_syfk_m row, so its payment keeps the read's default.
    addItem(200, 43,
            {QStringLiteral("矿泉水"), QStringLiteral("瓶"), QStringLiteral("6901234567892"), 2,
             12.5, 25, 0});
    SaleReceiptTexts withoutPayment = texts();
    withoutPayment.saleNumber = QStringLiteral("0000000043");
    RecordingPrintDevices devices;
    ASSERT_TRUE(PrintSaleReceipt(*dm, settings(QStringLiteral("0"), QStringLiteral("LPT1:")),
                                 localClock, devices, true, withoutPayment)
                    .ok());
    // With the port written as LPT1: no port takes the preamble; only the text output is made.
    EXPECT_TRUE(devices.ports.empty());
    ASSERT_EQ(devices.texts.size(), 1u);
    const QList<QByteArray> lines = devices.texts[0].bytes.split('\n');
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[8], gbk::encode(u"1.矿泉水-[瓶]\r"));
    // 合计 comes from the row, 25.0, while 实收 stays 0.0 without a payment row.
    EXPECT_EQ(lines[11], gbk::encode(u"合计:    25.0    让利:     0.0\r"));
    EXPECT_EQ(lines[12], gbk::encode(u"会员:            优惠:    0.00\r"));
    EXPECT_EQ(lines[13], gbk::encode(u"实收:     0.0    找零:     0.0\r"));
}

TEST_F(ReceiptTest, DrawnReceiptWithAndWithoutTheBitmaps)
{
    QImage top(40, 24, QImage::Format_RGB32);
    top.fill(Qt::black);
    // The sizes, 40 by 24 and 48 by 16, let the recorded bitmap calls be told apart.
    ASSERT_TRUE(top.save(dir.filePath(QStringLiteral("top.bmp")), "BMP"));
    QImage bottom(48, 16, QImage::Format_RGB32);
    bottom.fill(Qt::black);
    ASSERT_TRUE(bottom.save(dir.filePath(QStringLiteral("bottom.png")), "PNG"));
    openStore();

    const QStringList lines = expectedLines(QStringLiteral("member_drawn.txt"));
    const struct {
        QByteArray bitmapLines;
        int storeIdAt;
    } cases[] = {
        {"printlog1=top.bmp\r\nprintlog2=bottom.png\r\n", 24},
        {"printlog1=\r\n", 0},
    };
    for (const auto &c : cases) {
        QFile link(dir.filePath(QStringLiteral("Link.ini")));
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        // Link.ini is rewritten for each case after openStore, and each print loads the bitmaps
        // again.
        link.write("[POS]\r\nEmbeddedStore=store.db\r\n" + c.bitmapLines);
        link.close();

        RecordingPrintDevices devices;
        devices.installedPrinters << QStringLiteral("Office") << QStringLiteral("POS58");
        devices.textHeight = 20;
        const PrintOutcome outcome = PrintSaleReceipt(
            *dm, settings(QStringLiteral("1"), QStringLiteral("LPT1"), QStringLiteral("pos58")),
            localClock, devices, true, texts());
        ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
        EXPECT_TRUE(devices.ports.empty());
        EXPECT_TRUE(devices.texts.empty());
        ASSERT_EQ(devices.jobs.size(), 1u);
        const auto &job = devices.jobs[0];
        EXPECT_EQ(job.printer, QStringLiteral("POS58"));
        EXPECT_EQ(job.paperTenthsMm, QSize(6000, 25600));
        EXPECT_TRUE(job.ended);

        // Title 10 below the store id, then a line every text height + 3.
        QList<DrawCall> expected;
        // The top bitmap's height of 24 sets where the store id line starts. An empty printlog1
        // loads no bitmaps, and the store id starts at 0.
        const bool bitmaps = c.storeIdAt > 0;
        if (bitmaps)
            expected << DrawCall{DrawCall::Kind::Bitmap, 30, 0, {}, 0, QSize(40, 24)};
        expected << DrawCall{DrawCall::Kind::Font, 0, 0, QStringLiteral("宋体"), 9, {}}
                 << DrawCall{DrawCall::Kind::Text, 0, c.storeIdAt, lines[0], 0, {}}
                 << DrawCall{DrawCall::Kind::Text, 0, c.storeIdAt + 30, lines[1], 0, {}}
                 << DrawCall{DrawCall::Kind::FontSize, 0, 0, {}, 9, {}};
        // With the store id at 24, the title is at 54, then lines follow at 77, 100 and so on.
        int y = c.storeIdAt + 30;
        for (int k = 2; k < lines.size(); ++k)
            expected << DrawCall{DrawCall::Kind::Text, 0, y += 23, lines[k], 0, {}};
        if (bitmaps)
            expected << DrawCall{DrawCall::Kind::Bitmap, 30, y + 23, {}, 0, QSize(48, 16)};
        ASSERT_EQ(job.calls.size(), expected.size());
        for (qsizetype k = 0; k < expected.size(); ++k)
            EXPECT_EQ(job.calls[k], expected[k]) << k << " " << job.calls[k].text.toStdString();
    }
}

TEST_F(ReceiptTest, OtherModesPrintNothingAndReadNothing)
{
    openStore();
    // Any read would now fail, so mode 2 answering ok shows that nothing is read.
    sql(QStringLiteral("drop table m_sales_d"));
    RecordingPrintDevices devices;
    EXPECT_TRUE(PrintSaleReceipt(*dm, settings(QStringLiteral("2"), QStringLiteral("LPT1")),
                                 localClock, devices, true, texts())
                    .ok());
    EXPECT_EQ(devices.opened(), 0);
}

TEST_F(ReceiptTest, FailuresComeBackAsMessagesAndPrintNothing)
{
    // printlog2 names a file that is not in the folder, so only drawn mode fails on it.
    openStore("printlog2=missing.bmp\r\n");
    RecordingPrintDevices devices;
    devices.unopenablePorts << QStringLiteral("COM7");

    const PrintOutcome port =
        PrintSaleReceipt(*dm, settings(QStringLiteral("0"), QStringLiteral("COM7")), localClock,
                         devices, false, texts());
    EXPECT_FALSE(port.ok());
    EXPECT_TRUE(port.message().contains(QStringLiteral("COM7"))) << port.message().toStdString();

    const PrintOutcome bitmap =
        PrintSaleReceipt(*dm, settings(QStringLiteral("1")), localClock, devices, false, texts());
    EXPECT_FALSE(bitmap.ok());
    EXPECT_TRUE(bitmap.message().startsWith(QStringLiteral("打印失败：小票图片 ")));
    EXPECT_TRUE(bitmap.message().contains(dir.filePath(QStringLiteral("missing.bmp"))))
        << bitmap.message().toStdString();

    // The payment read now refuses, here in raw mode with no port.
    sql(QStringLiteral("drop table m_syfk_m"));
    const PrintOutcome query = PrintSaleReceipt(*dm, settings(QStringLiteral("0"), QString()),
                                                localClock, devices, false, texts());
    EXPECT_FALSE(query.ok());
    EXPECT_TRUE(query.message().startsWith(QStringLiteral("打印失败：读取销售小票失败（")))
        << query.message().toStdString();
    // opened() stays 0 across all three failing calls.
    EXPECT_EQ(devices.opened(), 0);
}

}  // namespace
