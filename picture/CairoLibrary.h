// cairo, which writes the PDF documents, loaded when the first one is
// written rather than with the program: with the twenty libraries under it
// (fontconfig, FreeType, pixman, the X client libraries) it would cost every
// start of lnchain-cli several milliseconds, PNG and SVG included.
//
// Its functions are called through pointers of their own declared types,
// taken from cairo's headers, so a call is checked as a direct call is.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#define LNCHAIN_CAIRO_FUNCTIONS(F)                                                                           \
    F(cairo_pdf_surface_create_for_stream)                                                                   \
    F(cairo_pdf_surface_set_metadata)                                                                        \
    F(cairo_surface_finish)                                                                                  \
    F(cairo_surface_status)                                                                                  \
    F(cairo_surface_destroy)                                                                                 \
    F(cairo_create)                                                                                          \
    F(cairo_status)                                                                                          \
    F(cairo_destroy)                                                                                         \
    F(cairo_scale)                                                                                           \
    F(cairo_set_source_rgb)                                                                                  \
    F(cairo_rectangle)                                                                                       \
    F(cairo_fill)                                                                                            \
    F(cairo_set_line_width)                                                                                  \
    F(cairo_set_line_cap)                                                                                    \
    F(cairo_set_line_join)                                                                                   \
    F(cairo_set_dash)                                                                                        \
    F(cairo_move_to)                                                                                         \
    F(cairo_line_to)                                                                                         \
    F(cairo_stroke)                                                                                          \
    F(cairo_select_font_face)                                                                                \
    F(cairo_set_font_size)                                                                                   \
    F(cairo_show_text)

struct TCairo {
#define LNCHAIN_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
    LNCHAIN_CAIRO_FUNCTIONS(LNCHAIN_CAIRO_POINTER)
#undef LNCHAIN_CAIRO_POINTER
};

// The library's functions, loaded on the first call (on any thread, once)
// and kept for the program's life. Throws std::runtime_error, naming what is
// missing, when the library (libcairo.so.2, 1.16 or later) cannot be loaded.
const TCairo& Cairo();
