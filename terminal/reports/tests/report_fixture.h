#pragma once

#include "terminal/reports/report_services.h"
#include "terminal/reports/testing/scripted_save_file_chooser.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/testing/scripted_prompter.h"

#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

class QAbstractItemModel;
class QSqlQuery;

// Terminal 01 of store M01 on an embedded store, on the morning of 2026-03-04, after shift 01
// of yesterday sold two items and took one back; shift 01 of today has sold one item.
// Terminal 02 of the same store and another store keep shifts of their own that must not show.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlQuery sql(const QString &text, const QVariantList &values = {});
    ReportServices services();

    // The texts a grid shows, row by row, column by column, joined by "|".
    static QStringList shownRows(const QAbstractItemModel &grid);

    QTemporaryDir dir;
    SettableClock clock{QDateTime(QDate(2026, 3, 4), QTime(9, 30))};
    std::unique_ptr<Tdm> dm;
    TerminalContext context;
    ScriptedPrompter prompter;
    ScriptedSaveFileChooser saveDialog;

    static inline const QDate kYesterday{2026, 3, 3};
    static inline const QDate kToday{2026, 3, 4};
};
