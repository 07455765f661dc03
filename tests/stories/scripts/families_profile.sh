#!/usr/bin/env bash
# Two launches with the families profile on one data folder, the second with a fixed seed; then
# what the profile promises, from the files the launches left. Usage:
# families_profile.sh LEXIBO PROFILE SCRIPTS_DIR WORKDIR
set -u
lexibo="$1" profile="$2" scripts="$3" work="$4"
rm -rf "$work" && mkdir -p "$work"
# Printed pictures stay in the run's folder, out of the user's own pictures.
export XDG_PICTURES_DIR="$work/pictures"
fail() {
    echo "FAIL: $*"
    exit 1
}
launch() {
    local name="$1"
    shift
    if ! LEXIBO_STORE_MORE_APPS_LINK="https://store.example/more" "$lexibo" --headless --settings "$profile" \
        --script "$scripts/families_${name}_launch.lexi" --data-dir "$work/data" --screenshots "$work/shots" \
        "$@" >"$work/$name.log" 2>&1; then
        cat "$work/$name.log"
        fail "the $name launch"
    fi
}
launch first
launch second --seed 5

# Without --seed every launch draws its own seed, so the gate asks something new each time.
seed_of() { sed -n 's/.*Random seed \([0-9]*\) .*/\1/p' "$work/$1.log" | head -1; }
[ -n "$(seed_of first)" ] || fail "the first launch logged no seed"
[ "$(seed_of second)" = 5 ] || fail "the second launch did not take --seed 5"
if ! LEXIBO_STORE_MORE_APPS_LINK="https://store.example/more" "$lexibo" --headless --settings "$profile" \
    --frames 2 --data-dir "$work/again" >"$work/third.log" 2>&1; then
    cat "$work/third.log"
    fail "a third launch"
fi
[ "$(seed_of first)" != "$(seed_of third)" ] || fail "two launches without --seed drew the same seed"

requests="$work/data/ad_requests.jsonl"
[ -s "$requests" ] || fail "no ad requests were recorded in $requests"
# Every request, one a line, carries the tag.
if grep -qv '"child_directed":true' "$requests"; then fail "an ad request without the child-directed tag"; fi

analytics="$work/data/analytics.jsonl"
[ -s "$analytics" ] || fail "no analytics events in $analytics"
if grep -qiE '"(device|advertising|ad)_?id"' "$analytics"; then fail "an analytics event with an identifier"; fi
# Attribution is off: its file may be missing or empty, never holding an event; the analytics file
# beside it shows the launches wrote to this data folder.
if [ -s "$work/data/attribution.jsonl" ]; then fail "attribution events were sent"; fi

listed=$("$lexibo" notifications --data-dir "$work/data" 2>&1) || fail "cannot list the notifications: $listed"
if echo "$listed" | grep -q 'miss you\|waiting for you\|Lexibo'; then
    fail "engagement notifications were scheduled: $listed"
fi

for shot in families-menu-first-visit.png families-trash-without-ad.png families-gate.png \
    families-gate-resting.png families-offline-menu.png families-labelled-ad.png; do
    [ -s "$work/shots/$shot" ] || fail "no $shot"
done
echo "ok"
