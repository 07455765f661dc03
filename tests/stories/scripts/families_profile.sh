#!/usr/bin/env bash
# Two launches with the families profile on one data folder; the second checks what the profile
# promises. Usage: families_profile.sh LEXIBO PROFILE SCRIPTS_DIR WORKDIR
set -u
lexibo="$1" profile="$2" scripts="$3" work="$4"
rm -rf "$work" && mkdir -p "$work"
for launch in first second; do
    if ! "$lexibo" --headless --settings "$profile" --script "$scripts/families_${launch}_launch.lexi" \
        --data-dir "$work/data" --screenshots "$work/shots" >"$work/$launch.log" 2>&1; then
        cat "$work/$launch.log"
        echo "FAIL: the $launch launch"
        exit 1
    fi
done
requests="$work/data/ad_requests.jsonl"
if [ ! -s "$requests" ]; then
    echo "FAIL: no ad request was recorded in $requests"
    exit 1
fi
# Every request, one a line, carries the tag.
if grep -qv '"child_directed":true' "$requests"; then
    echo "FAIL: an ad request without the child-directed tag"
    exit 1
fi
if [ -s "$work/data/attribution.jsonl" ]; then
    echo "FAIL: attribution events were sent"
    exit 1
fi
if [ ! -s "$work/data/analytics.jsonl" ] || grep -qiE '"(device|advertising|ad)_?id"' "$work/data/analytics.jsonl"; then
    echo "FAIL: no analytics events, or one with an identifier"
    exit 1
fi
for shot in families-gate.png families-labelled-ad.png; do
    if [ ! -s "$work/shots/$shot" ]; then echo "FAIL: no $shot"; exit 1; fi
done
echo "ok"
