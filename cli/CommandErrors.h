// How a command of lnchain-cli fails (a bad command line, or its job's fault:
// jobs/JobErrors.h), and the exit statuses that tell the caller why.
#pragma once

#include "jobs/JobErrors.h"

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
