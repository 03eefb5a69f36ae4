#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators without a remark, and the
# man pages render without a warning.
set -euo pipefail
src="$1"
id=org.quillomark.Quillomark
desktop-file-validate "$src/data/desktop/$id.desktop"
appstreamcli validate --no-net --strict "$src/data/desktop/$id.metainfo.xml"
for page in quillomark quillomark-cli; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$src/docs/man/$page.1" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || { echo "FAIL: $page.1: $warnings" >&2; exit 1; }
done
echo "desktop files: ok"
