#!/usr/bin/env bash
# Runs the monkey soak on a fresh data folder. Usage: run_monkey.sh LEXIBO WORKDIR SECONDS SEED
set -u
lexibo="$1" work="$2" seconds="$3" seed="$4"
rm -rf "$work" && mkdir -p "$work"
# Printed pictures stay in the run's folder, out of the user's own pictures.
export XDG_PICTURES_DIR="$work/pictures"
"$lexibo" --monkey "$seconds" --seed "$seed" --data-dir "$work/data" --screenshots "$work/shots" >"$work/output.txt" 2>&1
code=$?
grep -v '^\[log\]' "$work/output.txt" | tail -20
exit $code
