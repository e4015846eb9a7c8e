/*
 * Runs drawPagePicture end to end against a local canned HTTP server, which answers fixed bytes
 * for each path: plain, packed, relabelled, redirected, failing and spoilt bodies. Each draw
 * starts from a fresh white 240 × 140 page, and the tests either count pixels to prove the box
 * landed exactly where expected or prove that nothing was drawn. They also compare the returned
 * error text. The server is built once in SetUpTestSuite and dropped in TearDownTestSuite. Debug
 * boxes are captured into shown instead of being displayed. Further tests check the request
 * headers sent and the size limit that httpGet enforces.
 */
#include "printclient/component/picture/http_get.h"
#include "printclient/component/picture/page_picture.h"
#include "printclient/component/picture/tests/canned_http_server.h"
#include "printclient/component/picture/tests/test_pictures.h"

#include "common/pagefile/page_file.h"
#include "terminal/session/testing/test_application.h"

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ticketprint;
using namespace ticketprint::testing;

QByteArray lengthLine(const QByteArray &body)
{
    // Announces the exact byte count, so each canned answer carries a length that matches its
    // body.
    return "Content-Length: " + QByteArray::number(body.size());
}

// The box picture packed as the report console writes it, and spoilt copies of it.
QByteArray packedBox()
{
    // Every packed body below, spoilt or not, starts from these bytes.
    return pagefile::compress(boxPicture(), "1_ticket");
}

QByteArray wrongChecksum()
{
    QByteArray packed = packedBox();
    // The broken-body test expects this flipped byte to be reported as ChecksumMismatch rather
    // than as any other read error.
    packed[4] = char(packed[4] ^ 0x5A);
    return packed;
}

QByteArray malformedPicture()
{
    QByteArray picture = boxPicture();
    // Gives the first record of type 43 a size that runs far past the end, so the player names
    // that record's offset as malformed.
    putU32(picture, emfRecordAt(picture, 43) + 4, 0x7FFFFFF0);
    return picture;
}

QByteArray servedPacked(const QByteArray &body)
{
    // Carries the Server, gzip and exact-length lines that bodyStillPacked looks at.
    return httpAnswer(200, {"Server: shop", "Content-Encoding: gzip", lengthLine(body)}, body);
}

class PagePicture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureTestApplication<QGuiApplication>();
        const QByteArray plain = boxPicture();
        const QByteArray packed = packedBox();
        // Each path maps to the complete raw answer, status line and headers included, which the
        // server sends as it stands.
        server = std::make_unique<CannedHttpServer>(std::map<QByteArray, QByteArray>{
            {"/plain.emf", httpAnswer(200, {"Content-Type: image/x-emf", lengthLine(plain)}, plain)},
            {"/packed.emf", servedPacked(packed)},
            // A proxy unpacked it and passed the original length on: the body is longer.
            {"/unpacked-on-the-way.emf",
             httpAnswer(200, {"Server: shop", "Content-Encoding: gzip", lengthLine(packed), "Transfer-Encoding: chunked"},
                        chunked(plain))},
            {"/packed-unlabelled.emf", httpAnswer(200, {lengthLine(packed)}, packed)},
            {"/moved.emf", httpAnswer(302, {"Location: /packed.emf", "Content-Length: 0"}, {})},
            {"/error.emf", httpAnswer(500, {lengthLine(packed)}, packed)},
            {"/cut.emf", servedPacked(packed.chopped(20))},
            {"/checksum.emf", servedPacked(wrongChecksum())},
            {"/labelled-plain.emf", servedPacked(plain)},
            {"/malformed.emf", httpAnswer(200, {lengthLine(malformedPicture())}, malformedPicture())},
            {"/text.html", httpAnswer(200, {"Content-Length: 5"}, "hello")},
        });
    }
    // Stops the shared server when the suite ends instead of leaving it to static destruction.
    static void TearDownTestSuite() { server.reset(); }

    // Draws onto a white page with the picture's paper at (10, 20), twice the picture's size.
    QString draw(const QString &url, int debug = 0, QSize paper = QSize(200, 100))
    {
        // The page is larger than the 200 × 100 paper placed at (10, 20), so anything drawn
        // outside the paper would still show up.
        page = whitePage(QSize(240, 140));
        QPainter painter(&page);
        // Records text and caption rather than showing them, so tests can check what a debug value
        // produced.
        const DebugBox box = [this](const QString &text, const QString &caption) {
            shown.push_back({text, caption});
        };
        // The braced values are the URL, the paper's x and y, the debug value and the paper size,
        // in that order.
        return drawPagePicture(&painter, {url, 10, 20, debug, paper}, box);
    }

    // The box lands on (30, 40)-(70, 60).
    bool boxDrawn() const
    {
        // The box (10, 10)-(30, 20) doubled and shifted by (10, 20) gives (30, 40)-(70, 60), which
        // is 40 × 20 pixels. Its interior, one pixel in from each edge, must be fully dark, and
        // the whole page must hold exactly 40 × 20 dark pixels, so the box is neither larger nor
        // repeated elsewhere.
        return darkPixels(page, QRect(31, 41, 38, 18)) == 38 * 18 && darkPixels(page, QRect(0, 0, 240, 140)) == 40 * 20;
    }

    static std::unique_ptr<CannedHttpServer> server;
    QImage page;
    std::vector<std::pair<QString, QString>> shown;
};

std::unique_ptr<CannedHttpServer> PagePicture::server;

TEST_F(PagePicture, DrawsPlainAndPackedBodiesAlike)
{
    // Each path must produce the identical box: plain, packed, unpacked by a proxy, packed without
    // labels, and redirected to the packed one.
    for (const char *path : {"/plain.emf", "/packed.emf", "/unpacked-on-the-way.emf", "/packed-unlabelled.emf",
                             "/moved.emf"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(draw(server->url(path)), QString());
        EXPECT_TRUE(boxDrawn());
    }
}

TEST_F(PagePicture, AStatusOtherThan200DrawsNothingAndSucceeds)
{
    for (const char *path : {"/nowhere.emf", "/error.emf"}) {
        SCOPED_TRACE(path);
        // "/nowhere.emf" is not in the server's map at all. Even with kShowAnswerHeaders, shown
        // must stay empty, so non-200 answers show no debug box.
        EXPECT_EQ(draw(server->url(path), kShowAnswerHeaders), QString());
        EXPECT_TRUE(allWhite(page));
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(PagePicture, BrokenBodiesEndWithTheirErrorAndDrawNothing)
{
    // Expected texts come from pagefile::describe on the same spoilt bytes, so the test keeps no
    // wording of its own for read errors. A plain metafile labelled as gzip fails to unpack as
    // CorruptData.
    const std::pair<const char *, QString> cases[] = {
        {"/cut.emf", pagefile::describe(pagefile::read(packedBox().chopped(20)).error)},
        {"/checksum.emf", pagefile::describe(pagefile::ReadError::ChecksumMismatch)},
        {"/labelled-plain.emf", pagefile::describe(pagefile::ReadError::CorruptData)},
        {"/malformed.emf", QStringLiteral("metafile record at byte %1 is malformed").arg(emfRecordAt(boxPicture(), 43))},
        {"/text.html", QStringLiteral("page picture is not a metafile")},
    };
    for (const auto &[path, error] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(draw(server->url(path)), error);
        EXPECT_TRUE(allWhite(page));
    }
}

TEST_F(PagePicture, SendsTheTwoRequestHeadersAsTheyAre)
{
    ASSERT_EQ(draw(server->url("/plain.emf")), QString());
    // Normalises CRLF before splitting, so each header can be matched as a whole line.
    const QList<QByteArray> lines = server->lastRequest().replace("\r\n", "\n").split('\n');
    EXPECT_EQ(lines.value(0), "GET /plain.emf HTTP/1.1");
    EXPECT_TRUE(lines.contains("Content-Type: multipart/form-data"));
    EXPECT_TRUE(lines.contains("Accept-Encoding: gzip, deflate"));
}

TEST_F(PagePicture, TheDebugValueShowsTheHeadersCaptionedWithTheBodySize)
{
    const QByteArray packed = packedBox();
    ASSERT_EQ(draw(server->url("/packed.emf"), kShowAnswerHeaders), QString());
    // One box per draw: its text is the answer headers as received, including the closing blank
    // line, and its caption is the received body size.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, QString::fromLatin1("HTTP/1.1 200 OK\r\nServer: shop\r\nContent-Encoding: gzip\r\n" +
                                                  lengthLine(packed) + "\r\n\r\n"));
    EXPECT_EQ(shown[0].second, QString::number(packed.size()));
    EXPECT_TRUE(boxDrawn());

    shown.clear();
    // Any debug value other than kShowAnswerHeaders must show no box.
    ASSERT_EQ(draw(server->url("/packed.emf"), 69474), QString());
    EXPECT_TRUE(shown.empty());
}

TEST_F(PagePicture, WithoutPaperOrPageThePictureIsStillChecked)
{
    // An empty paper size draws nothing but still succeeds. A null painter still fetches and
    // checks the picture, so its read error is returned.
    EXPECT_EQ(draw(server->url("/packed.emf"), 0, QSize()), QString());
    EXPECT_TRUE(allWhite(page));
    EXPECT_EQ(drawPagePicture(nullptr, {server->url("/packed.emf"), 0, 0, 0, QSize(100, 50)}, {}), QString());
    EXPECT_EQ(drawPagePicture(nullptr, {server->url("/checksum.emf"), 0, 0, 0, QSize(100, 50)}, {}),
              pagefile::describe(pagefile::ReadError::ChecksumMismatch));
}

TEST_F(PagePicture, FetchFailuresAreErrors)
{
    QString closedPort;
    {
        // The server is destroyed at the end of this block, so its URL points at a port that no
        // longer listens.
        const CannedHttpServer gone({});
        closedPort = gone.url("/plain.emf");
    }
    // Only web addresses: a page must not read the workstation's files through the component.
    for (const QString &url : {closedPort, QStringLiteral("file:///etc/hostname"), QStringLiteral("ftp://127.0.0.1/x.emf"),
                               QString()}) {
        SCOPED_TRACE(url.toStdString());
        // Each address must fail with some error, whatever its wording.
        EXPECT_FALSE(draw(url).isEmpty());
        EXPECT_TRUE(allWhite(page));
    }
}

TEST_F(PagePicture, ABodyBeyondTheLimitIsRefusedWhileItArrives)
{
    // Sent chunked, so no announced length gives it away before it comes.
    const CannedHttpServer huge({{"/huge.emf", httpAnswer(200, {"Transfer-Encoding: chunked"},
                                                          chunked(QByteArray(kLargestBody + 1, 'x')))}});
    // The answer is chunked and carries no Content-Length, so the limit can only be enforced on
    // the bytes as they arrive; one byte over kLargestBody must be refused.
    EXPECT_EQ(httpGet(huge.url("/huge.emf")).error,
              QStringLiteral("the page picture is larger than %1 bytes").arg(kLargestBody));
}

}  // namespace
