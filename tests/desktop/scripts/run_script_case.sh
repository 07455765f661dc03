#!/usr/bin/env bash
# Runs the binary on a script and checks its exit code, what it printed, and any files it wrote.
# Usage: run_script_case.sh LEXIBO SCRIPT WORKDIR EXPECTED_EXIT EXPECTED_TEXT [EXPECTED_FILE]
set -u
lexibo="$1" script="$2" work="$3" expected_exit="$4" expected_text="$5" expected_file="${6:-}"
rm -rf "$work" && mkdir -p "$work"
# Printed pictures stay in the run's folder, out of the user's own pictures.
export XDG_PICTURES_DIR="$work/pictures"
output=$("$lexibo" --headless --script "$script" --data-dir "$work/data" --screenshots "$work/shots" 2>&1)
code=$?
echo "$output"
if [ "$code" -ne "$expected_exit" ]; then echo "FAIL: exit $code, expected $expected_exit"; exit 1; fi
if ! grep -qF -- "$expected_text" <<<"$output"; then echo "FAIL: output lacks: $expected_text"; exit 1; fi
if [ -n "$expected_file" ] && [ ! -s "$work/shots/$expected_file" ]; then echo "FAIL: no $expected_file"; exit 1; fi
echo "ok"
