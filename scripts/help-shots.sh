#!/bin/sh
# Makes the pictures of the help (help/img) with the program itself, on the
# shipped example and sample data, under a virtual display:
#   scripts/help-shots.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
orvia="$build/bin/orvia"
img="$root/help/img"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/examples/office-and-outdoor.orv" "$work/example.orv"
export XDG_CONFIG_HOME="$work/config"
export ORVIA_DATA_DIR="$root/data"
shot() {  # picture, then the program's arguments
    name=$1
    shift
    xvfb-run -a -s "-screen 0 1280x1024x24" "$orvia" "$work/example.orv" "$@" --screenshot "$img/$name"
}
# The command ids are those of the menu (app/core/command_ids.h).
shot hlavni-okno.png --calculate
shot vlastnosti-projektu.png --command 32892
shot vlastnosti-mistnosti.png --select 0 --command 32822
shot soustava-svitidel.png --select 0/0/0 --command 32822
shot nastaveni-vypoctu.png --command 32836
shot vlastnosti-zobrazeni.png --select 0 --command 32835
