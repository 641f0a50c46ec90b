#!/bin/bash
# sheet.sh OUT.png SIZE files... : rasterise with the game's loader at SIZE px (longest side) and tile
out=$1; size=$2; shift 2
tmp=$(mktemp -d)
i=0
for f in "$@"; do
  n=$(basename "$f" .svg)
  w=$(grep -o 'width="[0-9.]*"' "$f" | head -1 | tr -dc '0-9.'); h=$(grep -o 'height="[0-9.]*"' "$f" | head -1 | tr -dc '0-9.')
  if (( $(echo "$w >= $h" | bc) )); then W=$size; H=$(echo "$size*$h/$w" | bc); else H=$size; W=$(echo "$size*$w/$h" | bc); fi
  p=$(printf "%s/%03d_%s.png" $tmp $i "$n"); i=$((i+1))
  ${SVGR:-/tmp/qarn-art/svgr} "$f" "$p" $W $H 2>>$tmp/log || echo "FAIL $f"
done
montage $tmp/*.png -background '#8FA7B8' -geometry +6+6 -tile ${TILE:-8}x -label '%t' -pointsize 11 -set label '%t' "$out" 2>/dev/null || montage $tmp/*.png -background '#8FA7B8' -geometry +6+6 -tile ${TILE:-8}x "$out"
sort -t' ' -k3 -n -r $tmp/log | awk '{print $NF" "$(NF-1), $1}' | head -3
rm -rf $tmp
