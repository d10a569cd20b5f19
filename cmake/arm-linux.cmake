# Cross compiling gaprunner for ARM Linux with a GNU toolchain: 32-bit (the
# console, armel) or 64-bit (today's handhelds, arm64).
#
#   cmake -S . -B build-arm -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux.cmake \
#         -DGAPRUNNER_SYSROOT=/path/to/target/root [options below]
#
# GAPRUNNER_TARGET        the target's GNU triplet, also the directory of its
#                         libraries in a Debian root: arm-linux-gnueabi (the
#                         default) or aarch64-linux-gnu
# GAPRUNNER_CROSS_PREFIX  the tools' prefix: GAPRUNNER_TARGET followed by a
#                         dash (Debian's cross compiler, the default) or the
#                         console's own, e.g. /opt/gp2x/bin/arm-gp2x-linux-
# GAPRUNNER_SYSROOT       the target's root directory, holding its C library
#                         and SDL 1.2 with SDL_image, SDL_mixer, SDL_ttf and
#                         libpng, headers included
# GAPRUNNER_ARM_FLAGS     code generation flags for the target CPU; for the
#                         console's ARM920T: -march=armv4t -mtune=arm920t
# GAPRUNNER_EMULATOR      how to run target programs on the build machine
#                         (the asset generator at build time, the tests);
#                         default: qemu-arm (qemu-aarch64) -L <sysroot>, when
#                         it is there
set(CMAKE_SYSTEM_NAME Linux)

set(GAPRUNNER_TARGET "arm-linux-gnueabi" CACHE STRING "GNU triplet of the target")
if(GAPRUNNER_TARGET MATCHES "^aarch64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(gaprunner_qemu qemu-aarch64)
else()
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(gaprunner_qemu qemu-arm)
endif()

set(GAPRUNNER_CROSS_PREFIX "${GAPRUNNER_TARGET}-" CACHE STRING "Prefix of the cross tools")
set(GAPRUNNER_SYSROOT "" CACHE PATH "Root directory of the target system")
set(GAPRUNNER_ARM_FLAGS "" CACHE STRING "Code generation flags for the target CPU")
set(GAPRUNNER_EMULATOR "" CACHE STRING "Command that runs target programs here")

# try_compile projects read this file again and need the same choices.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
     GAPRUNNER_TARGET GAPRUNNER_CROSS_PREFIX GAPRUNNER_SYSROOT GAPRUNNER_ARM_FLAGS GAPRUNNER_EMULATOR)

set(CMAKE_C_COMPILER "${GAPRUNNER_CROSS_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${GAPRUNNER_CROSS_PREFIX}g++")
# _FILE_OFFSET_BITS=64: 64-bit file offsets and inode numbers, without
# which a 32-bit program's readdir and stat fail (EOVERFLOW) on a file
# system that hands out numbers beyond 32 bits.
set(CMAKE_C_FLAGS_INIT "${GAPRUNNER_ARM_FLAGS} -D_FILE_OFFSET_BITS=64")
# -Wno-psabi: GCC notes ABI changes of ARM (and AArch64) parameter passing at every
# template instance; they concern only code built by compilers before 7.1.
set(CMAKE_CXX_FLAGS_INIT "${GAPRUNNER_ARM_FLAGS} -D_FILE_OFFSET_BITS=64 -Wno-psabi")

if(GAPRUNNER_SYSROOT)
  set(CMAKE_SYSROOT "${GAPRUNNER_SYSROOT}")
  set(CMAKE_FIND_ROOT_PATH "${GAPRUNNER_SYSROOT}")
  # pkg-config answers for the target: its .pc files, its paths.
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "${GAPRUNNER_SYSROOT}")
  set(ENV{PKG_CONFIG_LIBDIR}
      "${GAPRUNNER_SYSROOT}/usr/lib/${GAPRUNNER_TARGET}/pkgconfig:${GAPRUNNER_SYSROOT}/usr/lib/pkgconfig:${GAPRUNNER_SYSROOT}/usr/share/pkgconfig:${GAPRUNNER_SYSROOT}/usr/local/lib/pkgconfig")
  # The root's own header directory is the compiler's to place (after its
  # C++ headers, which #include_next the C library's): never a -I of its own.
  set(ENV{PKG_CONFIG_SYSTEM_INCLUDE_PATH} "${GAPRUNNER_SYSROOT}/usr/include")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(GAPRUNNER_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GAPRUNNER_EMULATOR})
else()
  find_program(GAPRUNNER_QEMU_ARM ${gaprunner_qemu})
  if(GAPRUNNER_QEMU_ARM)
    if(GAPRUNNER_SYSROOT)
      set(CMAKE_CROSSCOMPILING_EMULATOR "${GAPRUNNER_QEMU_ARM};-L;${GAPRUNNER_SYSROOT}")
    else()
      set(CMAKE_CROSSCOMPILING_EMULATOR "${GAPRUNNER_QEMU_ARM}")
    endif()
  endif()
endif()
