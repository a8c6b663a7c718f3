#!/usr/bin/env bash
# Installs the Debian packages Lumenvera needs to build, test and run, when missing.
#   scripts/install-deps.sh            build + test + run packages
#   scripts/install-deps.sh --modules  also the SWORD modules the first run imports
#   scripts/install-deps.sh --package  also the tools that make and check the .deb
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-image-formats-plugins
  # the stock dialogs (files, printing, message boxes) in the interface language
  qt6-translations-l10n
  # the system-wide hot key (optional: the build goes on without them)
  libxcb1-dev libxcb-keysyms1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the importer
  libsword-dev
  # run: fonts (metric-compatible stand-ins for Times New Roman and Arial), icons, a virtual screen
  fonts-liberation fonts-dejavu-core adwaita-icon-theme
  xvfb xauth imagemagick
  # test: the text of the PDF files that printing writes; the house style of the sources
  poppler-utils clang-format
)
# public-domain Bibles in English and Spanish, three commentaries, a dictionary and
# the Strong's lexicons (the package recommends the same list: cmake/LumenveraInstall.cmake)
modules=(sword-text-kjv sword-text-web sword-text-sparv
         sword-comm-mhcc sword-comm-scofield sword-comm-tdavid
         sword-dict-naves sword-dict-strongs-hebrew sword-dict-strongs-greek)
with_modules=${LUMENVERA_WITH_MODULES:-0}
for option in "$@"; do
  case "$option" in
    --modules) with_modules=1 ;;
    --package)
      # the .deb: the icon's PNG from its SVG, the package's library dependencies
      # (dpkg-shlibdeps) and the checks of the desktop entry, the AppStream file and
      # the package; a window manager and xdotool to look at the installed program
      packages+=(librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian openbox xdotool) ;;
    *) echo "unknown option $option (--modules, --package)" >&2; exit 2 ;;
  esac
done
if [[ "$with_modules" == "1" ]]; then
  packages+=("${modules[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
