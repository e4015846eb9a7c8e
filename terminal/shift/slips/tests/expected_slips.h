/*
 * Spells out, as plain text, every line the two slips must produce for one worked example. Tests
 * compare them byte for byte in raw form, or line by line against drawing calls. Blank counts are
 * written out from the layout widths rather than computed by the layout code, so a change in
 * padding or alignment shows up as a mismatch.
 */
#pragma once

#include "common/text/gbk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The slips of one worked example, spelt out line by line: store 001, terminal 02, shift
// 0000012, operator 张三, printed 2026-12-12 18:30:05; float 200, cash 1234.5, card 100,
// stored value 50, returns 30, counted 1554.5.
namespace expected_slips {

inline QString blanks(int n)
{
    return QString(n, u' ');
}

inline const QString kRule(32, u'-');

inline QStringList header()
{
    return {
        QStringLiteral("操作员:张三") + blanks(6) + QStringLiteral(" 机器号:02") + blanks(3),
        QStringLiteral("班  次:0000012") + blanks(13),
        QStringLiteral("日期: 2026-12-12  时间: 18:30:05"),
        kRule,
    };
}

inline QStringList salesAndReturns()
{
    return {
        QStringLiteral("零用金额：") + blanks(14) + QStringLiteral("200.00"),
        kRule,
        QStringLiteral("销售总额：") + blanks(13) + QStringLiteral("1384.50"),
        QStringLiteral("其中现金：") + blanks(13) + QStringLiteral("1234.50"),
        QStringLiteral("银行卡额：") + blanks(14) + QStringLiteral("100.00"),
        QStringLiteral("储值卡额：") + blanks(15) + QStringLiteral("50.00"),
        kRule,
        QStringLiteral("退货金额：") + blanks(15) + QStringLiteral("30.00"),
        QStringLiteral(" "),
        QStringLiteral(" "),
    };
}

inline QStringList shiftCloseLines()
{
    // The 12-byte title gets (32 - 12) / 2 = 10 blanks. The balances are 1554.50 = 50 + 1234.5 +
    // 100 + 200 - 30 and current cash 1374.50 = 1554.5 - 50 - 100 - 30. Cash due is 1404.50 = 200
    // + 1234.5 - 30.
    return QStringList{blanks(10) + QStringLiteral("001 下班汇总")} + header()
        + QStringList{
              QStringLiteral("当前余额：") + blanks(13) + QStringLiteral("1554.50"),
              QStringLiteral("确认余额：") + blanks(13) + QStringLiteral("1554.50"),
              kRule,
              QStringLiteral("当前现金：") + blanks(13) + QStringLiteral("1374.50"),
              QStringLiteral("应有现金：") + blanks(13) + QStringLiteral("1404.50"),
              kRule,
          }
        + salesAndReturns();
}

inline QStringList operatorChangeLines()
{
    // The 13-byte title without a space gets (32 - 13) / 2 = 9 blanks.
    return QStringList{blanks(9) + QStringLiteral("001更换操作员")} + header()
        + QStringList{
              QStringLiteral("当前余额：") + blanks(13) + QStringLiteral("1554.50"),
              QStringLiteral("应有现金：") + blanks(13) + QStringLiteral("1404.50"),
              kRule,
          }
        + salesAndReturns();
}

// Every line ended by CR LF, in GBK.
inline QByteArray raw(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += gbk::encode(line) + "\r\n";
    return bytes;
}

}  // namespace expected_slips
