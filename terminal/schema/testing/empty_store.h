#pragma once

#include "terminal/schema/store_schema.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <memory>

// An empty embedded store in the program folder, named by a Link.ini there that carries the
// further [POS] lines given, and opened as the till opens it.
inline std::unique_ptr<Tdm> openEmptyStore(const QString &folder, const Clock &serverClock,
                                           const QByteArray &posLines = {})
{
    const QString setup = QStringLiteral("empty-store-setup");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), setup);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("store.db")));
        EXPECT_TRUE(db.open());
        QString error;
        EXPECT_TRUE(createEmbeddedStore(db, &error)) << error.toStdString();
    }
    QSqlDatabase::removeDatabase(setup);
    QFile link(QDir(folder).filePath(QStringLiteral("Link.ini")));
    EXPECT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("[POS]\r\nEmbeddedStore=store.db\r\n" + posLines);
    link.close();

    auto dm = std::make_unique<Tdm>(folder, serverClock);
    TerminalContext context;
    EXPECT_TRUE(dm->OpenDatabase(context)) << dm->openFailure().toStdString();
    return dm;
}
