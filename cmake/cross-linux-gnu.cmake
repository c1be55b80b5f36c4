# Cross-compiling the Qt-free part for another Linux processor with Debian's
# cross compilers, the target named by its GNU triple:
#
#   cmake -S . -B build/cross-s390x --toolchain cmake/cross-linux-gnu.cmake \
#         -DLNCHAIN_CROSS_TRIPLE=s390x-linux-gnu -DLNCHAIN_WITH_QT=OFF ...
#
# (aarch64-linux-gnu, s390x-linux-gnu, powerpc64le-linux-gnu; scripts/cross-test.sh
# does exactly this). The target's libraries (MPFR, GMP) are Debian's packages
# of that architecture converted by dpkg-cross into the cross compiler's own
# tree /usr/TRIPLE, where the compiler, the linker and qemu's -L prefix all
# look already (scripts/setup.sh test installs them). The programs run under
# qemu-user, which ctest puts before every test command by itself.
set(LNCHAIN_CROSS_TRIPLE "" CACHE STRING "GNU triple of the target, e.g. s390x-linux-gnu")
if(NOT LNCHAIN_CROSS_TRIPLE)
  message(FATAL_ERROR "cmake/cross-linux-gnu.cmake needs -DLNCHAIN_CROSS_TRIPLE=<triple>")
endif()
# CMake's test compilations read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LNCHAIN_CROSS_TRIPLE)

string(REGEX MATCH "^[^-]+" processor "${LNCHAIN_CROSS_TRIPLE}")
# qemu names one processor differently from the triple.
string(REPLACE "powerpc64le" "ppc64le" qemu_processor "${processor}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_C_COMPILER ${LNCHAIN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LNCHAIN_CROSS_TRIPLE}-g++)
# In the cache, where scripts/cross-test.sh finds it for the programs it runs
# itself.
set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-${qemu_processor};-L;/usr/${LNCHAIN_CROSS_TRIPLE}"
    CACHE STRING "How the target's programs run here")

set(CMAKE_FIND_ROOT_PATH /usr/${LNCHAIN_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the target's libraries only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${LNCHAIN_CROSS_TRIPLE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
