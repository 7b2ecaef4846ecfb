#!/usr/bin/env bash
# Installs what is missing, builds, and runs a program:
#   ./run.sh               the alarm clock when a display is there, else a sample conversion
#   ./run.sh convert FILE  converts FILE to FILE.Korvu
#   ./run.sh alarm         the alarm clock
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/build.sh" >/dev/null

convert() {
  "$here/build/UTF8toKorvu" "$(realpath -- "$1")"
}

sample() {
  work=$(mktemp -d)
  cp "$here/samples/sample.txt" "$work/sample.txt"
  echo "UTF-8 input ($work/sample.txt):"
  cat "$work/sample.txt"
  echo
  convert "$work/sample.txt"
  echo
  echo "Korvu output ($work/sample.txt.Korvu), in hex:"
  od -An -tx1 -v "$work/sample.txt.Korvu"
}

case "${1:-}" in
  convert)
    [[ $# -eq 2 ]] || { echo "usage: ./run.sh convert FILE" >&2; exit 2; }
    convert "$2" ;;
  alarm)
    exec "$here/build/alarm" ;;
  "")
    if [[ -n "${DISPLAY:-}" && -x "$here/build/alarm" ]]; then exec "$here/build/alarm"; fi
    sample ;;
  *)
    echo "usage: ./run.sh [convert FILE | alarm]" >&2; exit 2 ;;
esac
