// Where bitmaps keep their pixels. Every pixel of a new bitmap is written at
// once (its fill), and on the virtual machines this program is measured on
// the first write to a fresh 4 KB page costs some 10 µs: a plot's bitmap
// alone is over a hundred pages, more than all the drawing on it. A program
// that draws a few pictures and ends (the command line) asks for large
// bitmaps on 2 MB pages instead, which the kernel makes in one fault each
// where it offers transparent huge pages; anywhere else, and in every other
// program, the pixels come from the ordinary heap.
#pragma once

#include <cstddef>

// From now on, bitmaps of 256 KB and more are mapped on their own and offered
// to the kernel for huge pages. For short-lived programs: each such bitmap
// takes a whole number of 2 MB pages of memory. Not to be taken back.
void UseHugePagesForPixels();

void* AllocatePixels(std::size_t bytes);
void FreePixels(void* pixels, std::size_t bytes);

// The allocator of TBitmap's pixel vector.
template <typename T>
struct TPixelAllocator {
    using value_type = T;
    TPixelAllocator() = default;
    template <typename U>
    TPixelAllocator(const TPixelAllocator<U>&) noexcept
    {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreePixels(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const TPixelAllocator<U>&) const noexcept
    {
        return true;
    }
};
