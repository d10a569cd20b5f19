# Cross compiling gaprunner for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64-posix), against the libraries that
# scripts/build-windows builds into prefixes of their own.
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DGAPRUNNER_WINDOWS_LIBS=/path/to/build-windows/libs -DGAPRUNNER_DATA=OFF
#
# The compiler's runtime (libgcc, libstdc++, winpthread) is linked into the
# programs: the package carries only SDL's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(GAPRUNNER_WINDOWS_LIBS "" CACHE PATH "The prefixes of the Windows libraries (scripts/build-windows)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GAPRUNNER_WINDOWS_LIBS)

# pkg-config sees the libraries' prefixes and nothing of this machine.
set(gaprunner_pc "")
foreach(lib zlib libpng1.6 freetype libsdl2 sdl12-compat sdl-mixer1.2 sdl-image1.2 sdl-ttf2.0)
  list(APPEND gaprunner_pc "${GAPRUNNER_WINDOWS_LIBS}/${lib}/lib/pkgconfig")
endforeach()
string(REPLACE ";" ":" gaprunner_pc "${gaprunner_pc}")
set(ENV{PKG_CONFIG_LIBDIR} "${gaprunner_pc}")
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${GAPRUNNER_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# -static: the compiler's own libraries (libgcc, libstdc++, winpthread)
# from their archives. Windows' import libraries are archives under MinGW
# and stay what they are; SDL's are named by their full paths.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
