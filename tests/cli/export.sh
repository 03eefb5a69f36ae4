#!/usr/bin/env bash
# The teacher's table on the command line: one user's results and statistics, then every user's,
# written as CSV with one line per result; nothing deleted by age; usage errors.
set -euo pipefail
cli="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"
export LC_ALL=C
unset QUILLOMARK_PROGRAM_FILES
users="$XDG_DATA_HOME/Tremsol/Users"

fail() { echo "FAIL: $*" >&2; exit 1; }
run() {
  "$@" >"$tmp/out" 2>"$tmp/err" || fail "'$*' failed: $(cat "$tmp/out" "$tmp/err")"
}
result() {  # result USER NAME LINE2
  mkdir -p "$users/$1"
  printf 'Ver.A 1.0;Arithmetic;00000000;UP.Y\r\n%s\r\n#[/s/sums.QST\xa6Arithmetic\xa6Additions, hard]\r\n#[1;2;3;4;5;6;7]\r\n#[;;;;;;]\r\n#[]\r\n1 + 0 = {1}\r\n1 + 1 = {2}\r\n1 + 2 = {3}\r\n' \
    "$3" >"$users/$1/$2.QsR"
}

# Finished practices would be deleted after a day in the window; the export keeps them.
"$cli" settings reset "$users/Pupil" Master.ini >/dev/null
sed -i -e 's/^CB_DelFinishAfter=.*/CB_DelFinishAfter=1/' -e 's/^Upd_DelFinishAfter=.*/Upd_DelFinishAfter=1/' \
  "$users/Pupil/Master.ini"
result Pupil finished '#[0/7/7/0;S;95;1]'
result Pupil still '#[3/2/7/-1;s;40;1]'
result Other done '#[0/7/7/2;S;120;1]'
touch -d '2024-03-01 09:30:05' "$users/Pupil/finished.QsR"
touch -d '3 days ago' "$users/Pupil/still.QsR"
printf 'Arithmetic;Additions\xa63;5;0;0\xa660\xa607.03.24 14:05:09\r\n' >"$users/Pupil/Statistic.f01"

run "$cli" export --user pupil -o "$tmp/pupil.csv"
grep -qxF "2 results and 1 statistics rows of 1 user written to $tmp/pupil.csv" "$tmp/out" ||
  fail "summary: $(cat "$tmp/out")"
[ -e "$users/Pupil/finished.QsR" ] || fail "the export deleted a result"
expected="$(printf '\xef\xbb\xbfRecord,User,Sheet,Book,Level,Kind,Status,Points,Scale,Fields,Grade,Duration,Attempt,Date,Revision points\r
Result,pupil,finished,Arithmetic,"Additions, hard",S,Finished,100,100,7,0,00:01:35,1,2024-03-01 09:30:05,\r
Result,pupil,still,Arithmetic,"Additions, hard",s,Still 3 Question(s),,100,7,,00:00:40,1,DATE,\r
Statistics,pupil,,Arithmetic,Additions,,,60,100,5,,,,2024-03-07 14:05:09,100\r
')"
still_date="$(date -r "$users/Pupil/still.QsR" '+%Y-%m-%d %H:%M:%S')"
[ "$(cat "$tmp/pupil.csv")" = "${expected/DATE/$still_date}" ] ||
  fail "table: $(cat -A "$tmp/pupil.csv")"

# Every account, each with its own settings: three results, one line each.
run "$cli" export --all-users -o "$tmp/class.csv"
grep -qxF "3 results and 1 statistics rows of 2 users written to $tmp/class.csv" "$tmp/out" ||
  fail "summary: $(cat "$tmp/out")"
[ "$(grep -c '^Result,' "$tmp/class.csv")" = 3 ] || fail "class: $(cat "$tmp/class.csv")"
grep -qF 'Result,Other,done,Arithmetic,"Additions, hard",S,Finished (2),71,100,7,3,00:02:00,1,' \
  "$tmp/class.csv" || fail "other user: $(cat "$tmp/class.csv")"

if "$cli" export --user nobody -o "$tmp/x.csv" 2>"$tmp/err"; then fail "an unknown user"; fi
grep -qF "No such user: nobody" "$tmp/err" || fail "unknown user: $(cat "$tmp/err")"
if "$cli" export --user pupil >/dev/null 2>&1; then fail "no output file"; fi
if "$cli" export -o "$tmp/x.csv" >/dev/null 2>&1; then fail "no user"; fi
if "$cli" export --user pupil -o "$tmp/no/such/folder/x.csv" 2>"$tmp/err"; then
  fail "a folder that does not exist"
fi
grep -qF "Cannot write file" "$tmp/err" || fail "unwritable: $(cat "$tmp/err")"

echo "export: all checks passed"
