#!/usr/bin/env bash
# Source checks that the compiler cannot make, run in CI and on their own:
#  - no include cycle among client/core's folders (a folder's files include only from folders
#    below it; README.md there gives the order);
#  - each Settings.ini key's name is written as a string literal in exactly one place outside tests
#    (its row in common/settingskeys.h).
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

# Folder edges "from to" of client/core, from include lines that name a sibling folder.
core=client/core
folders=$(find "$core" -mindepth 1 -maxdepth 1 -type d ! -name tests -printf '%f\n' | sort)
edges=$(for from in $folders; do
  grep -ho '^#include "[a-z_]*/' "$core/$from"/*.h "$core/$from"/*.cpp 2>/dev/null |
    sed 's/^#include "//; s/\/$//' | sort -u |
    while read -r to; do
      if [ "$to" != "$from" ] && [ -d "$core/$to" ]; then echo "$from $to"; fi
    done
done)
# tsort names the folders of a cycle on standard error.
if ! loop=$( { echo "$edges"; for f in $folders; do echo "$f $f"; done; } | tsort 2>&1 >/dev/null); then
  echo "check-sources: include cycle among the folders of $core:" >&2
  echo "$loop" | grep -v 'input contains a loop' | sed 's/^tsort: /  /' >&2
  for pair in $(echo "$edges" | tr ' ' ':'); do
    from=${pair%%:*} to=${pair##*:}
    grep -ln "^#include \"$to/" "$core/$from"/*.h "$core/$from"/*.cpp 2>/dev/null |
      sed "s|^|  $from -> $to: |" >&2
  done
  status=1
fi

# Settings keys: the names in the key table, each found once as "Name" in the sources.
keys=$(grep -oE '\{"[A-Za-z]+",[[:space:]]*SettingKind' common/settingskeys.h | sed -E 's/\{"([A-Za-z]+)".*/\1/')
if [ -z "$keys" ]; then
  echo "check-sources: no keys read from common/settingskeys.h" >&2
  status=1
fi
for k in $keys; do
  places=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | grep -v -e '/tests/' -e '^testkit/' -e '/fuzz' |
    xargs grep -l "\"$k\"" | sort -u || true)
  if [ "$(echo "$places" | grep -c .)" -ne 1 ]; then
    echo "check-sources: the settings key \"$k\" is written in more than its row of the key table:" >&2
    echo "$places" | sed 's/^/  /' >&2
    status=1
  fi
done

if [ $status -eq 0 ]; then echo "check-sources: no folder include cycle; each settings key written once"; fi
exit $status
