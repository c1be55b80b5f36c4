// Bitmaps on pages of their own (canvas/PixelMemory.h): large ones made
// after the switch lie on a huge page's boundary, every bitmap keeps its
// pixels through copies and moves, and each is given back the way it was
// taken, also one made before the switch and freed after it.
#include "canvas/Bitmap.h"
#include "canvas/PixelMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

bool OnHugePageBoundary(const TBitmap& bitmap)
{
    return std::uintptr_t(bitmap.bits()) % (std::uintptr_t(2) << 20) == 0;
}

TEST(PixelMemory, LargeBitmapsAfterTheSwitchAreMappedAndAllKeepTheirPixels)
{
    // 413 x 317 pixels, a plot's bitmap: over 256 KB.
    TBitmap before(413, 317, 0xFF102030u);
    TBitmap smallBefore(10, 10, 0xFF405060u);
    UseHugePagesForPixels();
    TBitmap after(413, 317, 0xFF708090u);
    TBitmap smallAfter(10, 10, 0xFFA0B0C0u);

#if defined(__linux__)
    EXPECT_TRUE(OnHugePageBoundary(after));
#endif
    EXPECT_FALSE(OnHugePageBoundary(smallAfter));

    after.setPixel(412, 316, 0xFFFFFFFFu);
    const TBitmap copy = after;
    TBitmap moved = std::move(after);
    EXPECT_EQ(copy.pixel(412, 316), 0xFFFFFFFFu);
    EXPECT_EQ(copy.pixel(0, 0), 0xFF708090u);
    EXPECT_EQ(moved.pixel(412, 316), 0xFFFFFFFFu);
    EXPECT_EQ(before.pixel(412, 316), 0xFF102030u);
    EXPECT_EQ(smallBefore.pixel(9, 9), 0xFF405060u);
    EXPECT_EQ(smallAfter.pixel(9, 9), 0xFFA0B0C0u);

    // A bitmap from the heap, freed now, and one mapped, freed by
    // assignment: each the way it was taken (a wrong one would crash here
    // or under the address sanitizer).
    before = TBitmap(1, 1);
    moved = before;
    EXPECT_EQ(moved.width(), 1);
}

}  // namespace
