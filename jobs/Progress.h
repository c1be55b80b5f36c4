// The progress line of a long job on stderr: only when stderr is a terminal,
// and only once the job has run for a second, so short jobs and scripts never
// see it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

class TProgress {
public:
    // total: the units of work of the whole job.
    TProgress(std::string label, std::int64_t total);
    // Erases the line if one was shown.
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // Cheap enough to call for every row: the clock is read every 16384 calls.
    void Update(std::int64_t done)
    {
        if (FEnabled && (++FCalls & 16383) == 0)
            Show(done);
    }
    void Finish();

private:
    void Show(std::int64_t done);

    std::string FLabel;
    std::int64_t FTotal;
    bool FEnabled;
    bool FShown = false;
    std::uint64_t FCalls = 0;
    std::chrono::steady_clock::time_point FStart;
    std::chrono::steady_clock::time_point FLastShown;
};
