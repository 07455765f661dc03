#!/usr/bin/env bash
# Runs the monkey soak on a fresh data folder. Usage: run_monkey.sh LEXIBO WORKDIR SECONDS SEED
set -u
lexibo="$1" work="$2" seconds="$3" seed="$4"
rm -rf "$work" && mkdir -p "$work"
"$lexibo" --monkey "$seconds" --seed "$seed" --data-dir "$work/data" --screenshots "$work/shots" >"$work/output.txt" 2>&1
code=$?
grep -v '^\[log\]' "$work/output.txt" | tail -20
exit $code
