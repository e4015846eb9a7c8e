#pragma once

#include "terminal/shift/shift_session.h"

// Answers of StartShift.
inline constexpr int kShiftReady = 0;
inline constexpr int kEarlierShiftOpen = 1;
inline constexpr int kServerDateBeforeBusinessDate = 2;
inline constexpr int kShiftRefused = -1;

// Resumes, hands over or opens the terminal's shift for the logged-in operator, on the
// server's date. Uses context.hardid as enrolment read it.
int StartShift(ShiftSession &session);
