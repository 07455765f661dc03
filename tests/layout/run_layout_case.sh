#!/usr/bin/env bash
# Runs the binary on the screens script at one window size, then checks every `dump-ui` file it
# wrote. Usage: run_layout_case.sh LEXIBO CHECKER SCRIPT WORKDIR WIDTH HEIGHT
set -u
lexibo="$1" checker="$2" script="$3" work="$4" width="$5" height="$6"
rm -rf "$work" && mkdir -p "$work"
if ! "$lexibo" --headless --size "${width}x${height}" --script "$script" --data-dir "$work/data" \
    --screenshots "$work/shots" >"$work/run.log" 2>&1; then
    tail -20 "$work/run.log"
    echo "FAIL: the screens script did not pass at ${width}x${height}"
    exit 1
fi
dumps=("$work"/shots/*.json)
if [ ! -s "${dumps[0]}" ]; then echo "FAIL: no dump-ui files"; exit 1; fi
"$checker" "$width" "$height" "${dumps[@]}"
