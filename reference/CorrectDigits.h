// Correct significant digits of an approximation a of r = ln(1 + x):
// floor(-log10(|a - r| / |r|)), from 0 up to 19, the most that a 64-bit
// significand holds (a correctly rounded value always scores 19: its relative
// error is at most 2^-64 < 10^-19). "exact" when a equals r, which happens
// only at x = 0 (elsewhere r is irrational); any other a scores 0 there.
#pragma once

#include <string>

struct TCorrectDigits {
    bool Exact = false;
    int Count = 0;

    std::string Text() const { return Exact ? "exact" : std::to_string(Count); }
    bool operator==(const TCorrectDigits&) const = default;
};

inline constexpr int kMaxCorrectDigits = 19;  // floor(64·log10 2)
