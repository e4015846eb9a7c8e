/*
 * Gives the shift tests a fresh store in a temporary directory, opened with the fixture's server
 * clock. SetUp seeds a shift plan for two machines, three counter rows, and two terminals: HD1 not
 * started and HD2 working. It also fills the context as operator 7 on HD1. The helpers run raw SQL
 * on the store's connection and rewrite HD1's row.
 */
#include "terminal/shift/tests/shift_store.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/testing/test_application.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

void ShiftStoreTest::SetUp()
{
    ensureTestApplication();
    ASSERT_TRUE(dir.isValid());
    dm = openEmptyStore(dir.path(), serverClock);
    ASSERT_TRUE(dm->isOpen());

    // Machine 001 plans shift 01 from 08:00 to 14:00 and shift 02 from 14:00 to 22:00; machine 002
    // has a single shift.
    sql(QStringLiteral("insert into m_workid (macid,workid,start,ends) values "
                       "('001','01','08:00','14:00'),('001','02','14:00','22:00'),"
                       "('002','01','00:00','23:59')"));
    sql(QStringLiteral("insert into T_bianhao (bianhao,fix,bianhao_type,isok) values "
                       "(41,'DX','店销',1),(900,'ZZ','店销',0),(500,'CG','采购',1)"));
    // HD2 is already working, so statements that are not keyed by hardid would pick up the wrong
    // row.
    sql(QStringLiteral("insert into m_poslist (hardid,macid,posid,state) values "
                       "('HD1','001','01','未开始'),('HD2','002','02','工作中')"));

    context.hardid = QStringLiteral("HD1");
    context.macid = QStringLiteral("001");
    context.posid = QStringLiteral("01");
    context.operatorId = QStringLiteral("7");
    context.operatorCode = QStringLiteral("1001");
    context.operatorName = QStringLiteral("张三");
    context.houseid = QStringLiteral("3");
    context.housename = QStringLiteral("一号仓");
}

void ShiftStoreTest::setTerminal(const Terminal &terminal)
{
    QSqlQuery q(dm->UniConnection1());
    q.prepare(QStringLiteral("update m_poslist set state=:state,curdate=:curdate,userid=:userid,"
                             "workid=:workid,startM=:startM,currM=:currM,buyid=:buyid,realm=0 "
                             "where hardid='HD1'"));
    q.bindValue(QStringLiteral(":state"), terminal.state);
    // An empty curdate or buyid is bound as NULL rather than as an empty string.
    q.bindValue(QStringLiteral(":curdate"),
                terminal.curdate.isEmpty() ? QVariant() : QVariant(terminal.curdate));
    q.bindValue(QStringLiteral(":userid"), terminal.userid);
    q.bindValue(QStringLiteral(":workid"), terminal.workid);
    q.bindValue(QStringLiteral(":startM"), terminal.startM);
    q.bindValue(QStringLiteral(":currM"), terminal.currM);
    q.bindValue(QStringLiteral(":buyid"),
                terminal.buyid.isEmpty() ? QVariant() : QVariant(terminal.buyid));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // buyid and workid are mirrored into the context, as if the running shift had been entered.
    context.buyid = terminal.buyid;
    context.workid = terminal.workid;
}

QSqlQuery ShiftStoreTest::sql(const QString &text)
{
    QSqlQuery q(dm->UniConnection1());
    // EXPECT rather than ASSERT, so a failing statement is reported with its text and the test
    // carries on.
    EXPECT_TRUE(q.exec(text)) << text.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

QVariant ShiftStoreTest::scalar(const QString &text)
{
    QSqlQuery q = sql(text);
    // Gives the first column of the first row, or a null QVariant when there are no rows.
    return q.next() ? q.value(0) : QVariant();
}

QString ShiftStoreTest::terminalRow()
{
    QSqlQuery q = sql(QStringLiteral("select * from m_poslist where hardid='HD1'"));
    if (!q.next())
        return QString();
    QStringList values;
    // Every column of HD1's row is read in the table's order and joined by "|".
    for (int i = 0; i < q.record().count(); ++i)
        values << q.value(i).toString();
    return values.join(QLatin1Char('|'));
}
