// The calls from the program into the page's script (web/page.js), which
// owns the HTML elements: each control of the program is an element there,
// known to both sides by a handle, a small whole number.
#pragma once

#include <cstdint>
#include <string>

namespace page {

enum TElementKind : int { ekBevel = 0, ekImage = 1, ekSwatch = 2, ekLabel = 3 };

// A child element of the host panel `panel` (a handle) at bounds in CSS
// pixels, relative to the panel; a label's width and height are its text's.
int AddChild(int panel, TElementKind kind, const std::string& name, int left, int top, int width, int height,
             const std::string& caption);
void RemoveChild(int handle);
void SetCaption(int handle, const std::string& caption);
void SetFont(int handle, const std::string& name, int points);
void SetColor(int handle, std::uint32_t rgb);
// Shows width x height device pixels of RGBA (top row first) on an image's
// <canvas>, which takes that size.
void ShowPixels(int handle, const std::uint8_t* rgba, int width, int height);

// What a screen reader says of a plot's image (its name and a description
// of its scales), and the samples its cursor reads, for the page to play as
// a tone; the handle is the image's.
void DescribePlot(int handle, const std::string& name, const std::string& description, const double* y,
                  int count);

// The values of the form's inputs, by their elements' ids.
std::string InputText(const char* id);
bool InputChecked(const char* id);
int ComboItemIndex(const char* id);

// A message box of the event in hand: the page shows it as a modal <dialog>
// with the caption, the text (lines split at CR LF) and an OK button once
// the program has returned, over what the page showed at this call; the
// boxes of one event come one after the other, as each is closed.
void QueueDialog(int kind, const std::string& caption, const std::string& text);

}  // namespace page
