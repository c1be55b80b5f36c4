// Reading the font configuration ahead of the first font, on a thread of its
// own, while the program does something else that needs no font.
//
// On Linux Qt finds fonts through fontconfig, which reads its configuration
// (some fifty XML files) the first time a font is asked for: a fifth of the
// time of a whole render of the plots. Started before the application object
// and waited for after it, the two overlap on a second processor.
#pragma once

#include <thread>

class TFontPreload {
public:
    // Starts reading, when Qt's fonts come from fontconfig.
    TFontPreload();
    // Waits until the configuration is read; call before the first font is
    // used, since Qt would otherwise read it a second time in parallel.
    void Wait();
    ~TFontPreload() { Wait(); }

    TFontPreload(const TFontPreload&) = delete;
    TFontPreload& operator=(const TFontPreload&) = delete;

private:
    std::thread FThread;
};
