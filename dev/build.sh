#!/usr/bin/env bash
# build.sh PRESET [TARGET]: installs the Debian packages that are missing, then configures and builds.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r package; do
  [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done < dev/packages.txt

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset "$1" --log-level=WARNING > /dev/null
cmake --build "build/$1" --target "${2:-all}"
