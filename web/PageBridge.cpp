/*
 * Carries calls from the program to the page's script through EM_JS stubs. Each function in
 * namespace page flattens its strings to C pointers, and the stub's JavaScript body turns them
 * back into strings, or into typed arrays over the program's memory, before passing them on. The
 * pointers are borrowed for the length of the call, and nothing is kept here between calls.
 */
#include "web/PageBridge.h"

#include <emscripten.h>

#include <cstdlib>

// The script's side of each call is one method of Module.page (page.js).

EM_JS(int, js_add_child, (int panel, int kind, const char* name, int left, int top, int width, int height,
                          const char* caption),
      {
          return Module.page.addChild(panel, kind, UTF8ToString(name), left, top, width, height,
                                      UTF8ToString(caption));
      });
EM_JS(void, js_remove_child, (int handle), { Module.page.removeChild(handle); });
EM_JS(void, js_set_caption, (int handle, const char* caption),
      { Module.page.setCaption(handle, UTF8ToString(caption)); });
EM_JS(void, js_set_font, (int handle, const char* name, int points),
      { Module.page.setFont(handle, UTF8ToString(name), points); });
EM_JS(void, js_set_color, (int handle, unsigned rgb), { Module.page.setColor(handle, rgb); });
// The pixels as a view of the program's memory: putImageData copies them.
EM_JS(void, js_show_pixels, (int handle, const unsigned char* rgba, int width, int height), {
    Module.page.showPixels(handle, new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
// The samples copied out of the program's memory, which may move.
EM_JS(void, js_describe_plot, (int handle, const char* name, const char* description, const double* y, int count), {
    Module.page.describePlot(handle, UTF8ToString(name), UTF8ToString(description),
                             new Float64Array(HEAPF64.buffer, y, count).slice());
});
// Returns a NUL-terminated UTF-8 copy on the program's heap, which the caller must free.
// lengthBytesUTF8 leaves out the terminator, hence the extra byte: "é" takes 2 + 1 = 3.
EM_JS(char*, js_input_text, (const char* id), {
    const text = Module.page.inputText(UTF8ToString(id));
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(int, js_input_checked, (const char* id), { return Module.page.inputChecked(UTF8ToString(id)) ? 1 : 0; });
EM_JS(int, js_combo_item_index, (const char* id), { return Module.page.comboItemIndex(UTF8ToString(id)); });
EM_JS(void, js_queue_dialog, (int kind, const char* caption, const char* text),
      { Module.page.queueDialog(kind, UTF8ToString(caption), UTF8ToString(text)); });

namespace page {

int AddChild(int panel, TElementKind kind, const std::string& name, int left, int top, int width, int height,
             const std::string& caption)
{
    return js_add_child(panel, kind, name.c_str(), left, top, width, height, caption.c_str());
}

void RemoveChild(int handle) { js_remove_child(handle); }
void SetCaption(int handle, const std::string& caption) { js_set_caption(handle, caption.c_str()); }
void SetFont(int handle, const std::string& name, int points) { js_set_font(handle, name.c_str(), points); }
void SetColor(int handle, std::uint32_t rgb) { js_set_color(handle, rgb); }

// rgba must hold width * height * 4 bytes, so 300 x 200 pixels need 240000; the stub reads them in
// place.
void ShowPixels(int handle, const std::uint8_t* rgba, int width, int height)
{
    js_show_pixels(handle, rgba, width, height);
}

// Float64Array refuses an offset that is not a multiple of 8, so y must be aligned as doubles are;
// a count of 0 gives an empty array.
void DescribePlot(int handle, const std::string& name, const std::string& description, const double* y,
                  int count)
{
    js_describe_plot(handle, name.c_str(), description.c_str(), y, count);
}

std::string InputText(const char* id)
{
    char* text = js_input_text(id);
    std::string result(text);
    // Freed only after result has its own copy of the bytes.
    std::free(text);
    return result;
}

bool InputChecked(const char* id) { return js_input_checked(id) != 0; }
int ComboItemIndex(const char* id) { return js_combo_item_index(id); }

// UTF8ToString makes JavaScript strings of its own, so the caller's texts may go once this
// returns, though the box is shown later.
void QueueDialog(int kind, const std::string& caption, const std::string& text)
{
    js_queue_dialog(kind, caption.c_str(), text.c_str());
}

}  // namespace page
