// The buffered output into a string: what the page saves must be every byte
// the writers put, in order, however the buffer was drained on the way.
#include "jobs/OutputBuffer.h"
#include "jobs/ConvergeJob.h"
#include "jobs/ConvergeWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Pieces that cross the 64 KiB buffer's end many times over: a reservation
// that does not fit drains what is there first.
TEST(OutputBufferToString, KeepsEveryByteAcrossDrains)
{
    std::string text, expected;
    {
        TOutputBuffer out(text);
        for (int i = 0; i < 20000; ++i)
        {
            const std::string piece = std::to_string(i) + (i % 7 == 0 ? ",\n" : ",");
            out.Put(piece);
            expected += piece;
            char* at = out.Reserve(9);
            for (char c : std::string("|reserve|"))
                *at++ = c;
            out.Commit(at);
            expected += "|reserve|";
        }
        out.Put('.');
        expected += '.';
        out.Flush();
        EXPECT_EQ(text, expected);
        out.Put("after the flush");
    }
    // The rest goes out when the buffer is done with.
    EXPECT_EQ(text, expected + "after the flush");
}

// A writer gives the same bytes into a string as into a file.
TEST(OutputBufferToString, SameBytesAsAFile)
{
    TConvergeRequest request;
    request.At = 1;
    request.MaxLinks = 12;
    const TConvergence convergence = Converge(request);

    std::string text;
    {
        TOutputBuffer out(text);
        WriteConvergence(convergence, TConvergeFormat::Csv, out);
    }
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        TOutputBuffer out(file);
        WriteConvergence(convergence, TConvergeFormat::Csv, out);
        out.Flush();
    }
    std::rewind(file);
    std::string written;
    for (int c; (c = std::fgetc(file)) != EOF;)
        written += static_cast<char>(c);
    std::fclose(file);
    EXPECT_EQ(text, written);
    EXPECT_EQ(text.rfind("N,", 0), 0u) << text.substr(0, 40);  // the header row first
}

}  // namespace
