/*
 * Throws the arithmetic faults as exceptions and reads literals through ReadNumber, whose refusal
 * of a text becomes an overflow.
 */
#include "extended/Extended.h"

namespace ext {

void RaiseInvalidOp() { throw EInvalidOp(); }
void RaiseZeroDivide() { throw EZeroDivide(); }
void RaiseOverflow() { throw EOverflow(); }

namespace literals {

Extended operator""_ext(const char* text)
{
    Extended value = 0;
    if (!ReadNumber(text, value))
        RaiseOverflow();
    return value;
}

}  // namespace literals

}  // namespace ext
