/*
 * Feeds layout XML, built with testing::layoutXml, to loadLayoutXml and checks the ReportLayout it
 * returns. The checks cover variables, queries with their parameters, pages, bands, memo, line and
 * amount objects, clamped sizes and font heights, and decoding of hex picture data with and
 * without a size prefix. Input that is not a report layout must give no layout.
 */
#include "pagecast/layout/fr3_loader.h"
#include "pagecast/layout/layout_attributes.h"
#include "pagecast/layout/picture_data.h"

#include "test_layouts.h"

#include <QBuffer>
#include <QColor>
#include <QtEndian>

#include <gtest/gtest.h>

namespace pagecast {
namespace {

TEST(Fr3Loader, ReadsVariablesQueriesPagesBandsAndObjects)
{
    // Decimal commas such as "80,5" and "2,5" are read as points. The three variable items yield
    // two variables, with date second.
    const QByteArray xml = testing::layoutXml(
        QStringLiteral(R"(PaperWidth="80,5" PaperHeight="93.1" PaperSize="256" LeftMargin="3" TopMargin="2,5" Orientation="poLandscape" Tag="99")"),
        QStringLiteral(R"xml(<TfrxMasterData Name="MasterData1" Top="40,5" Height="18,9" DataSet="q" DataSetName="q" Stretched="True" Child="Child1">
             <TfrxMemoView Name="M" Left="1,5" Top="2" Width="100" Height="18" Font.Height="-16" Font.Name="宋体" Font.Style="3"
               Font.Color="255" Frame.Typ="9" Frame.Width="0,5" Color="15790320" HAlign="haRight" VAlign="vaCenter"
               DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2f" StretchMode="smMaxHeight" Memo.UTF8W="[q.&#34;je&#34;]&#13;&#10;元"/>
             <TfrxMemoView Name="Hidden" Printable="False" Color="536870911" Text="x"/>
             <TfrxLineView Name="L" Left="0" Top="0" Width="100" Height="0" Frame.Color="16711680"/>
             <TfrxChineseMoneyObject Name="C" Left="0" Top="0" Width="100" Height="18" Expression="SUM(&#60;q.&#34;je&#34;&#62;)"/>
             <TfrxBarCodeView Name="Unknown"/>
           </TfrxMasterData>
           <TfrxChild Name="Child1" Top="80" Height="10"/>)xml"),
        QStringLiteral(R"(<item Name=" 分类"/><item Name="dns" Value="''"/><item Name="date" Value="'2011-10-29'"/>)"),
        QStringLiteral(R"(<TfrxADOQuery Name="ADOQuery1" UserName="q" SQL.Text="select * from t where a = :a"><Parameters><item Name="a" Expression="&#60;date&#62;"/></Parameters></TfrxADOQuery>
                          <TfrxADODatabase Name="Db"/>)"));
    const auto layout = loadLayoutXml(xml);
    ASSERT_TRUE(layout);

    ASSERT_EQ(layout->variables.size(), 2u);
    EXPECT_EQ(layout->variables[1].name, QStringLiteral("date"));
    EXPECT_EQ(layout->variables[1].value, QStringLiteral("'2011-10-29'"));

    ASSERT_EQ(layout->queries.size(), 1u);
    EXPECT_EQ(layout->queries[0].name, QStringLiteral("q"));
    ASSERT_EQ(layout->queries[0].parameters.size(), 1u);
    EXPECT_EQ(layout->queries[0].parameters[0].expression, QStringLiteral("<date>"));

    // pages[0] is not printable, and the bands are read from pages[1].
    ASSERT_EQ(layout->pages.size(), 2u);
    EXPECT_FALSE(layout->pages[0].printable);
    const ReportPage &page = layout->pages[1];
    EXPECT_TRUE(page.printable);
    EXPECT_EQ(page.tag, 99);
    EXPECT_DOUBLE_EQ(page.paperWidthMm, 80.5);
    EXPECT_DOUBLE_EQ(page.paperHeightMm, 93.1);
    EXPECT_DOUBLE_EQ(page.topMarginMm, 2.5);
    // No right margin is given, so 10 comes from the loader's default.
    EXPECT_DOUBLE_EQ(page.rightMarginMm, 10);
    EXPECT_EQ(page.paperSize, 256);
    EXPECT_TRUE(page.landscape);

    ASSERT_EQ(page.bands.size(), 2u);
    const Band &band = page.bands[0];
    EXPECT_EQ(band.kind, BandKind::MasterData);
    EXPECT_DOUBLE_EQ(band.top, 40.5);
    EXPECT_TRUE(band.stretched);
    EXPECT_EQ(band.childName, QStringLiteral("Child1"));
    EXPECT_EQ(page.bands[1].kind, BandKind::Child);
    // Five objects are given but four are read. The unknown view is dropped, while the
    // non-printable memo is kept.
    ASSERT_EQ(band.objects.size(), 4u);

    const auto &memo = std::get<MemoObject>(band.objects[0]);
    EXPECT_DOUBLE_EQ(memo.rect.left(), 1.5);
    EXPECT_EQ(memo.text, QStringLiteral("[q.\"je\"]\r\n元"));
    // A negative Font.Height -16 becomes 16 pixels. Style 3 sets bold and italic, and Frame.Typ 9
    // gives the left and bottom sides.
    EXPECT_EQ(memo.font.heightPx, 16);
    EXPECT_TRUE(memo.font.bold);
    EXPECT_TRUE(memo.font.italic);
    EXPECT_FALSE(memo.font.underline);
    EXPECT_EQ(memo.font.color, 255u);
    EXPECT_EQ(memo.frame.sides, unsigned(FrameSpec::Left | FrameSpec::Bottom));
    EXPECT_DOUBLE_EQ(memo.frame.width, 0.5);
    EXPECT_EQ(memo.fill, std::optional<Bgr>(15790320));
    EXPECT_EQ(memo.hAlign, HAlign::Right);
    EXPECT_EQ(memo.vAlign, VAlign::Center);
    EXPECT_EQ(memo.format.kind, DisplayFormat::Kind::Numeric);
    EXPECT_EQ(memo.stretch, MemoObject::Stretch::MaxHeight);

    const auto &hidden = std::get<MemoObject>(band.objects[1]);
    EXPECT_FALSE(hidden.printable);
    // This Color value gives no fill at all.
    EXPECT_FALSE(hidden.fill.has_value());
    EXPECT_EQ(std::get<LineObject>(band.objects[2]).color, 0xFF0000u);
    const auto &amount = std::get<MemoObject>(band.objects[3]);
    EXPECT_TRUE(amount.chineseAmount);
    // The amount object's Expression is wrapped in brackets so it reads like memo text, and
    // chineseAmount is set.
    EXPECT_EQ(amount.text, QStringLiteral("[SUM(<q.\"je\">)]"));
}

TEST(Fr3Loader, OlderMemoSpellingCarriesUtf8Bytes)
{
    const QByteArray xml = testing::layoutXml(
        {}, QStringLiteral(R"(<TfrxReportTitle Name="T" Height="20"><TfrxMemoView Name="M" Memo.UTF8="&#228;&#184;&#173;[Page#]"/></TfrxReportTitle>)"));
    const auto layout = loadLayoutXml(xml);
    ASSERT_TRUE(layout);
    EXPECT_EQ(std::get<MemoObject>(layout->pages[1].bands[0].objects[0]).text, QStringLiteral("中[Page#]"));
}

TEST(Fr3Loader, SizesPastAnyPageAreClampedAndNonNumbersFallBack)
{
    const struct {
        const char *width;
        double read;
    } cases[] = {
        {"2147483648", kLargestLayoutNumber},
        {"-9e300", -kLargestLayoutNumber},
        {"1e400", 0},
        {"nan", 0},
        {"12,5", 12.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        const QByteArray xml = testing::layoutXml(
            {}, QStringLiteral(R"(<TfrxReportTitle Name="T" Height="20"><TfrxMemoView Name="M" Width="%1" Text="x"/></TfrxReportTitle>)")
                    .arg(QString::fromLatin1(c.width)));
        const auto layout = loadLayoutXml(xml);
        ASSERT_TRUE(layout);
        EXPECT_EQ(std::get<MemoObject>(layout->pages[1].bands[0].objects[0]).rect.width(), c.read);
    }
}

TEST(Fr3Loader, FontHeightsAreClampedLikeSizes)
{
    const struct {
        const char *height;
        int pixels;
    } cases[] = {{"-13", 13}, {"16", 16}, {"-2147483648", 100000}, {"2147483647", 100000}, {"x", 13}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        const QByteArray xml = testing::layoutXml(
            {}, QStringLiteral(R"(<TfrxReportTitle Name="T" Height="20"><TfrxMemoView Name="M" Font.Height="%1" Text="x"/></TfrxReportTitle>)")
                    .arg(QString::fromLatin1(c.height)));
        const auto layout = loadLayoutXml(xml);
        ASSERT_TRUE(layout);
        EXPECT_EQ(std::get<MemoObject>(layout->pages[1].bands[0].objects[0]).font.heightPx, c.pixels);
    }
}

QByteArray imageFile(const char *format)
{
    // A 3 by 2 solid red image is saved in the given format into memory.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString pictureHex(const QByteArray &className, const QByteArray &stream)
{
    // One length byte, then the class name, then the stream, all hex-encoded. For example,
    // "TBitmap" is prefixed with 07.
    return QString::fromLatin1((char(className.size()) + className + stream).toHex());
}

TEST(PictureData, ReadsGraphicsWithAndWithoutTheirSizePrefix)
{
    const QByteArray bmp = imageFile("BMP");
    // The bitmap gets a four-byte little-endian size in front of its stream, while the PNG is
    // given bare. Both must decode to the same red image.
    QByteArray sized(4, '\0');
    qToLittleEndian<quint32>(quint32(bmp.size()), sized.data());
    for (const QString &hex : {pictureHex("TBitmap", sized + bmp), pictureHex("TPngImage", imageFile("PNG"))}) {
        const QImage image = decodePictureData(hex);
        EXPECT_EQ(image.size(), QSize(3, 2));
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    }
    // Hex data that holds no image, and text that is not hex, both give a null image.
    EXPECT_TRUE(decodePictureData(QStringLiteral("07544269746D6170FFFF")).isNull());
    EXPECT_TRUE(decodePictureData(QStringLiteral("zz")).isNull());
}

TEST(Fr3Loader, AnythingButAReportLayoutDoesNotLoad)
{
    // A missing file, non-XML text, a different root element and truncated XML all give no layout.
    EXPECT_FALSE(loadLayoutFile(QStringLiteral("/nonexistent/daily.fr3")));
    EXPECT_FALSE(loadLayoutXml("not xml at all"));
    EXPECT_FALSE(loadLayoutXml("<?xml version=\"1.0\"?><Other/>"));
    EXPECT_FALSE(loadLayoutXml("<TfrxReport><Variables><item Name=\"a\""));
}

}  // namespace
}  // namespace pagecast
