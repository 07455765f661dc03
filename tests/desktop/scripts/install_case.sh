#!/usr/bin/env bash
# Installs the build under a fresh prefix, checks the app, its tools and the content pack are
# there, and that the installed binary runs a script on the installed pack: it passes, and fails
# once that pack is broken, wherever it is started from.
# Usage: install_case.sh BUILD_DIR SCRIPT WORKDIR
set -u
build="$1" script="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; echo "FAIL: install"; exit 1; }
for file in bin/lexibo bin/make_clip bin/make_speech bin/make_colouring share/lexibo/content/pack.json share/lexibo/content/tour.lexi; do
  [ -s "$prefix/$file" ] || { echo "FAIL: $file not installed"; exit 1; }
done
cd /
output=$("$prefix/bin/lexibo" --headless --script "$script" --data-dir "$work/data" 2>&1)
code=$?
echo "$output"
[ "$code" -eq 0 ] || { echo "FAIL: the installed app exits $code"; exit 1; }
echo '{' >"$prefix/share/lexibo/content/pack.json"
output=$("$prefix/bin/lexibo" --headless --script "$script" --data-dir "$work/data-broken" 2>&1)
code=$?
echo "$output"
[ "$code" -ne 0 ] || { echo "FAIL: the installed app ran on a broken installed pack"; exit 1; }
echo "ok"
