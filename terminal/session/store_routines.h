#pragma once

#include <QtGlobal>

class Tdm;

// Answers of sp_mdsale (val).
inline constexpr int kSpMdsaleAccepted = 1;
inline constexpr int kSpMdsaleRefused = 0;

// sp_mdsale on whichever store the session has open: val as the procedure answers it (1 accepts
// the sale or return; the caller commits on 1 and rolls back otherwise). Call it inside the open
// bracket right after inserting the payment record m_syfk_m: the procedure works on the payment
// record this connection wrote last and on that till's lines of the number. Throws DatabaseError
// when refused.
int sp_mdsale(Tdm &dm, qint64 fkid, int bkid, int hid, int flag);
