#!/bin/sh
# The installed game: `cmake --install` into a temporary DESTDIR under a
# prefix of its own, the layout it leaves, the launcher's per-user
# directory under a temporary home, and a scripted game played there that
# keeps its best score in that directory and writes nothing into the
# installed tree. Before it installs, it plays a game in the build's data
# directory, which must not bring that game's best score or screenshot
# into the installed data.
#
#   install_test.sh BUILD_DIR CMAKE BEST_SCORE_SCRIPT [EMULATOR...]
set -u

build=$1
cmake=$2
script=$3
shift 3
# The rest: how to run the build's programs (an emulator in a cross build).
run_target() { "$@"; }
if [ $# -gt 0 ]; then
    emulator="$*"
    run_target() { $emulator "$@"; }
fi

tmp=$(mktemp -d /tmp/gaprunner-install-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
check() {
    what=$1
    shift
    "$@" || fail "$what"
}

# --- A game played in the build's data directory ----------------------------
# As a player who starts the game from there would: a new best score and a
# screenshot land beside the data, and none of it is installed. The build's
# own best score, if it had one, is put back afterwards.
list=$build/data-files.txt
check "the data's list is there" test -s "$list"
saved=
if [ -e "$build/data/score.sav" ]; then
    saved=$tmp/score.sav.saved
    cp -p "$build/data/score.sav" "$saved"
fi
left_in_data="score.sav install-test-shot.bmp"
put_data_back() {
    for f in $left_in_data; do rm -f "$build/data/$f"; done
    [ -z "$saved" ] || cp -p "$saved" "$build/data/score.sav"
}
trap 'put_data_back; rm -rf "$tmp"' EXIT
rm -f "$build/data/score.sav"
{ cat "$script"; echo "shot 835 install-test-shot.bmp"; } >"$tmp/play-and-shoot.txt"
(cd "$build/data" && run_target "$build/gaprunner-replay" --trace "$tmp/in-data.jsonl" \
    "$tmp/play-and-shoot.txt") >"$tmp/in-data.log" 2>&1
check "a game played in build/data saved its best score there" test -s "$build/data/score.sav"
check "and its screenshot" test -s "$build/data/install-test-shot.bmp"

prefix=/opt/gaprunner-test
stage=$tmp/stage
root=$stage$prefix
if ! DESTDIR=$stage "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log" >&2
    echo "FAILED: cmake --install" >&2
    exit 1
fi

# --- The layout ------------------------------------------------------------
[ -d "$root" ] || { echo "FAILED: nothing under DESTDIR/prefix $root" >&2; exit 1; }
check "nothing is installed outside DESTDIR/prefix" \
    test "$(cd "$stage" && find . -mindepth 1 -maxdepth 1)" = "./opt"

elf() { [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }
for program in gaprunner gaprunner-replay; do
    check "games/$program is an executable program" test -x "$root/games/$program"
    check "games/$program is a compiled program" elf "$root/games/$program"
done
check "bin/gaprunner is an executable" test -x "$root/bin/gaprunner"
check "bin/gaprunner is the launcher script" \
    test "$(head -n 1 "$root/bin/gaprunner")" = "#!/bin/sh"

data=$root/share/games/gaprunner
for file in evanescent.ttf competition.png menu_background.png ship1.bmp level1.wav death.wav; do
    check "share/games/gaprunner/$file" test -s "$data/$file"
done
check "no score.sav among the data" test ! -e "$data/score.sav"
check "no screenshot among the data" test ! -e "$data/install-test-shot.bmp"
check "the installed data is the data's list, file for file" \
    test "$(sort "$list")" = "$(ls -A "$data" | sort)"
for name in $(cat "$list"); do
    check "$name installed as built" cmp -s "$build/data/$name" "$data/$name"
done
put_data_back

entry=$root/share/applications/gaprunner.desktop
check "desktop entry" test -f "$entry"
for line in '[Desktop Entry]' Type=Application Name=gaprunner Exec=gaprunner Icon=gaprunner \
    Terminal=false; do
    check "desktop entry line $line" grep -qxF "$line" "$entry"
done
check "desktop entry in the Game category" grep -qE '^Categories=(.*;)?Game;' "$entry"

metainfo=$root/share/metainfo/gaprunner.metainfo.xml
check "AppStream metainfo" test -f "$metainfo"
check "the metainfo launches the desktop entry" \
    grep -qF '<launchable type="desktop-id">gaprunner.desktop</launchable>' "$metainfo"
# What software centres read must validate: no errors (a warning for an ID
# that is not a reversed domain name is allowed). appstream comes with the
# tests' packages.
validation=$(appstreamcli validate --no-net "$metainfo" 2>&1 || true)
check "appstreamcli validate: no errors $(printf '%s\n' "$validation" | grep '^E:' | head -c 300)" \
    sh -c 'printf "%s\n" "$1" | grep -q Validation && ! printf "%s\n" "$1" | grep -q "^E:"' sh "$validation"

# Each icon: a PNG whose header gives the size of its directory.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
icons=0
for icon in "$root"/share/icons/hicolor/*/apps/gaprunner.png; do
    [ -f "$icon" ] || continue
    icons=$((icons + 1))
    size=$(basename "$(dirname "$(dirname "$icon")")")
    check "$size icon is a PNG" test "$(head -c 8 "$icon" | od -An -c | tr -d ' ')" = '211PNG\r\n032\n'
    check "$size icon is $size" test "$(png_size "$icon")" = "$size"
done
check "icons at 32, 64, 128 and 256 pixels" test "$icons" -eq 4
check "48x48 or larger icon" test -f "$root/share/icons/hicolor/256x256/apps/gaprunner.png"

man=$root/share/man/man6
check "man page" grep -q '^\.TH GAPRUNNER 6' "$man/gaprunner.6"
check "replay program's man page" grep -q '^\.TH GAPRUNNER-REPLAY 6' "$man/gaprunner-replay.6"

# Everything installed is one of the above.
unexpected=$(cd "$root" && find . \( -type f -o -type l \) | grep -vE \
    '^\./(bin/gaprunner|games/gaprunner|games/gaprunner-replay|share/games/gaprunner/[^/]+|share/applications/gaprunner\.desktop|share/metainfo/gaprunner\.metainfo\.xml|share/icons/hicolor/[0-9]+x[0-9]+/apps/gaprunner\.png|share/man/man6/gaprunner(-replay)?\.6)$')
check "no other files installed: $unexpected" test -z "$unexpected"

tree_sums() { (cd "$root" && find . -type f | sort | xargs sha256sum) }
installed=$(tree_sums)

# --- The player's directory -------------------------------------------------
home=$tmp/home
mkdir -p "$home"
launcher() { env -u XDG_DATA_HOME HOME="$home" "$root/bin/gaprunner" "$@"; }
dir=$(launcher --prepare)
check "the launcher prepares its directory (status)" test $? -eq 0
check "the player's directory is ~/.local/share/gaprunner, not $dir" \
    test "$dir" = "$home/.local/share/gaprunner"
real_data=$(cd "$data" && pwd -P)
for file in "$data"/*; do
    name=$(basename "$file")
    check "$name is linked" test -L "$dir/$name"
    check "$name links to the installed file" test "$(readlink "$dir/$name")" = "$real_data/$name"
done

# A game in that directory, as the launcher would start it: the data read
# through the links, the new best score written beside them.
played() {
    (cd "$dir" && run_target "$root/games/gaprunner-replay" --trace trace.jsonl "$script") \
        >"$tmp/replay.log" 2>&1
}
played
check "the scripted game ran to its end (status $?)" grep -qE '"end": *"script"' "$dir/trace.jsonl"
check "its results screen shows a new best score" grep -qE '"file": *"high_score.png"' "$dir/trace.jsonl"
check "score.sav is the player's own file" test -f "$dir/score.sav" -a ! -L "$dir/score.sav"
best=$(cat "$dir/score.sav" 2>/dev/null)
check "score.sav holds the score shown ($best)" \
    grep -qE "\"high_score.png\", *\"texts\": *\[ *\"$best\"" "$dir/trace.jsonl"
check "nothing in the installed tree changed" test "$(tree_sums)" = "$installed"

# Prepared again (the next start): the score stays; links to data that is
# gone go; a file of the player's own under a data file's name stays.
ln -s "$real_data/no-longer-there.png" "$dir/no-longer-there.png"
rm "$dir/pause.png"
echo mine >"$dir/pause.png"
launcher --prepare >/dev/null
check "score.sav kept" test "$(cat "$dir/score.sav")" = "$best"
check "a link to removed data is removed" test ! -e "$dir/no-longer-there.png" -a ! -L "$dir/no-longer-there.png"
check "the player's own file is kept" test "$(cat "$dir/pause.png")" = mine

# The same game once more: the best score is read back and not beaten.
rm "$dir/pause.png"
launcher --prepare >/dev/null
played
check "the second game reads the kept best score" \
    grep -qE "\"score.png\", *\"texts\": *\[ *\"$best\", *\"$best\" *\]" "$dir/trace.jsonl"
check "score.sav unchanged" test "$(cat "$dir/score.sav")" = "$best"

# Links of the player's own stay, dangling or not: a score.sav on a disk
# that is not mounted, a picture not made yet, a picture of their own under
# a data file's name. Only links into the installed data are the launcher's.
mv "$dir/score.sav" "$tmp/kept.sav"
ln -s "$tmp/not-mounted/score.sav" "$dir/score.sav"
ln -s "$tmp/not-made-yet.png" "$dir/not-made-yet.png"
rm "$dir/pause.png"
ln -s "$tmp/my-pause.png" "$dir/pause.png"
ln -s "$real_data/gone-in-this-version.png" "$dir/gone-in-this-version.png"
launcher --prepare >/dev/null
check "a dangling score.sav link of the player's is kept" \
    test "$(readlink "$dir/score.sav")" = "$tmp/not-mounted/score.sav"
check "a dangling link of the player's is kept" \
    test "$(readlink "$dir/not-made-yet.png")" = "$tmp/not-made-yet.png"
check "a link of the player's under a data file's name is kept" \
    test "$(readlink "$dir/pause.png")" = "$tmp/my-pause.png"
check "a dangling link into the data is still removed" \
    test ! -L "$dir/gone-in-this-version.png"
rm "$dir/score.sav" "$dir/not-made-yet.png" "$dir/pause.png"
mv "$tmp/kept.sav" "$dir/score.sav"

# XDG_DATA_HOME chooses the place; a relative one is ignored.
xdg=$tmp/xdg
check "XDG_DATA_HOME honoured" \
    test "$(XDG_DATA_HOME=$xdg HOME="$home" "$root/bin/gaprunner" --prepare)" = "$xdg/gaprunner"
check "a relative XDG_DATA_HOME is ignored" \
    test "$(XDG_DATA_HOME=relative HOME="$home" "$root/bin/gaprunner" --prepare)" = "$home/.local/share/gaprunner"
check "a launcher called through a link finds its game" \
    sh -c 'ln -s "$1" "$2/gaprunner-link" && HOME="$3" "$2/gaprunner-link" --prepare >/dev/null' \
    sh "$root/bin/gaprunner" "$tmp" "$home"
check "unknown arguments are refused" sh -c '! HOME="$2" "$1" --fullscreen 2>/dev/null' sh "$root/bin/gaprunner" "$home"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; the last replay said:" >&2
    cat "$tmp/replay.log" >&2
    exit 1
fi
echo "installed layout, player directory and best score: all checks passed"
