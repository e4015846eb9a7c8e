/*
 * Holds the exact state texts stored in the terminal table and the day-summary table; comparisons
 * need these strings exactly.
 */
#pragma once

#include <QString>

// m_poslist.state of a terminal.
inline const QString kStateNotStarted = QStringLiteral("未开始");
inline const QString kStateWorking = QStringLiteral("工作中");
inline const QString kStateClosed = QStringLiteral("完成");

// m_mac_daysum_info.state of a shift.
inline const QString kDayOnDuty = QStringLiteral("上班中");
inline const QString kDayClosedAgreed = QStringLiteral("结束");
// Same text as kStateClosed, but it belongs to the day-summary table.
inline const QString kDayClosedDeclared = QStringLiteral("完成");
