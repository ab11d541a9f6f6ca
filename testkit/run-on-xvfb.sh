#!/usr/bin/env bash
# run-on-xvfb.sh [--screen WxH] <program> [arguments...]: runs a test program on the xcb platform
# under a display server of its own, as a desktop draws the client's windows with the machine's
# installed fonts, on a screen of 1600x1000 or of the size given (a laptop's, 1280x800):
# Xvfb picks a free display itself (-displayfd), so tests running side by side never share one, and
# is ended with the program. Without Xvfb the test is skipped, exit 77 (the test's SKIP_RETURN_CODE),
# with the reason on standard output; scripts/install-deps.sh installs it (xvfb, fonts-noto-cjk).
set -u
screen=1600x1000
if [ "${1:-}" = "--screen" ]; then
  screen=$2
  shift 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed, so the windows cannot be drawn on a display (install xvfb)"
  exit 77
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/ordix-xvfb.XXXXXX")
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb named no display within 10 seconds" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$dir/display")" QT_QPA_PLATFORM=xcb "$@"
