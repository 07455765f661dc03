#!/usr/bin/env bash
# The child's pictures over launches of the binary: drawn in one launch, shown the same (pixel
# for pixel, on the drawing screen and in the album) by the next, after a normal quit and after
# a kill -9 two seconds after the last stroke.
# Usage: kept_pictures.sh LEXIBO SCRIPTS_DIR WORKDIR
set -u
lexibo="$1" scripts="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
export LEXIBO_ADS_APP_OPEN_ADS=false
export XDG_PICTURES_DIR="$work/pictures"

run() {  # run NAME SCRIPT DATA
    "$lexibo" --headless --script "$scripts/$2" --data-dir "$3" --screenshots "$work/$1" >"$work/$1.log" 2>&1
}

same() {  # same FIRST SECOND FILE
    if ! cmp -s "$work/$1/$3" "$work/$2/$3"; then
        echo "FAIL: $3 of $2 differs from $1"
        return 1
    fi
}

failed=0
# A normal quit.
run quit-first kept_draw.lexi "$work/data-quit" || { echo "FAIL: first launch"; cat "$work/quit-first.log"; exit 1; }
run quit-next kept_relaunch.lexi "$work/data-quit" || { echo "FAIL: next launch"; cat "$work/quit-next.log"; exit 1; }
same quit-first quit-next kept-game.png || failed=1
same quit-first quit-next kept-album.png || failed=1

# A kill -9: the first launch is still waiting after its last stroke when it is killed.
sed 's/^screenshot kept-album.png$/screenshot kept-album.png\nwait 86400/' "$scripts/kept_draw.lexi" >"$work/kept_draw_then_wait.lexi"
"$lexibo" --headless --script "$work/kept_draw_then_wait.lexi" --data-dir "$work/data-kill" \
    --screenshots "$work/kill-first" >"$work/kill-first.log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
    [ -s "$work/kill-first/kept-album.png" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if [ ! -s "$work/kill-first/kept-album.png" ]; then
    echo "FAIL: the first launch to be killed never drew"
    cat "$work/kill-first.log"
    kill -9 "$pid" 2>/dev/null
    exit 1
fi
sleep 2
kill -9 "$pid"
wait "$pid" 2>/dev/null
run kill-next kept_relaunch.lexi "$work/data-kill" || { echo "FAIL: launch after the kill"; cat "$work/kill-next.log"; exit 1; }
same kill-first kill-next kept-game.png || failed=1
same kill-first kill-next kept-album.png || failed=1

[ "$failed" -eq 0 ] && echo "kept pictures: same after a quit and after a kill -9"
exit "$failed"
