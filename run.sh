#!/usr/bin/env bash
# Installs what is missing, builds, and runs a program:
#   ./run.sh               the alarm clock when a display can be opened, else a sample conversion
#   ./run.sh convert FILE  converts FILE to FILE.Korvu
#   ./run.sh alarm         the alarm clock
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

usage() { echo "usage: ./run.sh [convert FILE | alarm]" >&2; exit 2; }

# The command line is checked before anything is installed or built.
case "${1:-}" in
  convert) [[ $# -eq 2 ]] || usage ;;
  alarm | "") [[ $# -le 1 ]] || usage ;;
  *) usage ;;
esac

"$here/scripts/build.sh"

convert() {
  "$here/build/UTF8toKorvu" "$(realpath -- "$1")"
}

sample() {
  work=$(mktemp -d)
  trap 'rm -rf -- "$work"' EXIT
  cp "$here/samples/sample.txt" "$work/sample.txt"
  echo "UTF-8 input (samples/sample.txt):"
  cat "$work/sample.txt"
  echo
  convert "$work/sample.txt"
  echo
  echo "Korvu output (sample.txt.Korvu), in hex:"
  od -An -tx1 -v "$work/sample.txt.Korvu"
}

display_opens() {
  [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1
}

case "${1:-}" in
  convert) convert "$2" ;;
  alarm) exec "$here/build/alarm" ;;
  "")
    if display_opens; then exec "$here/build/alarm"; fi
    [[ -z "${DISPLAY:-}" ]] || echo "No display opens at DISPLAY=$DISPLAY: converting the sample instead." >&2
    sample ;;
esac
