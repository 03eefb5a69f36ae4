#!/usr/bin/env bash
# "print" writes a sheet as a PDF worksheet (and its answer key) without a display, in the
# interface languages, and reports bad input.
set -euo pipefail
cli="$1"
here="$(cd "$(dirname "$0")" && pwd)"
sheet="$here/../fixtures/practice/sums.QST"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }
# The PDF's text without spaces and line ends (the file keeps where characters stand, not the
# spaces between them); pages from $2 to $3 when given.
text() { pdftotext -f "${2:-1}" -l "${3:-99}" -enc UTF-8 "$1" - | tr -d ' \n\f'; }

out="$("$cli" print "$sheet" -o "$tmp/w.pdf")" || fail "print"
[ "$out" = "$tmp/w.pdf 1 page" ] || fail "print said: $out"
words="$(text "$tmp/w.pdf")"
for part in "sums" "Book:Arithmetic" "Level:Additions" "Name:" "Date:" "Addtwonumbers" "3+4=" \
            "Capital:" "ThecapitalofFranceis" "Page1of1"; do
  [[ "$words" == *"$part"* ]] || fail "worksheet lacks '$part': $words"
done
[[ "$words" != *Paris* ]] || fail "the worksheet shows an answer"

"$cli" print "$sheet" -o "$tmp/k.pdf" --key --pupil "Zoé" --paper letter | grep -q "k.pdf 2 pages" ||
  fail "key"
[[ "$(text "$tmp/k.pdf" 2 2)" == *Answerkey*"3+4=7"*"10+5=15"*Paris*Write3and4* ]] ||
  fail "key answers: $(text "$tmp/k.pdf" 2 2)"
[[ "$(text "$tmp/k.pdf")" == *"Name:Zoé"* ]] || fail "pupil name"
pdfinfo "$tmp/k.pdf" | grep -q "612 x 792 pts (letter)" || fail "letter paper"

"$cli" print "$sheet" -o "$tmp/d.pdf" --key-only --language Deutsch >/dev/null || fail "German"
[[ "$(text "$tmp/d.pdf")" == *"Lösungen"*"Seite1von1"* ]] || fail "German texts"

# Bad input: a clear message and exit status 1, no file left behind.
expect_error() {
  local message="$1"; shift
  if "$cli" print "$@" >/dev/null 2>"$tmp/err"; then fail "no error for $*"; fi
  grep -qF "$message" "$tmp/err" || fail "message for $*: $(cat "$tmp/err")"
}
expect_error "print: missing -o FILE.pdf" "$sheet"
expect_error "print: unknown paper A5 (A4 or Letter)" "$sheet" -o "$tmp/x.pdf" --paper A5
expect_error "Cannot read $tmp/none.QST" "$tmp/none.QST" -o "$tmp/x.pdf"
printf 'not a sheet\r\n' >"$tmp/bad.QST"
expect_error "$tmp/bad.QST is not a practice sheet" "$tmp/bad.QST" -o "$tmp/x.pdf"
expect_error "Unknown language: Klingon" "$sheet" -o "$tmp/x.pdf" --language Klingon
expect_error "Cannot write $tmp/no/x.pdf" "$sheet" -o "$tmp/no/x.pdf"
[ ! -e "$tmp/x.pdf" ] || fail "a file was left behind"
echo "print: ok"
