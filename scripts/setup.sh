#!/usr/bin/env bash
# Installs the Debian packages Lanefall needs when any is missing: with --play only what building
# and playing the game takes (scripts/run.sh), otherwise also what the tests and benchmarks take
# (scripts/test.sh). Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libopenal-dev libsndfile1-dev nlohmann-json3-dev
  libfluidsynth-dev libvorbis-dev libogg-dev musescore-general-soundfont-small
  fonts-dejavu-core
)
if [ "${1:-}" != "--play" ]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils)
  packages+=(clang libclang-rt-dev)  # the fuzz targets: clang and its libFuzzer
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
