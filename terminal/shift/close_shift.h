#pragma once

#include "terminal/shift/shift_session.h"

// Answers of CloseShift; callers treat every answer but kShiftClosed alike.
inline constexpr int kShiftClosed = 0;
inline constexpr int kShiftEndNotReached = 1;
inline constexpr int kShiftCloseRefused = -1;
inline constexpr int kShiftNotClosed = 2;

// Counts the shift's cash with the operator, closes the shift and prints its slip.
int CloseShift(ShiftSession &session);
