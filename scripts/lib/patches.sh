# Our own patches to the libraries we build from Debian's sources, for every
# script that builds one (bench/sdl12-compat-rle, and the handheld and
# Windows builds). They live in packaging/patches/SOURCE/*.patch, SOURCE
# being the Debian source package's name, in DEP-3 form, and go on in the
# order of their names with `patch -p1`, after Debian's own patches (which
# debian_source in scripts/lib/debian.sh has applied). Sourced, not run.

# The patches for a source package, one path a line, in the order they go
# on; nothing when it has none.
project_patches() {  # repo source-package
  local dir=$1/packaging/patches/$2
  [ -d "$dir" ] || return 0
  find "$dir" -maxdepth 1 -type f -name '*.patch' -print | LC_ALL=C sort
}

# Applies them to an unpacked source tree, failing with the name of the
# first that does not apply cleanly (no fuzz, no offset left unsaid: patch
# prints those). Prints the name of each as it goes on.
project_patch_source() {  # repo source-package dest
  local patch
  while IFS= read -r patch; do
    echo "   applying ${patch#"$1"/}"
    patch -p1 --forward --batch --fuzz=0 -d "$3" -i "$patch" >"$3.patch.log" 2>&1 || {
      cat "$3.patch.log" >&2
      echo "${patch#"$1"/} does not apply to $3" >&2
      return 1
    }
  done < <(project_patches "$1" "$2")
  rm -f "$3.patch.log"
}

# A stamp of the patches of a source package: what a build made from the
# patched source was made with, to know when to make it again.
project_patches_stamp() {  # repo source-package
  local patch
  project_patches "$1" "$2" | while IFS= read -r patch; do
    sha256sum "$patch" | sed "s#  $1/#  #"
  done
}
