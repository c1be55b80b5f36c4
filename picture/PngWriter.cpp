#include "picture/PngWriter.h"

#include "platform/Bitmap.h"

#include <png.h>

#include <array>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// A picture as palette indices, a byte a pixel, rows without padding.
struct TPaletted {
    std::vector<png_color> Palette;
    std::vector<std::uint8_t> Indices;
};

// The picture with a palette, when it has no more than 256 colours: a plot
// has a few dozen (the curves, the grid, the shades of its text). libpng
// writes a palette image without searching the best filter for every row,
// which is most of the time that writing an RGB picture costs, and the file
// is smaller. Every pixel keeps its colour; a picture of more colours has
// no palette (nothing).
std::optional<TPaletted> WithPalette(const TBitmap& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    TPaletted paletted;
    paletted.Indices.resize(std::size_t(width) * height);
    std::unordered_map<TRgb, std::uint8_t> index;
    // The colour changes some ten thousand times in a plot (text, grid
    // crossings), among a few dozen colours: a small table indexed by a hash
    // of the colour answers most changes without the map.
    struct TSlot {
        TRgb Rgb = 0;
        int Index = -1;
    };
    std::array<TSlot, 256> recent{};
    const auto indexOf = [&](TRgb colour) -> int {
        TSlot& slot = recent[(colour * 0x9E3779B1u) >> 24];
        if (slot.Index >= 0 && slot.Rgb == colour)
            return slot.Index;
        const auto [it, added] = index.try_emplace(colour, std::uint8_t(paletted.Palette.size()));
        if (added)
        {
            if (paletted.Palette.size() == 256)
                return -1;
            paletted.Palette.push_back(
                png_color{png_byte(RgbRed(colour)), png_byte(RgbGreen(colour)), png_byte(RgbBlue(colour))});
        }
        slot = TSlot{colour, it->second};
        return it->second;
    };
    for (int y = 0; y < height; ++y)
    {
        const TRgb* in = picture.scanLine(y);
        std::uint8_t* out = paletted.Indices.data() + std::size_t(y) * width;
        // Run by run: most of a row is long runs of one colour.
        for (int x = 0; x < width;)
        {
            const TRgb colour = in[x];
            int end = x + 1;
            while (end < width && in[end] == colour)
                ++end;
            const int found = indexOf(colour);
            if (found < 0)
                return std::nullopt;  // more colours than a palette holds
            std::memset(out + x, found, std::size_t(end - x));
            x = end;
        }
    }
    return paletted;
}

// libpng reports a fault by calling this, which must not return: back to
// the setjmp of WriteImage, without a word on stderr (the caller says what
// failed).
[[noreturn]] void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void Ignore(png_structp, png_const_charp) {}

// Everything that libpng may jump out of, in a function of its own that
// holds nothing with a destructor: the jump skips no C++ clean-up.
bool WriteImage(png_structp png, png_infop info, std::FILE* file, int width, int height,
                const TPaletted* paletted, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    // At fast compression: files hardly larger than at the best, for a
    // fraction of the time.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (paletted)
        png_set_PLTE(png, info, paletted->Palette.data(), int(paletted->Palette.size()));
    // 96 dpi, as the pixels are meant to be shown (3780 pixels a metre).
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (!paletted)
    {
        // RGB32 pixels are 0xFFRRGGBB words: in memory B, G, R and the
        // unused byte on a little-endian processor, the unused byte then R,
        // G, B on a big-endian one. libpng drops the unused byte.
        if constexpr (std::endian::native == std::endian::little)
        {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        }
        else
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePng(const TBitmap& picture, std::FILE* file)
{
    if (picture.isNull())
        return false;
    const std::optional<TPaletted> paletted = WithPalette(picture);
    std::vector<png_bytep> rows(std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        rows[std::size_t(y)] =
            paletted ? const_cast<png_bytep>(paletted->Indices.data() + std::size_t(y) * picture.width())
                     : const_cast<png_bytep>(reinterpret_cast<const png_byte*>(picture.scanLine(y)));

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info && WriteImage(png, info, file, picture.width(), picture.height(),
                                            paletted ? &*paletted : nullptr, rows.data());
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written;
}
