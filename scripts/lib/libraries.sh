# The libraries that the game's packages for other machines build from
# Debian's source: sdl12-compat (SDL 1.2 on SDL2), SDL_image, SDL_mixer and
# SDL_ttf. The fetch-and-patch step and the builds take the target's CMake
# options as arguments, so that every cross build (the handhelds' arm64
# one, a Windows one) makes them alike. Needs scripts/lib/debian.sh and
# scripts/lib/patches.sh.
# Sourced, not run.

# The release whose sources are taken: the one this machine's mirror serves
# for building the game itself.
library_suite=bookworm

# The newest sdl12-compat that runs on SDL2 2.0.14, the oldest SDL2 of the
# handhelds: 1.2.70 and later call SDL_lroundf, which it lacks.
library_sdl12_compat_newest=1.2.68

# A library's source, ready to build, in dest: Debian's source package of
# the release above, checked against its signed index and unpacked with
# Debian's patches, then the project's own patches (scripts/lib/patches.sh).
# A source unpacked before is kept while the patches are the same
# (dest/.patches holds their stamp); otherwise it is fetched anew.
library_source() {  # mirror repo package dest
  local mirror=$1 repo=$2 package=$3 dest=$4 stamp
  stamp=$(project_patches_stamp "$repo" "$package")
  if [ -f "$dest/.patches" ] && [ "$(cat "$dest/.patches")" = "$stamp" ]; then
    return 0
  fi
  echo "== $package's source"
  debian_source "$mirror" "$library_suite" "$package" "$dest"
  project_patch_source "$repo" "$package" "$dest" || {
    echo "$package: our patches do not apply to Debian's source" >&2
    return 1
  }
  printf '%s' "$stamp" >"$dest/.patches"
}

# The upstream version of an unpacked Debian source (1.2.60 of 1.2.60-1).
library_version() {  # source
  dpkg-parsechangelog -l "$1/debian/changelog" -S Version | sed 's/^[0-9]*://; s/-[^-]*$//'
}

# sdl12-compat, by its own CMake project, without its tests and headers:
# build/libSDL-1.2.so.0 (the name Debian's SDL 1.2 and the game use). It
# loads the machine's SDL2 when it starts; SDL2's headers are found by the
# options given (the target's root).
library_build_sdl12_compat() {  # source build cmake-option...
  local source=$1 build=$2 version
  shift 2
  version=$(library_version "$source")
  if [ "$(printf '%s\n' "$version" "$library_sdl12_compat_newest" | sort -V | tail -n 1)" != "$library_sdl12_compat_newest" ]; then
    echo "sdl12-compat $version is newer than $library_sdl12_compat_newest, the last that runs on SDL2 2.0.14" >&2
    return 1
  fi
  cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DSDL12TESTS=OFF -DSDL12DEVEL=OFF -DSTATICDEVEL=OFF "$@" >/dev/null
  cmake --build "$build" -j"${LIBRARY_JOBS:-6}"
}

# SDL_image (PNG and BMP), SDL_mixer (WAV) and SDL_ttf, by the project's
# own CMake project (scripts/lib/sdl-addons/), against the SDL 1.2, libpng
# and FreeType that the options find.
library_build_sdl_addons() {  # image-source mixer-source ttf-source build cmake-option...
  local image=$1 mixer=$2 ttf=$3 build=$4 repo
  shift 4
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  cmake -S "$repo/scripts/lib/sdl-addons" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DSDL_IMAGE_SOURCE="$image" -DSDL_MIXER_SOURCE="$mixer" -DSDL_TTF_SOURCE="$ttf" "$@" >/dev/null
  cmake --build "$build" -j"${LIBRARY_JOBS:-6}"
}
