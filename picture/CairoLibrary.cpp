#include "picture/CairoLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

TCairo Load()
{
    // The library's soname, as the linker would have recorded it.
    void* library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(std::string("PDF needs cairo: ") + dlerror());
    TCairo cairo;
#define LNCHAIN_CAIRO_RESOLVE(name)                                                                          \
    cairo.name = reinterpret_cast<decltype(cairo.name)>(dlsym(library, #name));                              \
    if (!cairo.name)                                                                                         \
        throw std::runtime_error("PDF needs cairo 1.16 or later: libcairo.so.2 has no " #name);
    LNCHAIN_CAIRO_FUNCTIONS(LNCHAIN_CAIRO_RESOLVE)
#undef LNCHAIN_CAIRO_RESOLVE
    return cairo;
}

}  // namespace

const TCairo& Cairo()
{
    // A failed load throws out of the initialisation, which the next call
    // tries again (and fails again, with the same message).
    static const TCairo cairo = Load();
    return cairo;
}
