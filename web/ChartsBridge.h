// The calls from the charts' program (the part below the window) into its
// script (web/charts.js), which owns that part's elements, known by their
// ids; and how the program runs the handlers of the part.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace chartspage {

// A chart's pixels shown on its <canvas> (RGBA, top row first; the canvas
// takes that size), with what a screen reader says of it.
void ShowChart(const char* id, const std::uint8_t* rgba, int width, int height, const std::string& name,
               const std::string& description);
// The message beside an input; empty, none.
void SetFieldMessage(const char* id, const std::string& message);
// A file handed to the reader: its bytes, or pixels the page writes as PNG.
void SaveFile(const std::string& name, const std::string& type, const std::string& bytes);
void SavePixels(const std::string& name, const std::uint8_t* rgba, int width, int height);
// What went wrong that no input is to blame for, in the part's status line.
void ReportFailure(const std::string& text);

}  // namespace chartspage

// Runs a handler of the part's controls and gives what it returned; an
// exception that escapes it (none should: bad input is answered beside its
// field) is said in the part's status line, and gives 0.
int RunPartHandler(const std::function<int()>& handler);
