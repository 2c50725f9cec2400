#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need; does nothing when all are present.
set -euo pipefail

packages=(
  cmake make g++ pkg-config clang libclang-rt-14-dev
  libmono-2.0-dev mono-runtime mono-mcs
  libcurl4-openssl-dev libssl-dev ca-certificates
  nlohmann-json3-dev libzip-dev libicu-dev
  libfreetype-dev fonts-dejavu-core fonts-hosny-amiri libpng-dev libcli11-dev
  libasio-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libnewtonsoft-json5.0-cil libconcurrentqueue-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
