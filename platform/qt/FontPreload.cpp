#include "platform/qt/FontPreload.h"

#include <dlfcn.h>

TFontPreload::TFontPreload()
{
    // fontconfig is loaded with Qt's GUI library whenever Qt uses it; it is
    // looked up rather than linked, so that a Qt without it simply skips this.
    // FcInit reads the configuration once and makes it the current one; Qt's
    // own call later finds it there.
    using TFcInit = int (*)();
    if (const auto fcInit = reinterpret_cast<TFcInit>(dlsym(RTLD_DEFAULT, "FcInit")))
        FThread = std::thread(fcInit);
}

void TFontPreload::Wait()
{
    if (FThread.joinable())
        FThread.join();
}
