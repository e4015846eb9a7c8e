/*
 * Builds the files and layouts the tests run on and reads results back. writeFile and
 * makeSalesStore create files in a caller's temporary folder, and layoutXml fills a fixed report
 * skeleton. pageTexts collects the text objects of a prepared page. A global environment creates
 * one QCoreApplication before any test runs and destroys it after all tests.
 */
#include "test_layouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace pagecast::testing {

// Returns the full path; throws when the file cannot be opened or a short write occurs.
QString writeFile(const QString &folder, const QString &name, const QByteArray &content)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write test file");
    return path;
}

QString makeSalesStore(const QString &folder, int sales, int linesPerSale)
{
    // The name is fixed, so one folder holds one store.
    const QString path = QDir(folder).filePath(QStringLiteral("store.db"));
    {
        // The inner scope destroys db and q before removeDatabase, which Qt warns about while a
        // handle to the connection still lives.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-store"));
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error("cannot create test store");
        QSqlQuery q(db);
        q.exec(QStringLiteral("create table m_sales_d (id bigint primary key, saleid bigint, spcode varchar(50), "
                              "spname varchar(50), unit varchar(10), dj float, sl float, zk float, je float, zkje float, "
                              "sfcx nchar(8), sj datetime, macid varchar(50), posid varchar(50), workid varchar(50), "
                              "cb float, goodid int, backnum float)"));
        // One transaction for all inserts instead of one per row.
        db.transaction();
        q.prepare(QStringLiteral("insert into m_sales_d (id, saleid, spcode, spname, unit, dj, sl, zk, je, zkje, sfcx, sj, "
                                 "macid, posid) values (?, ?, ?, ?, '瓶', 1.5, ?, 0, ?, 0, '否', ?, '001', '01')"));
        qint64 id = 1;
        for (int sale = 1; sale <= sales; ++sale) {
            for (int line = 1; line <= linesPerSale; ++line) {
                q.addBindValue(id++);
                q.addBindValue(1000000000 + sale);
                q.addBindValue(QStringLiteral("69%1").arg(line, 11, 10, QLatin1Char('0')));
                q.addBindValue(QStringLiteral("商品%1").arg(line));
                q.addBindValue(line);
                q.addBindValue(1.5 * line);
                // The minute is sale % 60, so sales 60 apart share a time.
                q.addBindValue(QStringLiteral("2026-12-12 10:%1:00").arg(sale % 60, 2, 10, QLatin1Char('0')));
                q.exec();
            }
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-store"));
    return path;
}

QByteArray layoutXml(const QString &pageAttributes, const QString &bands, const QString &variables,
                     const QString &dataPage)
{
    // %1 is the variables, %2 the data page objects, %3 the page attributes and %4 the bands.
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.9">
  <Variables>%1</Variables>
  <TfrxDataPage Name="Data" Height="1000" Width="1000">%2</TfrxDataPage>
  <TfrxReportPage Name="Page1" %3>%4</TfrxReportPage>
</TfrxReport>
)")
        .arg(variables, dataPage, pageAttributes, bands)
        .toUtf8();
}

// Items that are not TextItem are skipped; order follows page.items.
QStringList pageTexts(const PreparedPage &page)
{
    QStringList texts;
    for (const PageItem &item : page.items) {
        if (const auto *text = std::get_if<TextItem>(&item))
            texts << text->cellText;
    }
    return texts;
}

}  // namespace pagecast::testing

namespace {

// Qt's SQL drivers and processes want an application object; one serves every test.
class ApplicationEnvironment : public ::testing::Environment {
public:
    // argc and argv are static because QCoreApplication keeps referring to them after
    // construction.
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "pagecast_tests";
        static char *argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QCoreApplication> app_;
};

// Registered during static initialisation; gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment *const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
