/*
 * Draws a percentage over itself on one stderr line. Show stays silent for the first second and,
 * while a line is up, waits 200 ms between redraws. FShown remembers that a line is there, so
 * Finish erases it once and otherwise writes nothing.
 */
#include "jobs/Progress.h"

#include <cstdio>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kQuietTime = 1s;
constexpr auto kRefresh = 200ms;

}  // namespace

TProgress::TProgress(std::string label, std::int64_t total)
    : FLabel(std::move(label)), FTotal(total), FEnabled(isatty(STDERR_FILENO) == 1),
      FStart(std::chrono::steady_clock::now()), FLastShown(FStart)
{}

TProgress::~TProgress()
{
    Finish();
}

void TProgress::Show(std::int64_t done)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - FStart < kQuietTime || (FShown && now - FLastShown < kRefresh))
        return;
    FLastShown = now;
    FShown = true;
    // A total of 0 counts as complete; 50 of 200 gives 25.
    const int percent = FTotal > 0 ? static_cast<int>(done * 100 / FTotal) : 100;
    std::fprintf(stderr, "\r%s: %3d %%", FLabel.c_str(), percent);
    std::fflush(stderr);
}

void TProgress::Finish()
{
    if (!FShown)
        return;
    // Carriage return, erase to the end of the line.
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    FShown = false;
}
