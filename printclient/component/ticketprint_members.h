#pragma once

#include "printclient/com/member_table.h"

// The methods of Iticketprint58 with their dispatch ids and parameters, in vtable order.
namespace ticketprint {

enum MethodId : com::DispId {
    kLinewrite = 211,
    kSetuppage = 212,
    kStartprint = 213,
    kNewpage = 214,
    kEndprint = 215,
    kLt = 216,
    kInitprinter = 217,
    kSetfont = 218,
    kWr = 219,
    kWw = 220,
    kTa = 221,
    kGr = 222,
    kDg = 223,
};

const com::MemberTable &ticketprintMembers();

}  // namespace ticketprint
