#include <cstdint>

// A stand-in for the component: the build gives each copy its name, and the registration
// answer unless the copy is to lack the entry point.
extern "C" {

const char *stubName()
{
    return STUB_NAME;
}

#ifdef STUB_REGISTER_RESULT
std::int32_t DllRegisterServer()
{
    return STUB_REGISTER_RESULT;
}
#endif
}
