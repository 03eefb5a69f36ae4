#!/usr/bin/env bash
# Leaving a sheet killed at any moment: whenever the terminal practice is killed (kill -9) while
# it works through and leaves a finished sheet, the statistics never count more sheets than
# there are results saved complete, and the temporary files of the killed writes are gone after
# the next start. LEAVE_KILL_RUNS sets the number of runs (40).
set -euo pipefail
cli="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"
export LC_ALL=C
unset QUILLOMARK_PROGRAM_FILES
pupil="$XDG_DATA_HOME/Tremsol/Users/pupil"
sep=$'\xa6'
runs="${LEAVE_KILL_RUNS:-40}"

fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$tmp/sheets"
cp "$here/../fixtures/practice/sums.QST" "$tmp/sheets/sums.QST"
answers=$'7\n15\nParis\n3\n4\n'

# The fields every sheet counted in the statistics brings (5), against the results saved
# complete ("S" in their status line).
counted() {
  if [ -f "$pupil/Statistic.f01" ]; then
    tr -d '\r' <"$pupil/Statistic.f01" | awk -F"$sep" '{ split($2, c, ";"); t += c[2] } END { print t / 5 }'
  else
    echo 0
  fi
}
complete() {
  local n=0 f
  for f in "$pupil"/*.QsR; do
    [ -e "$f" ] || continue
    sed -n 2p "$f" | grep -q ';S;' && n=$((n + 1))
  done
  echo "$n"
}

# One practice run: the answers are given, and once the sheet is finished the input ends, so
# the sheet is left; with a delay in microseconds the run is killed that long after. Prints
# how long leaving took (microseconds) when it was not killed.
practise() {
  local delay="${1:-}" pid began
  rm -f "$tmp/in" "$tmp/out"
  mkfifo "$tmp/in"
  "$cli" practice "$tmp/sheets/sums.QST" --user pupil <"$tmp/in" >"$tmp/out" 2>&1 &
  pid=$!
  exec 3>"$tmp/in"
  printf '%s' "$answers" >&3
  until grep -q 'Finished' "$tmp/out" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "the practice ended early: $(cat "$tmp/out")"
    sleep 0.002
  done
  began=$(date +%s%N)
  exec 3>&-
  if [ -n "$delay" ]; then
    sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
    kill -9 "$pid" 2>/dev/null && killed=$((killed + 1))
    wait "$pid" 2>/dev/null || true
  else
    wait "$pid" || fail "the practice failed: $(cat "$tmp/out")"
    echo $(( ($(date +%s%N) - began) / 1000 ))
  fi
}

killed=0
span=$(practise)
[ "$(counted)" = 1 ] && [ "$(complete)" = 1 ] || fail "a whole run: $(counted) counted, $(complete) saved"

# The kills fall anywhere within (a little beyond) the time leaving takes.
for ((i = 0; i < runs; i++)); do
  delay=$(( (RANDOM * 32768 + RANDOM) % (span + span / 4 + 1) ))
  practise "$delay"
  c=$(counted)
  s=$(complete)
  [ "$c" -le "$s" ] || fail "run $i (killed after ${delay}us): $c sheets counted, $s results saved"
done
echo "leave_kill: $runs runs ($killed killed within ${span}us of leaving), $(counted) counted, $(complete) saved complete"

# Left-overs of killed writes are removed at the next start (once no writer can still hold them).
sleep 2.1
"$cli" folders >/dev/null
left=$(find "$XDG_DATA_HOME" -name '.*.tmp*' | head -5)
[ -z "$left" ] || fail "temporary files left: $left"
echo "leave_kill: all checks passed"
