#include "picture/PngWriter.h"

#include "canvas/Bitmap.h"

#include <png.h>

#include <array>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// The colours of a picture as a palette, when it has no more than 256: a
// plot has a few dozen (the curves, the grid, the shades of its text).
// libpng writes a palette image without searching the best filter for every
// row, which is most of the time that writing an RGB picture costs, and the
// file is smaller. Every pixel keeps its colour.
class TPalette {
public:
    // The palette of the picture; false when it has more colours than a
    // palette holds.
    bool Collect(const TBitmap& picture)
    {
        for (int y = 0; y < picture.height(); ++y)
            if (!ForRuns(picture.scanLine(y), picture.width(), [](int, int, int) {}))
                return false;
        return true;
    }

    // A row of the picture as palette indices, a byte a pixel.
    void Indices(const TRgb* in, int width, std::uint8_t* out)
    {
        ForRuns(in, width, [out](int x, int end, int index) { std::memset(out + x, index, std::size_t(end - x)); });
    }

    const std::vector<png_color>& Colours() const { return FColours; }

private:
    // Run by run (most of a row is long runs of one colour): each with its
    // palette index, the colour added to the palette where it is new.
    template <typename Visit>
    bool ForRuns(const TRgb* in, int width, Visit visit)
    {
        for (int x = 0; x < width;)
        {
            const TRgb colour = in[x];
            int end = x + 1;
            while (end < width && in[end] == colour)
                ++end;
            const int index = IndexOf(colour);
            if (index < 0)
                return false;
            visit(x, end, index);
            x = end;
        }
        return true;
    }

    int IndexOf(TRgb colour)
    {
        // The colour changes some ten thousand times in a plot (text, grid
        // crossings), among a few dozen colours: a small table indexed by a
        // hash of the colour answers most changes without the map.
        TSlot& slot = FRecent[(colour * 0x9E3779B1u) >> 24];
        if (slot.Index >= 0 && slot.Rgb == colour)
            return slot.Index;
        const auto [it, added] = FIndex.try_emplace(colour, std::uint8_t(FColours.size()));
        if (added)
        {
            if (FColours.size() == 256)
                return -1;
            FColours.push_back(png_color{png_byte(RgbRed(colour)), png_byte(RgbGreen(colour)), png_byte(RgbBlue(colour))});
        }
        slot = TSlot{colour, it->second};
        return it->second;
    }

    struct TSlot {
        TRgb Rgb = 0;
        int Index = -1;
    };
    std::vector<png_color> FColours;
    std::unordered_map<TRgb, std::uint8_t> FIndex;
    std::array<TSlot, 256> FRecent{};
};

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
bool WriteImage(png_structp png, png_infop info, std::FILE* file, const TBitmap& picture, TPalette* palette,
                std::uint8_t* indexRow)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    // At fast compression, with a small window and hash table: files a
    // little larger than at the best, for a fraction of the time, and 64 KB
    // of compressor state where the defaults take 256 KB of fresh memory.
    png_set_compression_level(png, 1);
    png_set_compression_mem_level(png, 6);
    png_set_compression_window_bits(png, 13);
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(png, info, palette->Colours().data(), int(palette->Colours().size()));
    // 96 dpi, as the pixels are meant to be shown (3780 pixels a metre).
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // Row by row, a palette picture through one row of indices: no second
    // picture in fresh memory.
    if (palette)
        for (int y = 0; y < picture.height(); ++y)
        {
            palette->Indices(picture.scanLine(y), picture.width(), indexRow);
            png_write_row(png, indexRow);
        }
    else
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
        for (int y = 0; y < picture.height(); ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(picture.scanLine(y)));
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePng(const TBitmap& picture, std::FILE* file)
{
    if (picture.isNull())
        return false;
    TPalette palette;
    const bool paletted = palette.Collect(picture);
    std::vector<std::uint8_t> indexRow(std::size_t(picture.width()));

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    const bool written =
        info && WriteImage(png, info, file, picture, paletted ? &palette : nullptr, indexRow.data());
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written;
}
