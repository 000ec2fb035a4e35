#!/usr/bin/env bash
# Installs what the build, the program and the tests need on a Debian machine,
# and nothing that is already there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libbenchmark-dev libtbb-dev libmpfr-dev
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  fonts-liberation2 fonts-dejavu-core
  locales
  xvfb xdotool openbox wmctrl x11-apps
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The result's decimal separator follows LC_NUMERIC; the tests check it under Italian.
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
  echo "setup: generating it_IT.UTF-8"
  as_root localedef -i it_IT -c -f UTF-8 it_IT.UTF-8
fi
