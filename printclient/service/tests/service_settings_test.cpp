/*
 * Checks readSettings against small INI files written into a temporary folder. It covers what is
 * accepted, how origins are normalised, which defaults are filled in, and that each refusal
 * returns nothing and puts a reason in the out-parameter.
 */
#include "printclient/service/service_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct ServiceSettingsTest : ::testing::Test {
    QTemporaryDir dir;

    // Each call writes the same file name with Truncate, so each case replaces the last. The QFile
    // closes when it goes out of scope on return, before readSettings opens the path.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("ticketprint-service.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
};

TEST_F(ServiceSettingsTest, ReadsTheOriginsAndTheLimits)
{
    QString why;
    const auto settings = printservice::readSettings(
        write("[service]\norigins=http://Shop.example:8080, https://shop.example:443/\n"
              "port=0\nmax_objects=4\nidle_seconds=30\n"),
        &why);
    ASSERT_TRUE(settings) << why.toStdString();
    EXPECT_EQ(settings->origins,
              QStringList({QStringLiteral("http://shop.example:8080"),
                           QStringLiteral("https://shop.example")}));
    EXPECT_EQ(settings->port, 0);
    EXPECT_EQ(settings->maxObjects, 4);
    EXPECT_EQ(settings->idleTimeout, 30s);

    const auto defaults =
        printservice::readSettings(write("[service]\norigins=http://shop.example\n"), &why);
    ASSERT_TRUE(defaults) << why.toStdString();
    EXPECT_EQ(defaults->origins, QStringList(QStringLiteral("http://shop.example")));
    // When only origins are given, the port is kDefaultPort, the object limit 16 and the idle time
    // 300 seconds.
    EXPECT_EQ(defaults->port, printservice::kDefaultPort);
    EXPECT_EQ(defaults->maxObjects, 16);
    EXPECT_EQ(defaults->idleTimeout, 300s);
}

// Refused: a wildcard, an origin with a path, port 70000 or a non-numeric port, zero objects,
// negative idle seconds, a file without origins, and a missing file.
TEST_F(ServiceSettingsTest, RefusesToStartOnAFileThatListsNoUsableOrigin)
{
    const struct {
        const char *content;
        const char *reason;
    } cases[] = {
        {"", "lists no origins"},
        {"[service]\nport=17358\n", "lists no origins"},
        {"[service]\norigins=*\n", "\"*\""},
        {"[service]\norigins=http://shop.example, http://shop.example/pos\n",
         "http://shop.example/pos"},
        {"[service]\norigins=http://shop.example\nport=70000\n", "service/port"},
        {"[service]\norigins=http://shop.example\nport=abc\n", "service/port"},
        {"[service]\norigins=http://shop.example\nmax_objects=0\n", "service/max_objects"},
        {"[service]\norigins=http://shop.example\nidle_seconds=-5\n", "service/idle_seconds"},
    };
    for (const auto &c : cases) {
        QString why;
        EXPECT_FALSE(printservice::readSettings(write(c.content), &why)) << c.content;
        // The reason only has to contain the key or the bad value as a substring.
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason)))
            << c.content << " → " << why.toStdString();
    }
    QString why;
    EXPECT_FALSE(printservice::readSettings(dir.filePath(QStringLiteral("missing.ini")), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("missing"))) << why.toStdString();
}

}  // namespace
