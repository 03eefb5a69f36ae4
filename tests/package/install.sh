#!/usr/bin/env bash
# The Debian package as a user gets it: made with CPack from the build, its dependencies runtime
# packages only, unpacked into a scratch root with dpkg -x; from there quillomark-cli lists the
# books and the desktop program starts (offscreen) and finds its installed data.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack"; }
deb="$(ls "$tmp"/out/quillomark_*_amd64.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "no package in $(ls "$tmp/out")"

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6printsupport6 libqt6multimedia6 libsodium23 qt6-qpa-plugins \
              fonts-dejavu-core; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ "$depends" != *"-dev"* ]] || fail "Depends names a -dev package: $depends"

root="$tmp/root"
dpkg -x "$deb" "$root"
id=org.quillomark.Quillomark
for f in usr/bin/quillomark usr/bin/quillomark-cli usr/share/Tremsol/SetG/English.lng \
         usr/share/Tremsol/save/_Master.ini usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/icons/hicolor/48x48/apps/$id.png usr/share/man/man1/quillomark.1.gz \
         usr/share/man/man1/quillomark-cli.1.gz usr/share/doc/quillomark/copyright; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
ls "$root"/usr/share/Tremsol/Bib/*.IDX >/dev/null 2>&1 || fail "the package holds no book"
ls "$root"/usr/share/Tremsol/IBL/*.IBL >/dev/null 2>&1 || fail "the package holds no media library"

export XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset QUILLOMARK_PROGRAM_FILES

books="$("$root/usr/bin/quillomark-cli" book list)" || fail "book list"
[[ "$books" == *"$root/usr/share/Tremsol/Bib/"*".IDX"* ]] || fail "book list: $books"
[[ "$books" == *Arithmetic* ]] || fail "book list lacks the arithmetic book: $books"

# The desktop program, started as the menu entry starts it: its start-up seeds the global
# settings from the installed factory copy.
command="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")"
[ "$command" = quillomark ] || fail "the menu entry runs '$command'"
PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen "$command" >"$tmp/program.log" 2>&1 &
pid=$!
master="$XDG_DATA_HOME/Tremsol/SetG/Master.ini"
for _ in $(seq 1 100); do
  [ -s "$master" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$tmp/program.log" >&2; fail "quillomark ended at start"; }
  sleep 0.2
done
[ -s "$master" ] || { cat "$tmp/program.log" >&2; fail "quillomark made no Master.ini"; }
kill -0 "$pid" 2>/dev/null || fail "quillomark did not keep running"
echo "package: ok ($(basename "$deb"), $(du -h "$deb" | cut -f1))"
