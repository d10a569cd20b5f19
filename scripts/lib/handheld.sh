# The handheld package's rules and helpers, shared by scripts/build-handheld
# and tests/handheld/check-handheld. Sourced, not run.

# The newest symbol versions the package may need: ArkOS and EmuELEC, the
# oldest firmwares, have glibc 2.30; GCC 10's libstdc++ is 3.4.28.
handheld_glibc=2.30
handheld_glibcxx=3.4.28
handheld_triplet=aarch64-linux-gnu

# Fails, naming them, when an ELF file under dir needs a GLIBC or GLIBCXX
# version newer than the ones above. HANDHELD_OBJDUMP is an objdump that
# reads arm64 files.
handheld_gate() {  # dir
  local file versions newest failed=0 checked=0
  while IFS= read -r -d '' file; do
    [ "$(od -An -c -N4 "$file" | tr -d ' ')" = '177ELF' ] || continue
    checked=$((checked + 1))
    versions=$("$HANDHELD_OBJDUMP" -T "$file" | grep -oE '\bGLIBC(XX)?_[0-9.]+' | sort -u || true)
    newest=$(grep '^GLIBC_' <<<"$versions" | sed 's/^GLIBC_//' | sort -V | tail -n 1 || true)
    if [ -n "$newest" ] && [ "$(printf '%s\n' "$newest" "$handheld_glibc" | sort -V | tail -n 1)" != "$handheld_glibc" ]; then
      echo "   ${file#"$1"/} needs GLIBC_$newest, newer than $handheld_glibc" >&2
      failed=1
    fi
    newest=$(grep '^GLIBCXX_' <<<"$versions" | sed 's/^GLIBCXX_//' | sort -V | tail -n 1 || true)
    if [ -n "$newest" ] && [ "$(printf '%s\n' "$newest" "$handheld_glibcxx" | sort -V | tail -n 1)" != "$handheld_glibcxx" ]; then
      echo "   ${file#"$1"/} needs GLIBCXX_$newest, newer than $handheld_glibcxx" >&2
      failed=1
    fi
  done < <(find "$1" -type f -print0)
  if [ "$failed" -ne 0 ] || [ "$checked" -eq 0 ]; then
    echo "the package needs a newer glibc than the oldest firmwares have ($checked programs and libraries checked)" >&2
    return 1
  fi
  echo "   glibc check: $checked programs and libraries need at most GLIBC_$handheld_glibc and GLIBCXX_$handheld_glibcxx"
}

# The file of a library of the root, by its soname.
handheld_find_library() {  # root soname
  local dir
  local found
  for dir in lib/$handheld_triplet usr/lib/$handheld_triplet lib usr/lib; do
    if [ -e "$1/$dir/$2" ]; then
      readlink -f "$1/$dir/$2"
      return 0
    fi
  done
  # A library private to its package, found by its users' run path
  # (PulseAudio's, for one).
  found=$(find "$1/usr/lib/$handheld_triplet" -mindepth 2 -maxdepth 2 -name "$2" | head -n 1)
  if [ -n "$found" ]; then
    readlink -f "$found"
    return 0
  fi
  echo "no library $2 in $1" >&2
  return 1
}

# The sonames of the given libraries and of every library they need, in
# the root, one a line; the ones listed in stop (a line each) are neither
# listed nor followed.
handheld_closure() {  # root stop soname...
  local root=$1 stop=$2 name file
  shift 2
  local -A seen=()
  for name in $stop; do seen[$name]=1; done
  local queue=("$@")
  while [ ${#queue[@]} -gt 0 ]; do
    name=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$name]:-}" ] && continue
    seen[$name]=1
    echo "$name"
    file=$(handheld_find_library "$root" "$name")
    queue+=($("$HANDHELD_OBJDUMP" -p "$file" | awk '$1 == "NEEDED" { print $2 }'))
  done
}

# Debian's copyright file of the package that holds a library of the root,
# copied into dir as PACKAGE-copyright.txt.
handheld_copyright() {  # root soname dir
  local index=$1/.contents deb package
  if [ ! -f "$index" ]; then
    for deb in "$1"/var/cache/apt/archives/*.deb; do
      package=${deb##*/}
      dpkg-deb -c "$deb" | awk -v p="${package%%_*}" '{ print p, $6 }'
    done >"$index.new"
    mv "$index.new" "$index"
  fi
  package=$(awk -v n="/$2" 'substr($2, length($2) - length(n) + 1) == n { print $1; exit }' "$index")
  [ -n "$package" ] || { echo "no package holds $2" >&2; return 1; }
  cp "$1/usr/share/doc/$package/copyright" "$3/$package-copyright.txt"
}

# A replay script: the first 300 flips of an arcade game, the last shown
# in shot (a BMP file): the HUD's text, pictures, blocks, the ship.
handheld_arcade_script() {  # shot
  grep -E '^at ([0-9]|[0-9][0-9]|[0-2][0-9][0-9]) ' tests/scripts/arcade-seven-themes.txt
  echo "shot 300 $1"
  echo "end 301"
}

# A 640x480 screenshot of an arcade game, taken by the x86-64 replay
# program of the given build, each game pixel drawn as 2 x 2.
handheld_screenshot() {  # build out.png
  local dir
  dir=$(mktemp -d)
  cp "$1"/data/* "$dir/"
  handheld_arcade_script screenshot.bmp >"$dir/screenshot.txt"
  (cd "$dir" && "$1/gaprunner-replay" screenshot.txt >/dev/null)
  python3 packaging/handheld/picture.py png "$dir/screenshot.bmp" 2 "$2"
  rm -rf "$dir"
}
