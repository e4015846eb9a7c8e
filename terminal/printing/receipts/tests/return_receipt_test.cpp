/*
 * Tests return receipts in two parts: ReturnNameField's fixed 18-byte name field, and
 * PrintReturnReceipt in raw, drawn and do-nothing modes. ReturnReceiptTest adds return 43 to the
 * sale fixture and builds its texts from the shared context. RecordingPrintDevices keeps each
 * port, text output and printer job a print opens, so the tests can check what went where, byte by
 * byte or draw call by draw call.
 */
#include "terminal/printing/receipts/return_receipt_layout.h"
#include "terminal/printing/receipts/return_receipt_printing.h"
#include "terminal/printing/receipts/tests/receipt_fixture.h"

#include "common/text/gbk.h"
#include "terminal/printing/testing/recording_print_devices.h"

#include <gtest/gtest.h>

namespace {

using DrawCall = RecordingPrintDevices::DrawCall;

// The exact bytes expected on the port in raw mode. The length of twelve is given because an
// embedded zero would end a plain literal.
const QByteArray kPreamble("\x1B\x40\x1C\x21\x00\x1B\x74\x00\x1C\x26\x1B\x40", 12);

TEST(ReturnNameField, EighteenBytesNeverEndingInHalfACharacter)
{
    const struct {
        const char16_t *name;
        const char16_t *field;
    } cases[] = {
        {u"", u"                  "},
        {u"可口可乐", u"可口可乐          "},
        {u"Fanta", u"Fanta             "},
        {u"A可乐", u"A可乐             "},
        {u"东北五常稻花香大米", u"东北五常稻花香大米"},
        {u"特级东北五常稻花香大米", u"特级东北五常稻花香"},
        {u"ABCDEFGHIJKLMNOPQRST", u"ABCDEFGHIJKLMNOPQR"},
        {u"ABCDEFGHIJKLMNOPQRS", u"ABCDEFGHIJKLMNOPQ "},
        {u"A东北五常稻花香大米", u"A东北五常稻花香大 "},
        // Where the byte count alone would split a character, it is left out.
        {u"A东北五常稻花香大米B", u"A东北五常稻花香大 "},
        {u"东北五常稻花香大米A", u"东北五常稻花香大  "},
        {u"AB东北五常稻花香大米C", u"AB东北五常稻花香  "},
    };
    // Worked case: A plus eight characters fill 17 bytes, so byte 18 would be the first half of 米.
    // That half is dropped, and one blank pads A东北五常稻花香大 back to 18.
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        const QByteArray field = ReturnNameField(name);
        EXPECT_EQ(field, gbk::encode(QString::fromUtf16(c.field))) << name.toStdString();
        EXPECT_EQ(field.size(), 18) << name.toStdString();
    }
}

class ReturnReceiptTest : public ReceiptTest {
protected:
    // Return 43 of three rows, stored out of id order beside the example sale 42.
    void openReturn()
    {
        openStore();
        // This is set after openStore but before returnTexts(), which reads the context when
        // called.
        context.operatorCode = QStringLiteral("ZH01");
        addItem(203, 43,
                {QStringLiteral("特级东北五常稻花香大米"), QStringLiteral("袋"),
                 QStringLiteral("2000001"), 1, 59.9, 59.9, 0});
        addItem(201, 43,
                {QStringLiteral("矿泉水"), QStringLiteral("瓶"), QStringLiteral("6901234567892"),
                 2, 12.5, 25, 0});
        // Sale 42's rows stay in the store, so the read must keep only saleid 43.
        addItem(202, 43,
                {QStringLiteral("可口可乐"), QStringLiteral("罐"),
                 QStringLiteral("6954767410388"), 10, 3.5, 35, 0.5});
    }

    ReturnReceiptTexts returnTexts() const
    {
        return ReturnReceiptTexts::of(context, QStringLiteral("0000000043"));
    }
};

TEST_F(ReturnReceiptTest, RawReceiptByteForByte)
{
    openReturn();
    RecordingPrintDevices devices;
    const PrintOutcome outcome =
        PrintReturnReceipt(*dm, settings(QStringLiteral("0"), QStringLiteral("LPT1")), localClock,
                           devices, returnTexts());
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    ASSERT_EQ(devices.ports.size(), 1u);
    // In raw mode the preamble goes to the named port and the receipt to a text output at the same
    // path, which must end closed. No printer job is made.
    EXPECT_EQ(devices.ports[0].bytes(), kPreamble);
    ASSERT_EQ(devices.texts.size(), 1u);
    EXPECT_EQ(devices.texts[0].path, QStringLiteral("LPT1"));
    EXPECT_TRUE(SameReceiptBytes(devices.texts[0].bytes,
                                 expectedRawReceipt(QStringLiteral("return_receipt.txt"))));
    EXPECT_TRUE(devices.texts[0].closed);
    EXPECT_TRUE(devices.jobs.empty());
}

TEST_F(ReturnReceiptTest, DrawnReceipt)
{
    openReturn();
    RecordingPrintDevices devices;
    devices.installedPrinters << QStringLiteral("Office") << QStringLiteral("POS58");
    devices.textHeight = 20;
    const PrintOutcome outcome = PrintReturnReceipt(
        *dm, settings(QStringLiteral("1"), QStringLiteral("LPT1"), QStringLiteral("pos58")),
        localClock, devices, returnTexts());
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_TRUE(devices.ports.empty());
    EXPECT_TRUE(devices.texts.empty());
    ASSERT_EQ(devices.jobs.size(), 1u);
    const auto &job = devices.jobs[0];
    // The configured name pos58 is matched to the installed POS58, and the job uses the installed
    // spelling.
    EXPECT_EQ(job.printer, QStringLiteral("POS58"));
    EXPECT_EQ(job.paperTenthsMm, QSize(6000, 25600));
    EXPECT_TRUE(job.ended);

    // A blank top line, the title a line height and 10 below it, then a line every
    // text height + 3.
    const QStringList lines = expectedLines(QStringLiteral("return_drawn.txt"));
    QList<DrawCall> expected{
        {DrawCall::Kind::Font, 0, 0, QStringLiteral("宋体"), 9, {}},
        {DrawCall::Kind::Text, 0, 0, lines[0], 0, {}},
        {DrawCall::Kind::Text, 0, 30, lines[1], 0, {}},
        {DrawCall::Kind::FontSize, 0, 0, {}, 9, {}},
    };
    // Starting from the title at y 30 with text height 20, each further line adds 23: the third
    // line is at 53, the fourth at 76.
    int y = 30;
    for (qsizetype k = 2; k < lines.size(); ++k)
        expected << DrawCall{DrawCall::Kind::Text, 0, y += 23, lines[k], 0, {}};
    ASSERT_EQ(job.calls.size(), expected.size());
    for (qsizetype k = 0; k < expected.size(); ++k)
        EXPECT_EQ(job.calls[k], expected[k]) << k << " " << job.calls[k].text.toStdString();
}

TEST_F(ReturnReceiptTest, OtherModesPrintNothingAndARefusedQueryIsAMessage)
{
    openReturn();
    // Dropping m_sales_d makes any read fail. Mode 2 answering ok shows it reads nothing, while
    // mode 0 reaches the read and returns a message.
    sql(QStringLiteral("drop table m_sales_d"));
    RecordingPrintDevices devices;
    EXPECT_TRUE(PrintReturnReceipt(*dm, settings(QStringLiteral("2")), localClock, devices,
                                   returnTexts())
                    .ok());

    const PrintOutcome refused = PrintReturnReceipt(*dm, settings(QStringLiteral("0")),
                                                    localClock, devices, returnTexts());
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().startsWith(QStringLiteral("打印失败：读取退货小票失败（")))
        << refused.message().toStdString();
    // Neither call opens a device: mode 2 stops early, and mode 0 fails while reading.
    EXPECT_EQ(devices.opened(), 0);
}

}  // namespace
