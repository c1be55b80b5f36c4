# Which type Extended is, for the `extended` library and everything that
# links it.
#
# Where long double is not the x87 80-bit format (ARM and Apple processors,
# the usual Windows compiler), the software 80-bit type is the only choice;
# on x86 LNCHAIN_SOFT_EXTENDED asks for it. Both types are compiled either
# way, and neither needs a library: the software type's logarithm and decimal
# texts are its own integer arithmetic (MPFR is only the tests' oracle).
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <cfloat>
#if !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__)))
#error long double is not the x87 80-bit format
#endif
int main() { return 0; }
]] LNCHAIN_LONG_DOUBLE_IS_X87)

if(NOT LNCHAIN_LONG_DOUBLE_IS_X87 AND NOT LNCHAIN_SOFT_EXTENDED)
  message(STATUS "long double is not the x87 80-bit format: Extended is the software type")
  set(LNCHAIN_SOFT_EXTENDED ON CACHE BOOL "Make Extended the software 80-bit type" FORCE)
endif()

if(LNCHAIN_SOFT_EXTENDED)
  target_compile_definitions(extended PUBLIC LNCHAIN_SOFT_EXTENDED)
  message(STATUS "Extended: the software 80-bit type")
else()
  message(STATUS "Extended: the x87 long double")
endif()
