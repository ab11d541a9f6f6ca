#!/usr/bin/env bash
# Checks that every C++ file the repository tracks is formatted as .clang-format says: a dry run that
# lists each file that would change and fails when there is one. Runs on its own and in CI.
#   scripts/check-format.sh          check (exit 1 on a difference)
#   scripts/check-format.sh --fix    format those files in place
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "check-format: $CLANG_FORMAT is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | grep -v -e '/fuzz-corpus/' -e '/fuzz/corpus/')
# One run per batch of files, as many at once as there are cores; each difference is reported as
# "file:line:col: error: ...".
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 100 -P "$(nproc)" "$CLANG_FORMAT" --dry-run --Werror --ferror-limit=1 2>&1 >/dev/null |
  grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning)' | cut -d: -f1 | sort -u || true)
if [ "${1:-}" = "--fix" ]; then
  # Only the files that differ: rewriting the others would give them a new time and rebuild them.
  if [ ${#bad[@]} -ne 0 ]; then
    printf '%s\0' "${bad[@]}" | xargs -0 -n 50 "$CLANG_FORMAT" -i
  fi
  echo "check-format: formatted ${#bad[@]} of ${#files[@]} files"
  exit 0
fi
if [ ${#bad[@]} -ne 0 ]; then
  echo "check-format: ${#bad[@]} of ${#files[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "check-format: run scripts/check-format.sh --fix (or clang-format -i on those files)" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
