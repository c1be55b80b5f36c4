// How a job fails.
#pragma once

#include <stdexcept>

// The job could not be done: a fault of the computation ("Floating point
// division by zero at x = -1") or an output that could not be written.
class TFaultError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
