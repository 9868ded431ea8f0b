#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine; quick when all is there.
set -eu
packages="cmake make g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb python3 locales googletest imagemagick x11-utils libx11-6 libxtst6
  libz-mingw-w64-dev zlib1g-dev clang libclang-rt-14-dev python3-pil fonts-dejavu-core fonts-dejavu-extra"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends $missing
fi
# Wine takes its ANSI code page (1251) from this locale.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  $sudo_cmd sh -c "grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen; locale-gen ru_RU.UTF-8"
fi
