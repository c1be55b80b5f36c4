#include "web/Rgba.h"

#include <wasm_simd128.h>

void RgbaOf(const TBitmap& image, std::vector<std::uint32_t>& rgba)
{
    // 0xAARRGGBB to the bytes R, G, B, A (little-endian words): the red and
    // blue bytes change places, and the pixel is made opaque; four pixels at
    // a time.
    const std::size_t count = std::size_t(image.width()) * image.height();
    rgba.resize(count);
    const TRgb* in = image.scanLine(0);
    std::uint32_t* out = rgba.data();
    const v128_t opaque = wasm_i32x4_splat(int(0xFF000000u));
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const v128_t p = wasm_v128_load(in + i);
        wasm_v128_store(out + i, wasm_v128_or(wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14,
                                                                  13, 12, 15),
                                              opaque));
    }
    for (; i < count; ++i)
    {
        const std::uint32_t p = in[i];
        out[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}
