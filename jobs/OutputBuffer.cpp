/*
 * Gathers output text in a 64 KiB buffer and passes it on in blocks, to a C stream or to the end
 * of a string. Put fills the buffer and Drain empties it; a failed stream write is only remembered
 * in FFailed until Flush throws it as a TFaultError.
 */
#include "jobs/OutputBuffer.h"

#include "jobs/JobErrors.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

TOutputBuffer::TOutputBuffer(std::FILE* file) : FFile(file), FBuffer(kBufferSize) {}
TOutputBuffer::TOutputBuffer(std::string& text) : FText(&text), FBuffer(kBufferSize) {}

TOutputBuffer::~TOutputBuffer()
{
    // An exception leaving a destructor would end the program, so a failure here goes unreported;
    // a caller that must know of it calls Flush itself beforehand.
    try
    {
        Flush();
    }
    catch (const TFaultError&)
    {}
}

void TOutputBuffer::Put(std::string_view text)
{
    while (!text.empty())
    {
        char* at = Reserve(1);
        const std::size_t room = FBuffer.size() - FUsed;
        // Text longer than the room left is split: with 10 bytes free, 25 bytes go in as 10 now
        // and 15 in later rounds.
        const std::size_t n = text.size() < room ? text.size() : room;
        std::memcpy(at, text.data(), n);
        FUsed += n;
        text.remove_prefix(n);
    }
}

void TOutputBuffer::Drain()
{
    // After a failed write the rest is dropped: the caller learns of the
    // failure from Flush, once, instead of at every row.
    if (FText)
        FText->append(FBuffer.data(), FUsed);
    else if (!FFailed && FUsed > 0 && std::fwrite(FBuffer.data(), 1, FUsed, FFile) != FUsed)
        FFailed = true;
    FUsed = 0;
}

void TOutputBuffer::Flush()
{
    Drain();
    if (FText)
        return;
    if (!FFailed && std::fflush(FFile) != 0)
        FFailed = true;
    if (FFailed || std::ferror(FFile))
    {
        const int error = errno;
        // Both error marks are cleared before the throw, so that the next Flush, the destructor's
        // included, does not report the same failure again.
        FFailed = false;
        std::clearerr(FFile);
        throw TFaultError(std::string("cannot write the output: ") + std::strerror(error));
    }
}
