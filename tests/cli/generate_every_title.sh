#!/usr/bin/env bash
# Every title of every installed book (a folder of books may be given after the CLI), on many
# sheets (a quarter of them for vocabulary and sentence titles): "expand --book" makes the title's
# sheets with seeds 1, 2, ... and walk_checks.awk checks every question (see there): no empty
# question and no error mark, the title's quantity on each sheet, no question twice on a sheet,
# answers a pupil can type, every worked-out answer recomputed independently, comparisons and
# yes-or-no answers not one-sided, each times table and set of division facts complete. The first
# title of each book is also generated into a sheet file as the Configurator writes it.
set -euo pipefail
cli="$1"
bib="$(cd "${2:-$(dirname "$cli")/../share/Tremsol/Bib}" 2>/dev/null && pwd)" || {
  echo "FAIL: no installed books beside $cli" >&2
  exit 1
}
here="$(cd "$(dirname "$0")" && pwd)"
sheets="${QUILLO_WALK_SHEETS:-200}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/xdg"
unset QUILLOMARK_PROGRAM_FILES

failures=0
report() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
q() { "$cli" "$@" </dev/null; }

shopt -s nullglob
books=("$bib"/*.IDX)
[ "${#books[@]}" -gt 0 ] || { echo "FAIL: no books in $bib" >&2; exit 1; }

# A plain copy of a book, for reading exercise lines by their offsets: scrambling keeps every
# line length and offset.
plain_copy() {  # book name -> path
  if ! q book info "$1" | grep -q '^scrambled: yes'; then
    echo "$1"
    return
  fi
  if [ ! -f "$tmp/$2.plain.IDX" ]; then
    q book dump "$1" | sed -e 's/^scramble: yes$/scramble: no/' -e 's/^header: Ver\.C/header: Ver.A/' \
      >"$tmp/$2.book"
    q book build "$tmp/$2.book" -o "$tmp/$2.plain.IDX" >/dev/null
  fi
  echo "$tmp/$2.plain.IDX"
}

# The word problem lines of a title for the checks: the "" places of the text are filled by the
# words of the quoted template, at the positions its _MOVESTR( lists, of a line the template
# gives without _MOVESTR(.
word_problems() {  # book name code location
  local plain start end line quoted moves skeleton
  plain="$(plain_copy "$1" "$2")"
  start=${4%%-*} end=${4#*-}
  end=${end%%-*}
  while IFS= read -r line; do
    quoted=${line#\"}
    quoted=${quoted%%\"*}
    moves=$(printf '%s' "$quoted" | sed -n 's/.*_MOVESTR(\([0-9;]*\)).*/\1/p')
    # The first draw the template does not refuse.
    skeleton=$(q expand "$(printf '%s' "$quoted" | sed 's/_MOVESTR([0-9;]*)//')" -n 50 --seed 1 |
      grep -m1 -v '^ *$' || true)
    printf 'T\t%s\t%s\t%s\t%s\t%s\n' "$2" "$3" "$moves" "$skeleton" "${line#\"*\"}"
  done < <(head -c "$end" "$plain" | tail -c "$((end - start))" | tr -d '\r' |
    LC_ALL=C awk -F $'\xa6' '{ print $2 }' | iconv -f CP1252 -t UTF-8)
}

titles=0
for book in "${books[@]}"; do
  name="$(basename "$book" .IDX)"
  first=1
  while IFS=$'\t' read -r level _; do
    # A separator level cannot be entered; any other lists the titles below it.
    records="$(q book titles "$book" "$level" --records 2>/dev/null)" || continue
    while IFS= read -r record; do
      [ -n "$record" ] || continue
      IFS=$'\xa6' read -r code _ _ quantity _ location _ spcode _ <<<"$(printf '%s' "$record" | iconv -f UTF-8 -t CP1252)"
      titles=$((titles + 1))
      if [ "$first" = 1 ]; then
        first=0
        sheet="$tmp/$name.QST"
        if ! count="$(q generate "$book" --title "$code" -o "$sheet" --seed 1 2>"$tmp/err")"; then
          report "$name $code: $(cat "$tmp/err")"
        elif [ "$count" != "$quantity" ] ||
          [ "$(q sheet show "$sheet" | tail -n +7 | grep -vc '^#ChB\$')" != "$quantity" ]; then
          report "$name $code: the sheet file does not hold $quantity questions"
        fi
      fi
      [ "$spcode" != LO1 ] || word_problems "$book" "$name" "$code" "$location" >>"$tmp/lines"
      # A word or a sentence per question has nothing to work out: a quarter of the sheets show
      # whether its questions are well formed and never twice on a sheet.
      n="$sheets"
      case "$spcode" in VO1 | STB) n=$(((sheets + 3) / 4)) ;; esac
      q expand --book "$book" --title "$code" -n "$n" --seed 1 2>"$tmp/err" |
        awk -v p="Q"$'\t'"$name"$'\t'"$code"$'\t'"$quantity"$'\t'"$spcode"$'\t' '{ print p $0 }' \
          >>"$tmp/lines" || true
      [ ! -s "$tmp/err" ] || report "$name $code: $(cat "$tmp/err")"
    done <<<"$records"
  done < <(q book levels "$book")
done
[ "$titles" -gt 0 ] || { echo "FAIL: no titles found" >&2; exit 1; }
checked="$(LC_ALL=C awk -f "$here/walk_checks.awk" "$tmp/lines")" || failures=$((failures + 1))
[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "every title generated on $sheets sheets ($(((sheets + 3) / 4)) for words and sentences):" \
  "$titles titles of ${#books[@]} books; $checked"
