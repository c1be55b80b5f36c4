#include "canvas/PixelMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Only where the kernel takes advice on huge pages (not in the page's
// WebAssembly, say) are bitmaps ever mapped on their own.
#if defined(__linux__) && defined(MADV_HUGEPAGE)
#define LNCHAIN_MAP_PIXELS 1
#endif

namespace {

std::atomic<bool> gHugePages = false;

#ifdef LNCHAIN_MAP_PIXELS
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kLargeBitmap = std::size_t(256) << 10;

// The bitmaps mapped on their own, so that each is given back as it was
// taken whenever the program asked for huge pages.
std::mutex gMappedLock;
std::vector<void*> gMapped;

// A mapping's length for a bitmap of that many bytes: whole huge pages, so
// that the kernel may back all of it with them.
std::size_t MappedLength(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// Forgets a mapped bitmap; false when the pixels came from the heap.
bool ForgetMapped(void* pixels)
{
    const std::lock_guard lock(gMappedLock);
    const auto found = std::find(gMapped.begin(), gMapped.end(), pixels);
    if (found == gMapped.end())
        return false;
    gMapped.erase(found);
    return true;
}
#endif

}  // namespace

void UseHugePagesForPixels()
{
    gHugePages = true;
}

void* AllocatePixels(std::size_t bytes)
{
#ifdef LNCHAIN_MAP_PIXELS
    if (gHugePages && bytes >= kLargeBitmap)
    {
        // Aligned to a huge page: map one more and cut the ends off.
        const std::size_t length = MappedLength(bytes);
        void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            throw std::bad_alloc();
        const std::uintptr_t start = std::uintptr_t(raw);
        const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
        if (aligned > start)
            munmap(raw, aligned - start);
        if (const std::size_t tail = start + length + kHugePage - (aligned + length); tail > 0)
            munmap(reinterpret_cast<void*>(aligned + length), tail);
        // Only advice: where the kernel gives no huge pages the pixels are on
        // small ones, as from the heap.
        madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
        const std::lock_guard lock(gMappedLock);
        gMapped.push_back(reinterpret_cast<void*>(aligned));
        return reinterpret_cast<void*>(aligned);
    }
#endif
    return ::operator new(bytes);
}

void FreePixels(void* pixels, [[maybe_unused]] std::size_t bytes)
{
#ifdef LNCHAIN_MAP_PIXELS
    if (bytes >= kLargeBitmap && gHugePages && ForgetMapped(pixels))
    {
        munmap(pixels, MappedLength(bytes));
        return;
    }
#endif
    ::operator delete(pixels);
}
