#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing.
# Usage: install-packages.sh start|test|bench
#   ("test" includes "start"; "bench", for bench/run.sh, includes both)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
want=${1:?usage: install-packages.sh start|test|bench}
case "$want" in
start) levels=" start " ;;
test) levels=" start test " ;;
bench) levels=" start test bench " ;;
*) echo "usage: install-packages.sh start|test|bench" >&2; exit 2 ;;
esac

missing=()
while read -r name needed_by _; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    if [[ "$levels" == *" $needed_by "* ]]; then
        status=$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || missing+=("$name")
    fi
done < "$here/packages.txt"

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo: missing ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
