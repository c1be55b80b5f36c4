# Which type Extended is, for the `extended` library and everything that
# links it.
#
# Where long double is not the x87 80-bit format (ARM and Apple processors,
# the usual Windows compiler), the software 80-bit type is the only choice;
# on x86 LNCHAIN_SOFT_EXTENDED asks for it. The software type's decimal texts
# use MPFR, so only then does `extended` link it; the x87 path links no MPFR
# (the window then has none; lnchain-cli brings its own).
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
  pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET mpfr)
  target_compile_definitions(extended PUBLIC LNCHAIN_SOFT_EXTENDED)
  target_link_libraries(extended PUBLIC PkgConfig::MPFR)
  message(STATUS "Extended: the software 80-bit type (MPFR for its decimal texts)")
else()
  message(STATUS "Extended: the x87 long double")
endif()
