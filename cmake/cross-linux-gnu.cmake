# Cross-compiling for another Linux processor with Debian's cross compilers,
# the target named by its GNU triple:
#
#   cmake -S . -B build/cross-s390x --toolchain cmake/cross-linux-gnu.cmake \
#         -DLNCHAIN_CROSS_TRIPLE=s390x-linux-gnu -DLNCHAIN_WITH_QT=OFF ...
#
# The Qt-free part (-DLNCHAIN_WITH_QT=OFF; aarch64-linux-gnu, s390x-linux-gnu,
# powerpc64le-linux-gnu; scripts/cross-test.sh does exactly this) takes the
# target's libraries (MPFR, GMP) from Debian's packages of that architecture
# converted by dpkg-cross into the cross compiler's own tree /usr/TRIPLE, where
# the compiler, the linker and qemu's -L prefix all look already
# (scripts/setup.sh test installs them).
#
# The whole program (64-bit ARM: the arm64 preset, scripts/package.sh arm64)
# needs the target's Qt, which Debian has only as packages of that
# architecture installed through multiarch beside the build machine's, in
# /usr/lib/TRIPLE (scripts/setup.sh arm64 installs them). The target's Qt is
# found there; its moc, rcc and uic are the build machine's (QT_HOST_PATH).
#
# The target's programs run under qemu-user: ctest puts it before every test
# command by itself, and so does the build before the programs it runs (the
# icon renderer, lnchain-cli for its manual page).
set(LNCHAIN_CROSS_TRIPLE "" CACHE STRING "GNU triple of the target, e.g. s390x-linux-gnu")
if(NOT LNCHAIN_CROSS_TRIPLE)
  message(FATAL_ERROR "cmake/cross-linux-gnu.cmake needs -DLNCHAIN_CROSS_TRIPLE=<triple>")
endif()
# CMake's test compilations read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LNCHAIN_CROSS_TRIPLE LNCHAIN_WITH_QT)

string(REGEX MATCH "^[^-]+" processor "${LNCHAIN_CROSS_TRIPLE}")
# qemu names one processor differently from the triple.
string(REPLACE "powerpc64le" "ppc64le" qemu_processor "${processor}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_C_COMPILER ${LNCHAIN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LNCHAIN_CROSS_TRIPLE}-g++)

if(DEFINED LNCHAIN_WITH_QT AND NOT LNCHAIN_WITH_QT)
  # In the cache, where scripts/cross-test.sh finds it for the programs it
  # runs itself.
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
else()
  # No -L: with multiarch the target's loader is where its programs look for
  # it (/lib/ld-linux-aarch64.so.1), and it finds the target's libraries in
  # /usr/lib/TRIPLE by itself. The cross compiler's tree would give it a C
  # library of another version than the multiarch one the rest was built on.
  set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-${qemu_processor}" CACHE STRING "How the target's programs run here")

  # Packages and libraries of the target only: /usr/lib/TRIPLE and the
  # folders all architectures share, never /usr/lib/<build machine's triple>.
  set(CMAKE_LIBRARY_ARCHITECTURE ${LNCHAIN_CROSS_TRIPLE})
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${LNCHAIN_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")

  # moc, rcc and uic of the build machine's Qt (the same version).
  set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt, whose tools the build runs")
endif()
