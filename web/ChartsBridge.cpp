/*
 * Carries text, pixels and file bytes from the compiled program to the page's script. The
 * chartspage functions pass raw pointers to EM_JS functions, whose JavaScript bodies decode the
 * strings and wrap or copy the memory before calling the page. RunPartHandler stands around the
 * handlers and turns an exception into a ReportFailure call.
 */
#include "web/ChartsBridge.h"

#include <emscripten.h>

#include <exception>

// The script's side of each call is one method of Module.page (charts.js).

EM_JS(void, js_show_chart, (const char* id, const unsigned char* rgba, int width, int height, const char* name,
                            const char* description), {
    Module.page.showChart(UTF8ToString(id), new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width,
                          height, UTF8ToString(name), UTF8ToString(description));
});
EM_JS(void, js_set_field_message, (const char* id, const char* message),
      { Module.page.setFieldMessage(UTF8ToString(id), UTF8ToString(message)); });
// The bytes and pixels copied out of the program's memory, which may move.
EM_JS(void, js_save_file, (const char* name, const char* type, const char* bytes, int size), {
    Module.page.saveFile(UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, js_save_pixels, (const char* name, const unsigned char* rgba, int width, int height), {
    Module.page.savePixels(UTF8ToString(name), new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice(),
                           width, height);
});
EM_JS(void, js_report_failure, (const char* text), { Module.page.reportFailure(UTF8ToString(text)); });

namespace chartspage {

void ShowChart(const char* id, const std::uint8_t* rgba, int width, int height, const std::string& name,
               const std::string& description)
{
    // The script gets a view of the pixels, not a copy, so it must use them before this call
    // returns: the caller's buffer may be freed afterwards. A 200 by 100 image is a view of 80000
    // bytes.
    js_show_chart(id, rgba, width, height, name.c_str(), description.c_str());
}

void SetFieldMessage(const char* id, const std::string& message) { js_set_field_message(id, message.c_str()); }

void SaveFile(const std::string& name, const std::string& type, const std::string& bytes)
{
    // The size goes along because the bytes may contain zeros, while the name and type end at
    // their first zero.
    js_save_file(name.c_str(), type.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void SavePixels(const std::string& name, const std::uint8_t* rgba, int width, int height)
{
    js_save_pixels(name.c_str(), rgba, width, height);
}

void ReportFailure(const std::string& text) { js_report_failure(text.c_str()); }

}  // namespace chartspage

int RunPartHandler(const std::function<int()>& handler)
{
    try
    {
        return handler();
    }
    catch (const std::exception& error)
    {
        chartspage::ReportFailure(std::string("Не получилось: ") + error.what());
        // Handlers also return 0 when they reject an input, so only the status line tells the two
        // apart.
        return 0;
    }
}
