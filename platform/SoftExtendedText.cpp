// Decimal texts of the software type: MPFR rounds exactly, to nearest with
// ties to even, as the C library does for the x87's long double, so both
// paths write and read the same numbers.
#include "platform/SoftExtended.h"

#ifdef LNCHAIN_SOFT_EXTENDED

#include "platform/ExtendedMpfr.h"

#include <cstring>

namespace ext {

int DecimalDigits(TSoftExtended magnitude, int count, char* digits)
{
    mpfr_t v;
    mpfr_init2(v, 64);
    SetMpfr(v, magnitude);
    char text[48];  // count + 2 at least
    mpfr_exp_t exponent = 0;
    mpfr_get_str(text, &exponent, 10, static_cast<size_t>(count), v, MPFR_RNDN);
    mpfr_clear(v);
    std::memcpy(digits, text, static_cast<size_t>(count));
    return static_cast<int>(exponent) - 1;  // MPFR's digits are 0.d1d2…·10^exponent
}

bool ReadNumber(const char* text, TSoftExtended& value)
{
    mpfr_t v;
    mpfr_init2(v, 64);
    bool ok;
    {
        // Rounded to 64 bits within the format's range, then to the
        // subnormal's fewer bits without a second rounding error.
        TMpfrFormatRange range;
        mpfr_clear_flags();
        char* end = nullptr;
        int ternary = mpfr_strtofr(v, text, &end, 0, MPFR_RNDN);
        ternary = mpfr_subnormalize(v, ternary, MPFR_RNDN);
        ok = end != text && *end == '\0' && !mpfr_overflow_p();
        if (ok)
            value = GetMpfr<TSoftExtended>(v);
    }
    mpfr_clear(v);
    return ok;
}

}  // namespace ext

#endif
