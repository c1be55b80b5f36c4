// A recorded drawing as a PDF document of one page, the drawing's size at
// 96 dpi in points: a picture of 413 x 317 pixels is a page of 413 x 317 pt.
#pragma once

#include <cstdio>
#include <string>

class TDrawingRecord;

// Writes the PDF document to the file, through cairo (CairoLibrary.h): fills,
// lines as paths, text as text in the font the bitmap was drawn with
// (embedded, as fontconfig finds it), the title (UTF-8) in the document's
// information. False when it could not be written; std::runtime_error when
// cairo cannot be loaded.
bool WritePdf(const TDrawingRecord& drawing, const std::string& title, std::FILE* file);
