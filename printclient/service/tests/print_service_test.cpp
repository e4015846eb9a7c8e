/*
 * Drives PrintService through handle() with plain HttpRequest values and checks the status, the
 * CORS headers and the JSON bodies. The fixture's ObjectTable factory makes FakeDispatch objects
 * and keeps them in made, so a test can read the calls each object received. The service is built
 * over that table with two listed origins and a fixed script. send() adds an Origin header unless
 * it is given null, and create() and call() wrap the object endpoints. TearDown swaps the table
 * out, then checks that no fake is still alive.
 */
#include "printclient/service/print_service.h"
#include "printclient/service/tests/fake_dispatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using printservice::HttpRequest;
using printservice::HttpResponse;

// The two listed origins. The first is the Origin that send() uses by default, so most requests
// come from a page of that shop.
const QByteArray kShop = "http://shop.example:8080";
const QByteArray kBranch = "https://branch.example";

// Matches the header name case-insensitively and returns a null QByteArray when the header is
// absent, which the tests check with isNull().
QByteArray header(const HttpResponse &response, QByteArrayView name)
{
    for (const auto &[key, value] : response.headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// A body that is not a JSON object gives an empty object, so looking up "error" or "object" in it
// gives an empty string.
QJsonObject body(const HttpResponse &response)
{
    return QJsonDocument::fromJson(response.body).object();
}

// Members initialise in declaration order, so made, onInvoke and objects exist before the service
// that is built from the table.
struct PrintServiceTest : ::testing::Test {
    std::vector<FakeDispatch *> made;
    FakeDispatch::OnInvoke onInvoke;
    // The factory runs for each object the service makes and reads onInvoke at that moment, so a
    // test that needs answers sets onInvoke before create().
    printservice::ObjectTable objects{[this](QString *) {
                                          auto *fake = new FakeDispatch(onInvoke);
                                          made.push_back(fake);
                                          return com::Ref<com::Dispatch>::adopt(fake);
                                      },
                                      {}};
    printservice::PrintService service{
        printservice::OriginPolicy({QString::fromLatin1(kShop), QString::fromLatin1(kBranch)}),
        objects, "// script\n"};

    // A null origin sends no Origin header at all, which is how the tests model a request without
    // one.
    HttpResponse send(QByteArray method, QByteArray target, const char *origin = kShop.constData(),
                      QByteArray content = {}, printservice::HttpHeaders extra = {})
    {
        HttpRequest request{std::move(method), std::move(target), std::move(extra),
                            std::move(content)};
        if (origin)
            request.headers.emplaceBack("origin", origin);
        return service.handle(request);
    }

    // Returns the "object" field of the answer to POST /objects, which is the id later paths use.
    // It is empty when creation was refused.
    QString create()
    {
        return body(send("POST", "/objects")).value(QStringLiteral("object")).toString();
    }

    // Posts {"method": ..., "args": [...]} to /objects/<id>/call and returns the parsed answer,
    // which holds either "result" or "error".
    QJsonObject call(const QString &id, const QString &method, const QJsonArray &args,
                     const char *origin = kShop.constData())
    {
        const QJsonObject content{{QStringLiteral("method"), method},
                                  {QStringLiteral("args"), args}};
        return body(send("POST", "/objects/" + id.toLatin1() + "/call", origin,
                         QJsonDocument(content).toJson()));
    }

    void TearDown() override
    {
        // Assigning a fresh table drops whatever objects the test left in the old one, so the
        // count of living fakes should then be 0.
        objects = printservice::ObjectTable([](QString *) { return makeFake(); }, {});
        EXPECT_EQ(FakeDispatch::living, 0);
    }
};

// Each of these must get 403 with no Allow-Origin header: no Origin, an origin differing only by
// port, the literal "null", and an unlisted origin on a preflight or on GET /objects. A listed
// origin gets 405 for GET /objects, so the origin check comes first.
TEST_F(PrintServiceTest, RefusesOriginsNotListedAndRequestsWithoutOneWithoutActing)
{
    const struct {
        const char *method;
        const char *path;
        const char *origin;
    } cases[] = {
        {"POST", "/objects", nullptr},
        {"POST", "/objects", "http://evil.example"},
        {"POST", "/objects", "http://shop.example:8081"},
        {"POST", "/objects", "null"},
        {"OPTIONS", "/objects", "http://evil.example"},
        {"OPTIONS", "/objects", nullptr},
        {"GET", "/objects", "http://evil.example"},
    };
    for (const auto &c : cases) {
        const HttpResponse response = send(c.method, c.path, c.origin);
        EXPECT_EQ(response.status, 403) << c.method << ' ' << (c.origin ? c.origin : "(none)");
        EXPECT_TRUE(header(response, "Access-Control-Allow-Origin").isNull());
    }
    // None of the refused requests may have made an object, though several asked for one.
    EXPECT_EQ(objects.size(), 0);
}

// Both origins are listed, yet an object made for kShop is refused to a kBranch page. That page
// gets the same message as for an ended object, and its release leaves the object in place.
TEST_F(PrintServiceTest, AnObjectAnswersOnlyPagesOfItsOwnOrigin)
{
    const QString id = create();
    EXPECT_EQ(call(id, QStringLiteral("wr"), {1, 2, QStringLiteral("x")}, kBranch.constData())
                  .value(QStringLiteral("error"))
                  .toString(),
              QStringLiteral("The print object has ended; create a new one"));
    send("POST", "/objects/" + id.toLatin1() + "/release", kBranch.constData());
    EXPECT_EQ(objects.size(), 1);
    // The refused call never reaches the component.
    EXPECT_TRUE(made.front()->calls.empty());
}

// The preflight echoes the asking origin and allows only POST and Content-Type. The id x in the
// path need not exist.
TEST_F(PrintServiceTest, AnswersThePreflightOfAListedOrigin)
{
    const HttpResponse plain =
        send("OPTIONS", "/objects/x/call", kShop, {}, {{"access-control-request-method", "POST"}});
    EXPECT_EQ(plain.status, 204);
    EXPECT_EQ(header(plain, "Access-Control-Allow-Origin"), kShop);
    EXPECT_EQ(header(plain, "Access-Control-Allow-Methods"), "POST");
    EXPECT_EQ(header(plain, "Access-Control-Allow-Headers"), "Content-Type");
    // Allow-Private-Network is added only when the preflight asks for it, as the second request
    // does.
    EXPECT_TRUE(header(plain, "Access-Control-Allow-Private-Network").isNull());

    const HttpResponse privateNetwork = send("OPTIONS", "/objects", kShop, {},
                                             {{"access-control-request-private-network", "true"}});
    EXPECT_EQ(header(privateNetwork, "Access-Control-Allow-Private-Network"), "true");
    EXPECT_EQ(objects.size(), 0);
}

// The script is served with or without an Origin, even to an unlisted one, and the query string
// does not change the route.
TEST_F(PrintServiceTest, ServesTheScriptToAnyPage)
{
    for (const char *origin : {static_cast<const char *>(nullptr), "http://evil.example"}) {
        const HttpResponse response = send("GET", "/ticketprint.js?v=2", origin);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, "// script\n");
        EXPECT_TRUE(header(response, "Content-Type").startsWith("text/javascript"));
    }
}

TEST_F(PrintServiceTest, CallsTheObjectByNameWithThePagesArguments)
{
    // The fake answers dispatch id 217 with 0 and leaves every other result empty.
    onInvoke = [](const FakeDispatch::Call &call, com::Variant *result, com::ErrorInfo *) {
        if (call.id == 217)
            *result = std::int32_t(0);
        return com::kOk;
    };
    const QString id = create();
    ASSERT_EQ(made.size(), 1u);

    const QJsonObject answer = call(id, QStringLiteral("InitPrinter"), {true, 1, 80, 120});
    EXPECT_EQ(answer, QJsonObject({{QStringLiteral("result"), 0}}));
    const QJsonObject drawn =
        call(id, QStringLiteral("wr"), {50, 2.5, 3.5, QStringLiteral("小票 1"), QJsonValue::Null});
    // The call to wr gets no result, and the empty Variant comes back as JSON null.
    EXPECT_EQ(drawn, QJsonObject({{QStringLiteral("result"), QJsonValue::Null}}));

    const std::vector<FakeDispatch::Call> &calls = made.front()->calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].id, 217);
    EXPECT_EQ(calls[0].args, (std::vector<com::Variant>{true, 1, 80, 120}));
    EXPECT_EQ(calls[1].id, 219);
    // 2.5 and 3.5 round half to even, to 2 and 4, and JSON null arrives as an empty Variant.
    EXPECT_EQ(calls[1].args,
              (std::vector<com::Variant>{50, 2, 4, QStringLiteral("小票 1"), std::monostate{}}));
}

// Each component failure code becomes a fixed message, and an exception passes the component's own
// description through.
TEST_F(PrintServiceTest, TurnsFailuresIntoTheMessagesAScriptThrows)
{
    // No arguments gives the wrong-count code, a leading boolean gives the type-mismatch code, and
    // anything else gives an exception with a description.
    onInvoke = [](const FakeDispatch::Call &call, com::Variant *, com::ErrorInfo *error) {
        if (call.args.empty())
            return com::kBadParamCount;
        if (std::holds_alternative<bool>(call.args.front()))
            return com::kTypeMismatch;
        error->description = QStringLiteral("打印机未就绪");
        return com::kException;
    };
    const QString id = create();
    // 1e12 is beyond a 32-bit integer and an array has no conversion, so both fail with a message
    // that counts arguments from 1.
    const struct {
        QString method;
        QJsonArray args;
        QString error;
    } cases[] = {
        {QStringLiteral("dg"),
         {QStringLiteral("http://x/1.emf"), 0, 0, 0},
         QStringLiteral("打印机未就绪")},
        {QStringLiteral("dg"), {}, QStringLiteral("Wrong number of arguments for dg")},
        {QStringLiteral("dg"), {true}, QStringLiteral("An argument of dg has the wrong type")},
        {QStringLiteral("print"), {}, QStringLiteral("The print component has no method print")},
        {QStringLiteral("wr"),
         {1e12},
         QStringLiteral("Argument 1 of wr is not a number, a text or a boolean")},
        {QStringLiteral("wr"),
         {QJsonValue(QJsonArray{1})},
         QStringLiteral("Argument 1 of wr is not a number, a text or a boolean")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(call(id, c.method, c.args).value(QStringLiteral("error")).toString(), c.error)
            << c.method.toStdString();

    // A body that is not JSON gets its own message instead of a failure code.
    const HttpResponse notJson =
        send("POST", "/objects/" + id.toLatin1() + "/call", kShop, "wr(1)");
    EXPECT_EQ(body(notJson).value(QStringLiteral("error")).toString(),
              QStringLiteral("A call names its method and its arguments"));
}

TEST_F(PrintServiceTest, AReleasedObjectIsGone)
{
    const QString id = create();
    // Releasing destroys the component object at once, and its answer still carries Allow-Origin
    // so the page can read it.
    const HttpResponse released = send("POST", "/objects/" + id.toLatin1() + "/release", kShop, "");
    EXPECT_EQ(released.status, 200);
    EXPECT_EQ(header(released, "Access-Control-Allow-Origin"), kShop);
    EXPECT_EQ(FakeDispatch::living, 0);
    EXPECT_EQ(call(id, QStringLiteral("wr"), {1, 2, QStringLiteral("x")})
                  .value(QStringLiteral("error"))
                  .toString(),
              QStringLiteral("The print object has ended; create a new one"));
}

// An unknown path gives 404 and a known path with the wrong method gives 405. Every one of these
// answers still carries Allow-Origin for a listed origin and leaves the object alone.
TEST_F(PrintServiceTest, AnswersOtherPathsAndMethodsWithAnError)
{
    const QString id = create();
    const struct {
        const char *method;
        QByteArray path;
        int status;
    } cases[] = {
        {"GET", "/objects", 405},
        {"GET", "/", 404},
        {"POST", "/objectsx", 404},
        {"POST", "/objects/" + id.toLatin1() + "/call/more", 404},
        {"POST", "/objects/" + id.toLatin1() + "/delete", 404},
        {"POST", "/ticketprint.js", 404},
    };
    for (const auto &c : cases) {
        const HttpResponse response = send(c.method, c.path);
        EXPECT_EQ(response.status, c.status) << c.method << ' ' << c.path.constData();
        EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), kShop);
    }
    EXPECT_EQ(objects.size(), 1);
}

}  // namespace
