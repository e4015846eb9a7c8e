// A module that keeps statements must be in the catalog, or no check would ever run over them:
// the terminal's sources are scanned for statement definitions, statement lists and T-SQL texts
// kept apart, and each must reach the catalog.
#include "terminal/catalog/statement_catalog.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Found {
    QStringList statementNames;  // the name texts of Statement definitions
    QStringList unreadable;      // Statement definitions whose name text is not a literal
    QStringList lists;           // functions answering a module's statements
    QStringList tsqlTexts;       // T-SQL texts kept apart from a Statement
};

void scan(const QString &source, Found &found)
{
    static const QRegularExpression definition(
        QStringLiteral(R"re(\bStatement\s+(\w+)\s*=?\s*\{\s*(?:u"([^"]*)")?)re"));
    static const QRegularExpression list(QStringLiteral(R"re(\bStatement\s*>\s*(\w+)\s*\(\s*\))re"));
    static const QRegularExpression tsqlText(
        QStringLiteral(R"re(\bchar16_t\s*\*\s*const\s+(k\w*Tsql)\b)re"));

    for (auto m = definition.globalMatch(source); m.hasNext();) {
        const auto match = m.next();
        if (match.hasCaptured(2))
            found.statementNames << match.captured(2);
        else
            found.unreadable << match.captured(1);
    }
    for (auto m = list.globalMatch(source); m.hasNext();)
        found.lists << m.next().captured(1);
    for (auto m = tsqlText.globalMatch(source); m.hasNext();)
        found.tsqlTexts << m.next().captured(1);
}

// Test-only statements live in tests/ and testing/ folders and stay out of the catalog.
Found scanTerminalSources()
{
    Found found;
    const QDir terminal(QStringLiteral(TERMINAL_SOURCE_DIR));
    QDirIterator it(terminal.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QStringList folders = terminal.relativeFilePath(path).split(QLatin1Char('/'));
        if (folders.contains(QStringLiteral("tests")) || folders.contains(QStringLiteral("testing")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            scan(QString::fromUtf8(file.readAll()), found);
    }
    // Declared in a header and defined in its source: one report each is enough.
    found.lists.removeDuplicates();
    found.tsqlTexts.removeDuplicates();
    return found;
}

QString catalogSource()
{
    QFile file(QStringLiteral(STATEMENT_CATALOG_SOURCE));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(StatementRegistry, TheScanRecognisesEveryWayAStatementIsKept)
{
    Found found;
    scan(QStringLiteral(
             "extern const Statement kDeclared;\n"
             "std::span<const Statement> parkingStatements();\n"
             "const Statement kA{u\"A\", u\"select 1\", u\"select 1\"};\n"
             "static const Statement kB = {\n    u\"B\",\n    u\"select 2\", u\"select 2\"};\n"
             "constexpr Statement kC{kNameOfC, u\"select 3\", u\"select 3\"};\n"
             "const char16_t *const kDetailTsql = u\"select 4\";\n"
             "for (const Statement &s : everyStatement()) {}\n"),
         found);
    EXPECT_EQ(found.statementNames, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(found.unreadable, QStringList{QStringLiteral("kC")});
    EXPECT_EQ(found.lists, QStringList{QStringLiteral("parkingStatements")});
    EXPECT_EQ(found.tsqlTexts, QStringList{QStringLiteral("kDetailTsql")});
}

TEST(StatementRegistry, EveryStatementOfTheTerminalIsInTheCatalog)
{
    const Found found = scanTerminalSources();
    ASSERT_FALSE(found.lists.isEmpty()) << "no statement list found under " << TERMINAL_SOURCE_DIR;

    QSet<QString> catalogued;
    for (const Statement &s : everyStatement())
        catalogued.insert(QString::fromUtf16(s.name));
    for (const QString &name : found.statementNames)
        EXPECT_TRUE(catalogued.contains(name))
            << "statement " << name.toStdString()
            << " is defined but in no list that terminal/catalog/statement_catalog.cpp takes";
    for (const QString &symbol : found.unreadable)
        ADD_FAILURE() << "statement " << symbol.toStdString()
                      << " does not open with its name as a u\"...\" literal, so it cannot be checked";

    const QString catalog = catalogSource();
    ASSERT_FALSE(catalog.isEmpty()) << STATEMENT_CATALOG_SOURCE;
    for (const QString &function : found.lists) {
        if (function == QStringLiteral("everyStatement"))
            continue;
        EXPECT_TRUE(catalog.contains(function + QStringLiteral("()")))
            << function.toStdString() << "() is not in terminal/catalog/statement_catalog.cpp";
    }
    for (const QString &symbol : found.tsqlTexts)
        EXPECT_TRUE(catalog.contains(symbol))
            << symbol.toStdString() << " is not in terminal/catalog/statement_catalog.cpp";
}

}  // namespace
