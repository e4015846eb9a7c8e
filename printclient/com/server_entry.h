/*
 * Declares the exported server entry points with C linkage, so their symbol names are the plain
 * strings below. It also gives function-pointer types that match them for calling them once looked
 * up.
 */
#pragma once

#include "printclient/com/guid.h"
#include "printclient/com/result.h"

// The four entry points every in-process server exports, looked up by name after loading.
extern "C" {
com::Result DllGetClassObject(const com::Guid *clsid, const com::Guid *iid, void **out);
com::Result DllCanUnloadNow();
com::Result DllRegisterServer();
com::Result DllUnregisterServer();
}

namespace com {

using GetClassObjectFunction = Result (*)(const Guid *clsid, const Guid *iid, void **out);
using CanUnloadNowFunction = Result (*)();
using RegisterServerFunction = Result (*)();
using UnregisterServerFunction = Result (*)();

// Each string must equal its function's identifier exactly, since the entry point is found by this
// text.
inline constexpr char kGetClassObjectName[] = "DllGetClassObject";
inline constexpr char kCanUnloadNowName[] = "DllCanUnloadNow";
inline constexpr char kRegisterServerName[] = "DllRegisterServer";
inline constexpr char kUnregisterServerName[] = "DllUnregisterServer";

}  // namespace com
