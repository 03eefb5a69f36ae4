#!/usr/bin/env bash
# Pictures in the terminal practice: a sheet of the Fractions book, with small fractions and
# drawn expressions, printed so that every question can be read and answered right from what is
# printed; media entries shown as their text or as "[picture: NAME]".
set -euo pipefail
cli="$1"
share="$(cd "$(dirname "$cli")/../share/Tremsol" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data" LC_ALL=C
unset QUILLOMARK_PROGRAM_FILES

fail() { echo "FAIL: $*" >&2; exit 1; }

# --- Fractions: "#DwF_" and "#DrawF_" questions answered from the printed text ---------------
sheet="$tmp/Fractions.QST"
"$cli" generate "$share/Bib/Fractions.IDX" --title 2.1 --title 2.2 --title 5.1 \
  --title 5.2 -o "$sheet" --seed 5 --user pupil >/dev/null
echo quit | "$cli" practice "$sheet" --user pupil >"$tmp/shown" 2>&1
if grep -q '\[picture' "$tmp/shown"; then fail "pictures not written out: $(cat "$tmp/shown")"; fi
# "a/d + b/d = [N] / d" (or with "-"): the numerator of the answer, worked out from the text.
sed -nE 's|.*\b([0-9]+)/([0-9]+) ([-+]) ([0-9]+)/\2 = \[([0-9]+)\] / \2 *$|\5 \1 \3 \4|p' \
  "$tmp/shown" | while read -r field a sign b; do
  echo "$field: $((a $sign b))"
done >"$tmp/answers"
[ "$(wc -l <"$tmp/answers")" -eq 24 ] ||
  fail "24 questions expected, read $(wc -l <"$tmp/answers"): $(cat "$tmp/shown")"
"$cli" practice "$sheet" --user pupil <"$tmp/answers" >"$tmp/out" 2>&1
grep -q "Status: Finished" "$tmp/out" || fail "not finished: $(cat "$tmp/out")"
grep -q "first-try faults: 0" "$tmp/out" || fail "answers read wrongly: $(cat "$tmp/out")"

# --- Media entries: a text as its text, a picture by its name ---------------------------------
program="$tmp/program/Tremsol"
mkdir -p "$program" "$tmp/media/Animals"
for part in Bib SetG save; do ln -s "$share/$part" "$program/$part"; done
printf 'a cat' >"$tmp/media/caption.txt"
# A 1 x 1 Windows bitmap of 24 bits.
printf 'BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\0' \
  >"$tmp/media/Animals/cat.bmp"
QUILLOMARK_PROGRAM_FILES="$tmp/program" "$cli" media build "$tmp/media" -o "$program/IBL/Pets.IBL" \
  >/dev/null
printf 'Ver.A 1.0;Pets;00000000;UP.Y\r\n#[0/0/1/-1;s;0;0]\r\n#[pets.QST\xa6Pets\xa6Cats]\r\n#[]\r\n#[]\r\n#[  ]\r\n#InsImg_Pets;Animals\\cat.bmp$ This is #InsImg_Pets;caption.txt$: {cat}\r\n' \
  >"$tmp/pets.QST"
echo cat | QUILLOMARK_PROGRAM_FILES="$tmp/program" "$cli" practice "$tmp/pets.QST" \
  --user pupil >"$tmp/out" 2>&1
grep -qF "[picture: cat] This is a cat: [1]" "$tmp/out" || fail "media: $(cat "$tmp/out")"
grep -qF "[picture: cat] This is a cat: [1: cat (right)]" "$tmp/out" ||
  fail "media answer: $(cat "$tmp/out")"
