# Cross compiling gaprunner for 32-bit ARM Linux with a GNU toolchain.
#
#   cmake -S . -B build-arm -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux.cmake \
#         -DGAPRUNNER_SYSROOT=/path/to/target/root [options below]
#
# GAPRUNNER_CROSS_PREFIX  the tools' prefix: arm-linux-gnueabi- (Debian's
#                         cross compiler, the default) or the console's own,
#                         e.g. /opt/gp2x/bin/arm-gp2x-linux-
# GAPRUNNER_SYSROOT       the target's root directory, holding its C library
#                         and SDL 1.2 with SDL_image, SDL_mixer, SDL_ttf and
#                         libpng, headers included
# GAPRUNNER_ARM_FLAGS     code generation flags for the target CPU; for the
#                         console's ARM920T: -march=armv4t -mtune=arm920t
# GAPRUNNER_EMULATOR      how to run target programs on the build machine
#                         (the asset generator at build time, the tests);
#                         default: qemu-arm -L <sysroot>, when qemu-arm is there
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(GAPRUNNER_CROSS_PREFIX "arm-linux-gnueabi-" CACHE STRING "Prefix of the cross tools")
set(GAPRUNNER_SYSROOT "" CACHE PATH "Root directory of the target system")
set(GAPRUNNER_ARM_FLAGS "" CACHE STRING "Code generation flags for the target CPU")
set(GAPRUNNER_EMULATOR "" CACHE STRING "Command that runs target programs here")

# try_compile projects read this file again and need the same choices.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
     GAPRUNNER_CROSS_PREFIX GAPRUNNER_SYSROOT GAPRUNNER_ARM_FLAGS GAPRUNNER_EMULATOR)

set(CMAKE_C_COMPILER "${GAPRUNNER_CROSS_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${GAPRUNNER_CROSS_PREFIX}g++")
# _FILE_OFFSET_BITS=64: 64-bit file offsets and inode numbers, without
# which a 32-bit program's readdir and stat fail (EOVERFLOW) on a file
# system that hands out numbers beyond 32 bits.
set(CMAKE_C_FLAGS_INIT "${GAPRUNNER_ARM_FLAGS} -D_FILE_OFFSET_BITS=64")
# -Wno-psabi: GCC notes ABI changes of ARM parameter passing at every
# template instance; they concern only code built by compilers before 7.1.
set(CMAKE_CXX_FLAGS_INIT "${GAPRUNNER_ARM_FLAGS} -D_FILE_OFFSET_BITS=64 -Wno-psabi")

if(GAPRUNNER_SYSROOT)
  set(CMAKE_SYSROOT "${GAPRUNNER_SYSROOT}")
  set(CMAKE_FIND_ROOT_PATH "${GAPRUNNER_SYSROOT}")
  # pkg-config answers for the target: its .pc files, its paths.
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "${GAPRUNNER_SYSROOT}")
  set(ENV{PKG_CONFIG_LIBDIR}
      "${GAPRUNNER_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${GAPRUNNER_SYSROOT}/usr/lib/pkgconfig:${GAPRUNNER_SYSROOT}/usr/share/pkgconfig:${GAPRUNNER_SYSROOT}/usr/local/lib/pkgconfig")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(GAPRUNNER_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GAPRUNNER_EMULATOR})
else()
  find_program(GAPRUNNER_QEMU_ARM qemu-arm)
  if(GAPRUNNER_QEMU_ARM)
    if(GAPRUNNER_SYSROOT)
      set(CMAKE_CROSSCOMPILING_EMULATOR "${GAPRUNNER_QEMU_ARM};-L;${GAPRUNNER_SYSROOT}")
    else()
      set(CMAKE_CROSSCOMPILING_EMULATOR "${GAPRUNNER_QEMU_ARM}")
    endif()
  endif()
endif()
