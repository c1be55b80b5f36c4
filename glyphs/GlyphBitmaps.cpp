/*
 * Finds a glyph by binary search, which works only while the set stays sorted by code.
 */
#include "glyphs/GlyphBitmaps.h"

#include <algorithm>

const TGlyphBitmap* FindGlyph(const TGlyphBitmapSet& set, char32_t code)
{
    const TGlyphBitmap* const end = set.Glyphs + set.Count;
    const TGlyphBitmap* const found =
        std::lower_bound(set.Glyphs, end, code, [](const TGlyphBitmap& glyph, char32_t c) { return glyph.Code < c; });
    // lower_bound may stop at a larger code, so equality is tested too.
    return found != end && found->Code == code ? found : nullptr;
}
