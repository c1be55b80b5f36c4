// Buffered writing to a C stream, or to a string (the page's downloads).
// Tables of millions of rows are written straight into the buffer by the
// number texts and go out in large blocks.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class TOutputBuffer {
public:
    explicit TOutputBuffer(std::FILE* file);
    // Appends to `text`, which must outlive the buffer.
    explicit TOutputBuffer(std::string& text);
    // Writes what is left; an error then goes unreported (call Flush to see it).
    ~TOutputBuffer();
    TOutputBuffer(const TOutputBuffer&) = delete;
    TOutputBuffer& operator=(const TOutputBuffer&) = delete;

    // Room for at least `size` characters (up to a quarter of the buffer) at
    // the returned position; hand the end of what was written to Commit.
    char* Reserve(std::size_t size)
    {
        if (FBuffer.size() - FUsed < size)
            Drain();
        return FBuffer.data() + FUsed;
    }
    void Commit(const char* end) { FUsed = static_cast<std::size_t>(end - FBuffer.data()); }

    void Put(std::string_view text);
    void Put(char c) { *Reserve(1) = c, ++FUsed; }

    // Writes out everything so far; throws TFaultError with the system's
    // reason when the output cannot be written.
    void Flush();

private:
    void Drain();

    std::FILE* FFile = nullptr;
    std::string* FText = nullptr;
    std::vector<char> FBuffer;
    std::size_t FUsed = 0;
    bool FFailed = false;
};
