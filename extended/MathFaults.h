// The three floating-point faults of the extended arithmetic, as exceptions:
// an invalid operation, a division by zero and an overflow end the
// computation at the step where they happen.
#pragma once

#include <stdexcept>

// Base of the three floating-point faults; what() is the user-visible message.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

namespace ext {

// Out-of-line, cold: they only run when a fault is raised.
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

}  // namespace ext
