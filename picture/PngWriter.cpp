#include "picture/PngWriter.h"

#include <QImage>
#include <QImageWriter>
#include <QList>

#include <array>
#include <cstring>
#include <unordered_map>

namespace {

// The picture with a palette, when it has no more than 256 colours: a plot
// has a few dozen (the curves, the grid, the shades of its text). libpng
// writes a palette image without searching the best filter for every row,
// which is most of the time that writing an RGB picture costs, and the file
// is smaller. Every pixel keeps its colour; a picture of more colours stays
// as it is.
QImage WithPalette(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    QImage paletted(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> palette;
    std::unordered_map<QRgb, uchar> index;
    // The colour changes some ten thousand times in a plot (text, grid
    // crossings), among a few dozen colours: a small table indexed by a hash
    // of the colour answers most changes without the map.
    struct TSlot {
        QRgb Rgb = 0;
        int Index = -1;
    };
    std::array<TSlot, 256> recent{};
    const auto indexOf = [&](QRgb colour) -> int {
        TSlot& slot = recent[(colour * 0x9E3779B1u) >> 24];
        if (slot.Index >= 0 && slot.Rgb == colour)
            return slot.Index;
        const auto [it, added] = index.try_emplace(colour, uchar(palette.size()));
        if (added)
        {
            if (palette.size() == 256)
                return -1;
            palette.push_back(colour);
        }
        slot = TSlot{colour, it->second};
        return it->second;
    };
    for (int y = 0; y < height; ++y)
    {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = paletted.scanLine(y);
        // Run by run: most of a row is long runs of one colour.
        for (int x = 0; x < width;)
        {
            const QRgb colour = in[x];
            int end = x + 1;
            while (end < width && in[end] == colour)
                ++end;
            const int found = indexOf(colour);
            if (found < 0)
                return rgb;  // more colours than a palette holds
            std::memset(out + x, found, std::size_t(end - x));
            x = end;
        }
    }
    paletted.setColorTable(palette);
    return paletted;
}

}  // namespace

// At fast compression: files hardly larger than at the best, for a fraction
// of the time.
bool WritePng(const QImage& picture, QIODevice& device)
{
    QImageWriter writer(&device, "png");
    writer.setQuality(80);  // zlib level 1
    return writer.write(WithPalette(picture));
}
