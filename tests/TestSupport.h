// Small fixtures shared by the test programs.
#pragma once

#include "numbertext/NumberText.h"

// Pins the decimal separator for the lifetime of the guard, so no test
// depends on the locale of the machine it runs on.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char32_t separator) : FSaved(DecimalSeparator())
    {
        SetDecimalSeparator(separator);
    }
    ~ScopedDecimalSeparator() { SetDecimalSeparator(FSaved); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    char32_t FSaved;
};
