// The launcher's copies of Win32 constants, held against the SDK's own at
// compile time. No header of the launcher's is included here, so the SDK's
// macros of the same names stand as the SDK defines them.
#include "sdk_constants.h"

#include <windows.h>
#include <shellapi.h>

#define SDK_CHECK(type, name, value) \
    static_assert(static_cast<long long>(name) == static_cast<long long>(value), #name " differs from the SDK's");
SDK_CONSTANTS(SDK_CHECK)
#undef SDK_CHECK

static_assert(sizeof(void*) != 4 || sizeof(SHELLEXECUTEINFOA) == 60, "the 32-bit shell request is 60 bytes");
