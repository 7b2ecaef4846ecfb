#!/usr/bin/env bash
# Installs the Debian packages the project needs; does nothing when all are there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev fonts-pc fonts-dejavu-core fonts-dejavu-extra unifont
  libopenal-dev freeglut3-dev libglew-dev libx11-dev
  python3 python3-pytest
  xvfb libgl1-mesa-dri xdotool imagemagick x11-apps x11-utils faketime sox util-linux
  time libc-bin
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
# Another package manager (a desktop's automatic update, say) may hold apt's locks: we
# wait for it, up to ten minutes, instead of failing at once. apt-get install waits by
# itself; apt-get update takes no timeout for its lists and is tried again.
lock_minutes=10
echo "Installing: ${missing[*]}" >&2
echo "(when another package manager is busy, this waits for it, up to $lock_minutes minutes)" >&2
waited=0
until output=$($sudo env LC_ALL=C apt-get -o DPkg::Lock::Timeout=$((lock_minutes * 60)) update -qq 2>&1); do
  if [[ "$output" != *"Could not get lock"* ]] || ((waited >= lock_minutes * 60)); then
    echo "$output" >&2
    exit 1
  fi
  if ((waited == 0)); then echo "Another package manager holds apt's lock: waiting for it..." >&2; fi
  sleep 5
  waited=$((waited + 5))
done
[[ -z "$output" ]] || echo "$output" >&2
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=$((lock_minutes * 60)) \
  install -y -qq --no-install-recommends "${missing[@]}" >&2
