#!/bin/bash
# gaprunner, as the port manager starts it on a handheld.
#
# The game reads the controller itself, through SDL's game-controller
# mapping of the device (SDL_GAMECONTROLLERCONFIG); gptokeyb only ends it on
# the firmware's exit combination. The game runs fullscreen in its own
# folder, which holds its data and the player's best score, score.sav.

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}

# The port manager's control folder: the first of the firmwares' places
# that holds control.txt.
controlfolder=
for place in /opt/system/Tools/PortMaster /opt/tools/PortMaster \
             "$XDG_DATA_HOME/PortMaster" /roms/ports/PortMaster; do
  if [ -f "$place/control.txt" ]; then
    controlfolder=$place
    break
  fi
done
if [ -z "$controlfolder" ]; then
  echo "gaprunner: the port manager's control.txt is nowhere to be found" >&2
  exit 1
fi

# control.txt sets $directory, $ESUDO, $GPTOKEYB, $DEVICE_ARCH and the
# controller's mapping; get_controls reads the device's controls.
source "$controlfolder/control.txt"
[ -f "$controlfolder/mod_${CFW_NAME}.txt" ] && source "$controlfolder/mod_${CFW_NAME}.txt"
get_controls

GAMEDIR=/$directory/ports/gaprunner
cd "$GAMEDIR" || exit 1
# What follows goes to log.txt in the game's folder and to the console.
> "$GAMEDIR/log.txt" && exec > >(tee "$GAMEDIR/log.txt") 2>&1

export LD_LIBRARY_PATH="$GAMEDIR/libs.${DEVICE_ARCH}${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
export XDG_CONFIG_HOME="$GAMEDIR/conf"
[ -e conf/gaprunner/gaprunner.ini ] || { mkdir -p conf/gaprunner && cp gaprunner.ini conf/gaprunner/; }

# The game's version first, for a player's report from log.txt.
./gaprunner.aarch64 --version
$GPTOKEYB "gaprunner.aarch64" &
pm_platform_helper "$GAMEDIR/gaprunner.aarch64"
./gaprunner.aarch64 --fullscreen
status=$?

pm_finish
exit $status
