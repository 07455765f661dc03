#!/usr/bin/env bash
# How often a child tapping at random gets past the parental gate: BURSTS times the gate is opened
# from the menu's "More" and takes three taps anywhere on its card, uniformly at random. The rest
# after a wrong answer is switched off, so that every burst meets an asking gate (its resting
# picture still takes the taps after a miss). Prints the passes, and fails when more than
# MAX_PASSES links opened.
# Usage: gate_bursts.sh LEXIBO PROFILE WORKDIR [BURSTS] [MAX_PASSES] [SEED]
set -u
lexibo="$1" profile="$2" work="$3" bursts="${4:-300}" max_passes="${5:-1}" seed="${6:-1}"
rm -rf "$work" && mkdir -p "$work"
script="$work/bursts.lexi"
# The gate's card is 680x900 in the middle of the 720x1280 screen. Taps that would land on its
# close button are drawn again: closing ends a burst's chance anyway, and the taps after it would
# fall on the menu below instead of on the gate.
awk -v bursts="$bursts" -v seed="$seed" 'BEGIN {
    srand(seed)
    print "wait 7"
    print "expect-scene Main"
    print "set app.parental_gate_rest_seconds 0"
    for (b = 0; b < bursts; ++b) {
        print "key escape"
        print "tap More"
        print "expect-active ParentalGateCard"
        for (t = 0; t < 3; ++t) {
            do { x = 20 + rand() * 680; y = 190 + rand() * 900 } while (x > 220 && x < 500 && y < 330)
            printf "press %.0f %.0f\nrelease %.0f %.0f\n", x, y, x, y
        }
    }
}' >"$script"
if ! LEXIBO_STORE_MORE_APPS_LINK="https://store.example/more" "$lexibo" --headless --settings "$profile" \
    --script "$script" --data-dir "$work/data" --seed "$seed" >"$work/run.log" 2>&1; then
    tail -20 "$work/run.log"
    echo "FAIL: the run of $bursts bursts did not finish"
    exit 1
fi
asked=$(grep -c 'ParentalGate: a wrong answer' "$work/run.log")
passes=$(grep -c 'ParentalGate: passed' "$work/run.log")
links=$(grep -c 'device: a link requested' "$work/run.log")
echo "$bursts bursts of three random taps: $asked wrong answers, $passes passes, $links links opened"
if [ "$asked" -lt $((bursts / 2)) ]; then
    echo "FAIL: fewer than half the bursts met the gate's keys; the bursts did not reach the gate"
    exit 1
fi
if [ "$links" -ne "$passes" ] || [ "$passes" -gt "$max_passes" ]; then
    echo "FAIL: more than $max_passes links opened"
    exit 1
fi
echo "ok"
