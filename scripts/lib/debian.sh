# Debian roots and sources from this machine's own Debian mirror, for the
# scripts that build or check the game for another machine (arm-check,
# build-handheld). Sourced, not run.

# The mirror: the first source in apt's configuration that serves bookworm
# (one-line entries in sources.list and *.list, deb822 stanzas in *.sources,
# disabled ones left out). The same mirror serves Debian's other releases.
debian_mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" {
           i = 2
           if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
           if ($(i + 1) == "bookworm") print $i
         }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'function stanza_end() {
           if (types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/ && enabled != "no" && uri != "")
             print uri
           types = suites = enabled = uri = ""
         }
         /^[ \t]*#/ { next }
         /^[ \t]*$/ { stanza_end(); next }
         tolower($1) == "types:" { $1 = ""; types = $0 " " }
         tolower($1) == "suites:" { $1 = ""; suites = $0 " " }
         tolower($1) == "enabled:" { enabled = tolower($2) }
         tolower($1) == "uris:" { uri = $2 }
         END { stanza_end() }' "$f"
  done | head -n 1
}

# The mirror, or a message saying how to configure one and a failure.
debian_mirror_or_fail() {  # program
  local uri
  uri=$(debian_mirror)
  if [ -z "$uri" ]; then
    echo "$1: apt has no source for Debian bookworm configured on this machine" >&2
    echo "(in /etc/apt/sources.list or /etc/apt/sources.list.d/); add one and run again" >&2
    return 1
  fi
  echo "$uri"
}

# Unpacks the given .deb files into root, as dpkg would without running
# their scripts, and makes the links to absolute paths relative: such a
# link would point into this machine's own root, not into the other one.
debian_unpack() {  # root deb...
  local root=$1 deb link target
  shift
  for deb in "$@"; do
    dpkg-deb -x "$deb" "$root"
  done
  (cd "$root" && find . -path ./proc -prune -o -type l -lname '/*' -print0) |
    while IFS= read -r -d '' link; do
      target=$(readlink "$root/$link")
      ln -sfn "$(realpath -m --relative-to="$(dirname "$root/$link")" "$root$target")" "$root/$link"
    done
}

# One index file of a Debian release, checked from the archive's signature
# down: the release file's signature against Debian's archive keys, the
# index against the release file's checksum. Written uncompressed to out.
debian_index() {  # mirror suite path-in-release out
  local mirror=$1 suite=$2 path=$3 out=$4 sum
  curl -fsS "$mirror/dists/$suite/InRelease" -o "$out.InRelease"
  gpgv --keyring /usr/share/keyrings/debian-archive-keyring.gpg \
    --output "$out.Release" "$out.InRelease" 2>"$out.gpgv" || {
    cat "$out.gpgv" >&2
    echo "the release file of Debian $suite has no good signature" >&2
    return 1
  }
  sum=$(awk -v p="$path.xz" '/^SHA256:/ { s = 1; next } /^[^ ]/ { s = 0 }
                             s && $3 == p { print $1 }' "$out.Release")
  [ -n "$sum" ] || { echo "Debian $suite has no $path.xz" >&2; return 1; }
  curl -fsS "$mirror/dists/$suite/$path.xz" -o "$out.xz"
  echo "$sum  $out.xz" | sha256sum -c --quiet - || return 1
  xz -dc "$out.xz" >"$out"
  rm -f "$out.xz" "$out.InRelease" "$out.Release" "$out.gpgv"
}

# The stanza of one package (of one version, when given) in an index.
debian_stanza() {  # index package [version]
  awk -v RS= -v p="$2" -v v="${3:-}" '{
    name = version = ""
    n = split($0, line, "\n")
    for (i = 1; i <= n; i++) {
      if (line[i] ~ /^Package: /) name = substr(line[i], 10)
      if (line[i] ~ /^Version: /) version = substr(line[i], 10)
    }
    if (name == p && (v == "" || version == v)) { print; exit }
  }' "$1"
}

# A package's source, as Debian publishes it for a release, each file
# checked against the signed index. Unpacked, with Debian's patches
# applied, into dest; the files are kept in dest.orig/.
debian_source() {  # mirror suite package dest
  local mirror=$1 suite=$2 package=$3 dest=$4
  local files=$dest.orig stanza dir sum name
  rm -rf "$dest" "$files"
  mkdir -p "$files"
  debian_index "$mirror" "$suite" main/source/Sources "$files/Sources"
  stanza=$(debian_stanza "$files/Sources" "$package")
  dir=$(awk '/^Directory:/ { print $2; exit }' <<<"$stanza")
  [ -n "$dir" ] || { echo "Debian $suite has no source package $package" >&2; return 1; }
  awk '/^Checksums-Sha256:/ { s = 1; next } /^[^ ]/ { s = 0 } s { print $1, $3 }' <<<"$stanza" |
    while read -r sum name; do
      curl -fsS "$mirror/$dir/$name" -o "$files/$name"
      echo "$sum  $files/$name" | sha256sum -c --quiet - || exit 1
    done || return 1
  # The checksums are the check: the .dsc's own signature is a Debian
  # developer's, whose keys are not on this machine.
  dpkg-source --no-check -x "$files"/*.dsc "$dest" >/dev/null
  rm -f "$files/Sources"
}
