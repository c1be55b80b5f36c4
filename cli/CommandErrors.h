// How a command of lnchain-cli fails, and the exit statuses that tell the
// caller why.
#pragma once

#include <stdexcept>

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFault = 1;  // the computation faulted, or the output could not be written
inline constexpr int kExitUsage = 2;  // the command line is wrong

// A bad command line. The message names the option and the text given:
// --from: "1.5.3" is not a number
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The job could not be done: a fault of the computation ("Floating point
// division by zero at x = -1") or an output that could not be written.
class TFaultError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
