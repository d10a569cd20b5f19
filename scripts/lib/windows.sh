# The Windows build's libraries, cross-built with MinGW-w64 from the
# Debian sources of this machine's mirror, each once into a prefix of its
# own. Shared by scripts/build-windows, ./check and tests/windows. Sourced,
# not run, after scripts/lib/debian.sh.
#
# zlib, libpng and FreeType are static (linked into the DLLs and the game
# that use them); SDL2, sdl12-compat, SDL_mixer (WAV alone, as on the
# handheld), SDL_image (PNG and BMP) and SDL_ttf are DLLs.

source "$(dirname "${BASH_SOURCE[0]}")/patches.sh"

windows_host=x86_64-w64-mingw32
# The POSIX thread model's compiler: std::thread and friends, as on Linux.
windows_cc=$windows_host-gcc-posix
windows_cxx=$windows_host-g++-posix
windows_libraries="zlib libpng1.6 freetype libsdl2 sdl12-compat sdl-mixer1.2 sdl-image1.2 sdl-ttf2.0"

# A library's source: Debian's, with Debian's patches, then ours for it
# (scripts/lib/patches.sh). Fetched once; fetched again when our patches
# change.
windows_source() {  # repo mirror sources-dir package
  local repo=$1 mirror=$2 dir=$3/$4 package=$4 stamp
  stamp=$(project_patches_stamp "$repo" "$package" | sha256sum | cut -c1-16)
  [ -f "$dir/.complete-$stamp" ] && return 0
  debian_source "$mirror" bookworm "$package" "$dir"
  project_patch_source "$repo" "$package" "$dir"
  touch "$dir/.complete-$stamp"
}

# The prefix of each library: where it is installed, what the others and
# the game find through pkg-config.
windows_prefix() {  # libs-dir package
  echo "$1/$2"
}

# PKG_CONFIG_LIBDIR over every prefix: nothing of this machine's own.
windows_pkg_config_libdir() {  # libs-dir
  local p out=
  for p in $windows_libraries; do out=$out${out:+:}$1/$p/lib/pkgconfig; done
  echo "$out"
}

# Builds one library into its prefix unless it is there; a failed build
# leaves no prefix behind. The log of each build is kept in the build dir.
windows_build() {  # sources-dir libs-dir jobs package
  local sources=$1 libs=$2 jobs=$3 package=$4
  local src=$sources/$package prefix=$libs/$package
  local stamp
  stamp=$(ls -a "$src" | grep '^\.complete-' | head -n 1)
  [ -f "$prefix/$stamp" ] && return 0
  echo "== $package for Windows"
  rm -rf "$prefix" "$libs/$package.build"
  mkdir -p "$libs/$package.build" "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/bin"
  local inc="" lib="" p
  for p in $windows_libraries; do
    [ "$p" = "$package" ] && break
    inc="$inc -I$libs/$p/include"
    lib="$lib -L$libs/$p/lib"
  done
  if ! (cd "$libs/$package.build" &&
        PKG_CONFIG_LIBDIR=$(windows_pkg_config_libdir "$libs") PKG_CONFIG_PATH= \
        "windows_build_${package//[.-]/_}" "$src" "$prefix" "$jobs" "$inc" "$lib") \
        >"$libs/$package.log" 2>&1; then
    tail -n 30 "$libs/$package.log" >&2
    echo "building $package for Windows failed (log: $libs/$package.log)" >&2
    rm -rf "$prefix"
    return 1
  fi
  cp "$src/debian/copyright" "$prefix/copyright"
  touch "$prefix/$stamp"
}

windows_configure() {  # src prefix inc lib configure-args...
  local src=$1 prefix=$2 inc=$3 lib=$4
  shift 4
  CC=$windows_cc CXX=$windows_cxx CPPFLAGS="$inc" LDFLAGS="$lib" \
    CFLAGS="-O2" "$src/configure" --host=$windows_host --prefix="$prefix" "$@"
}

# zlib: Debian's source has no win32/ folder, and its CMake build wants a
# resource file from there; its sixteen files, compiled here.
windows_build_zlib() {  # src prefix jobs inc lib
  local f
  for f in adler32 crc32 deflate infback inffast inflate inftrees trees zutil \
           compress uncompr gzclose gzlib gzread gzwrite; do
    "$windows_cc" -O2 -c "$1/$f.c" -o "$f.o"
  done
  "$windows_host-ar" rcs "$2/lib/libz.a" ./*.o
  cp "$1/zlib.h" "$1/zconf.h" "$2/include/"
  printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: 1.2.13\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
    "$2" >"$2/lib/pkgconfig/zlib.pc"
}

windows_build_libpng1_6() {
  windows_configure "$1" "$2" "$4" "$5" --disable-shared --enable-static
  make -j"$3" install
  # Static: whoever links libpng links zlib after it.
  sed -i "s|^Libs: .*|& -L${2%/*}/zlib/lib -lz|" "$2"/lib/pkgconfig/libpng*.pc
  rm -rf "$2/share"
}

windows_build_freetype() {
  windows_configure "$1" "$2" "$4" "$5" --disable-shared --enable-static \
    --with-zlib=no --with-bzip2=no --with-png=no --with-harfbuzz=no --with-brotli=no
  make -j"$3" install
  rm -rf "$2/share"
}

windows_build_libsdl2() {
  windows_configure "$1" "$2" "$4" "$5" --disable-static --enable-shared
  make -j"$3" install
  rm -rf "$2/share"
}

# sdl12-compat installs only sdl12_compat.pc: sdl.pc is written here. The
# game has its own main, so SDL 1.2's SDLmain (and its stdout.txt and
# stderr.txt beside the program) is not used.
windows_build_sdl12_compat() {
  local sdl2=${2%/*}/libsdl2
  cmake -S "$1" -B . -DCMAKE_BUILD_TYPE=Release -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_C_COMPILER="$windows_cc" -DCMAKE_RC_COMPILER="$windows_host-windres" \
    -DCMAKE_INSTALL_PREFIX="$2" -DSDL12TESTS=OFF -DSDL2_INCLUDE_DIR="$sdl2/include/SDL2"
  cmake --build . -j"$3"
  cmake --install .
  printf 'prefix=%s\nName: sdl\nDescription: SDL 1.2 on SDL2 (sdl12-compat)\nVersion: 1.2.60\nLibs: -L${prefix}/lib -lSDL\nCflags: -I${prefix}/include/SDL\n' \
    "$2" >"$2/lib/pkgconfig/sdl.pc"
}

# The three SDL 1.2 libraries: the files each needs, compiled into a DLL
# with its import library and a .pc file.
windows_sdl12_dll() {  # prefix name header version libs -- sources and flags...
  local prefix=$1 name=$2 header=$3 version=$4 libs=$5
  shift 6
  local compat=${prefix%/*}/sdl12-compat
  "$windows_cc" -O2 -shared -I"$compat/include/SDL" -o "$prefix/bin/$name.dll" "$@" \
    -L"$compat/lib" $libs -lSDL -Wl,--out-implib,"$prefix/lib/lib$name.dll.a"
  mkdir -p "$prefix/include/SDL"
  cp "$header" "$prefix/include/SDL/"
  printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: %s\nRequires: sdl\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include/SDL\n' \
    "$prefix" "$name" "$name" "$version" "$name" >"$prefix/lib/pkgconfig/$name.pc"
}

windows_build_sdl_mixer1_2() {
  local s=$1
  windows_sdl12_dll "$2" SDL_mixer "$s/SDL_mixer.h" 1.2.12 "" -- -DWAV_MUSIC -I"$s" \
    "$s/mixer.c" "$s/music.c" "$s/wavestream.c" "$s/load_aiff.c" "$s/load_voc.c" \
    "$s/effects_internal.c" "$s/effect_position.c" "$s/effect_stereoreverse.c"
}

windows_build_sdl_image1_2() {
  local s=$1 png=${2%/*}/libpng1.6 zlib=${2%/*}/zlib
  windows_sdl12_dll "$2" SDL_image "$s/SDL_image.h" 1.2.12 \
    "-L$png/lib -lpng16 -L$zlib/lib -lz" -- -DLOAD_PNG -DLOAD_BMP -I"$s" \
    -I"$png/include" -I"$zlib/include" $(ls "$s"/IMG*.c | grep -v IMG_xxx.c)
}

windows_build_sdl_ttf2_0() {
  local s=$1 ft=${2%/*}/freetype
  windows_sdl12_dll "$2" SDL_ttf "$s/SDL_ttf.h" 2.0.11 "-L$ft/lib -lfreetype" -- \
    -I"$s" -I"$ft/include/freetype2" "$s/SDL_ttf.c"
}

# Every library, each once. Sources in sources-dir, prefixes in libs-dir.
windows_libraries_build() {  # repo sources-dir libs-dir jobs
  local repo=$1 sources=$2 libs=$3 jobs=$4 mirror p
  mirror=$(debian_mirror_or_fail build-windows) || return 1
  mkdir -p "$sources" "$libs"
  for p in $windows_libraries; do
    windows_source "$repo" "$mirror" "$sources" "$p" || return 1
  done
  for p in $windows_libraries; do
    windows_build "$sources" "$libs" "$jobs" "$p" || return 1
  done
}

# The DLLs the game and the replay program need, one path a line.
windows_dlls() {  # libs-dir
  local p
  for p in libsdl2 sdl12-compat sdl-mixer1.2 sdl-image1.2 sdl-ttf2.0; do
    ls "$1/$p"/bin/*.dll
  done
}

# The game and the replay program, cross-built against the prefixes. With
# no icon, the game has only its version resource (./check's build).
windows_game_build() {  # repo libs-dir build-dir jobs [icon.ico]
  cmake -S "$1" -B "$3" -DCMAKE_TOOLCHAIN_FILE="$1/cmake/mingw-w64.cmake" \
    -DGAPRUNNER_WINDOWS_LIBS="$2" -DGAPRUNNER_WINDOWS_ICON="${5:-}" \
    -DCMAKE_BUILD_TYPE=Release -DGAPRUNNER_DATA=OFF -DGAPRUNNER_TESTS=OFF \
    -DGAPRUNNER_BENCH=OFF >/dev/null
  cmake --build "$3" -j"$4" --target gaprunner gaprunner-replay
}

# Fails, naming them, when a program or DLL of the package needs a DLL
# that is neither in the package nor a part of Windows itself.
windows_gate() {  # dir
  local file need failed=0
  for file in "$1"/*.exe "$1"/*.dll; do
    for need in $("$windows_host-objdump" -p "$file" | awk '/DLL Name:/ { print $3 }'); do
      [ -f "$1/$need" ] && continue
      case ${need,,} in
      kernel32.dll | user32.dll | gdi32.dll | winmm.dll | imm32.dll | ole32.dll | oleaut32.dll | \
        shell32.dll | version.dll | advapi32.dll | setupapi.dll | msvcrt.dll | api-ms-win-*) ;;
      *) echo "   ${file##*/} needs $need, which is not in the package" >&2; failed=1 ;;
      esac
    done
  done
  [ "$failed" -eq 0 ] || { echo "the package needs DLLs it does not carry" >&2; return 1; }
  echo "   DLL check: every DLL the programs need is in the package or in Windows"
}
