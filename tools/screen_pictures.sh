#!/usr/bin/env bash
# Pictures of the game's screens in the desktop build, drawn offscreen at a window size: the
# title, a race under a held finger, the garage, the settings, the card of a fall, of a win
# (the autopilot from level 1) and of races lost at the finish, 2nd and 3rd or worse (the
# autopilot from the first levels where it comes so at that size: its drag is in pixels, so
# its races differ from size to size). A look at every screen at one size;
# tools/screen_pictures_web.mjs does the same in the browser.
#   tools/screen_pictures.sh OUTDIR [WxH ...]        (default 540x960; uses build/debug/downrush)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: tools/screen_pictures.sh OUTDIR [WxH ...]}"
shift
game="${DOWNRUSH_GAME:-$root/build/debug/downrush}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A data folder at a level (the game makes the rest).
saves() {
  local dir
  dir="$(mktemp -d "$work/saves.XXXX")"
  echo '["default"]' > "$dir/bucketsList"
  printf '{"Car01":"1","SelectedCar":"\\"Car01\\"","CurrentLevelNumber":"%d","Coins":"10","Multiplier":"0"}' "$1" > "$dir/default"
  echo "$dir"
}

for size in "${@:-540x960}"; do
  w="${size%x*}" h="${size#*x}"
  # The 1080 x 1920 design fits the window whole: reference pixels to window pixels.
  read -r cx cy gx gy < <(python3 -c "s = min($w / 1080, $h / 1920); print(round($w / 2), round($h * 0.7), round(114 * s), round(494 * s))")
  shoot() {
    local name="$1"
    shift
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --quiet --size "$size" \
      --screenshot "$out/$name-$size.png" "$@" > /dev/null || echo "screen_pictures: $name at $size failed" >&2
    echo "$out/$name-$size.png"
  }
  shoot title --data-dir "$(saves 1)" --frames 60
  shoot garage --data-dir "$(saves 1)" --frames 60 --event ShowShop
  printf '40 down 0 %d %d\n41 up 0 %d %d\n' "$gx" "$gy" "$gx" "$gy" > "$work/settings.input"
  shoot settings --data-dir "$(saves 1)" --frames 80 --input "$work/settings.input"
  # A finger held below the car, weaving a little.
  python3 -c "
print(40, 'down 0', $cx, $cy)
for f in range(41, 200, 2): print(f, 'move 0', round($cx + (f % 40 - 20) * $w / 400), $cy)" > "$work/race.input"
  shoot race --data-dir "$(saves 1)" --frames 200 --input "$work/race.input"
  # Dragged hard to the right: off the road.
  printf '40 down 0 %d %d\n60 move 0 %d %d\n' "$cx" "$cy" "$(python3 -c "print(round($cx + $w * 0.45))")" "$cy" > "$work/fall.input"
  shoot lose-fall --data-dir "$(saves 1)" --frames 500 --input "$work/fall.input"
  shoot win --data-dir "$(saves 1)" --autopilot --levels 1 --fixed-step
  # The first levels from 20 the autopilot loses at the finish at this size, headless.
  second="" behind=""
  for level in $(seq 20 80); do
    line="$("$game" --headless --size "$size" --autopilot --levels 1 --data-dir "$(saves "$level")" 2>/dev/null |
            grep -E '^downrush: race 1:' || true)"
    case "$line" in
      *"place 2,"*"lost at finish"*) second="${second:-$level}" ;;
      *"lost at finish"*) behind="${behind:-$level}" ;;
    esac
    [ -n "$second" ] && [ -n "$behind" ] && break
  done
  [ -n "$second" ] && shoot lose-second --data-dir "$(saves "$second")" --autopilot --levels 1 --fixed-step
  [ -n "$behind" ] && shoot lose-finish --data-dir "$(saves "$behind")" --autopilot --levels 1 --fixed-step
  echo "screen_pictures: $size: lost 2nd at level ${second:-none}, further back at level ${behind:-none}"
done
