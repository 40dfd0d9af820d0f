#!/usr/bin/env bash
# The Debian packages the game needs to build, test and run; installs only the missing ones.
# Sourced by ./play and ./test (call mc_install_deps [extra packages...]); can also be run directly.

MC_DEPS=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    libsqlite3-dev nlohmann-json3-dev libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libfontconfig-dev fontconfig fonts-dejavu-core fonts-wqy-microhei clang-format-14
)
# The fuzz targets' compiler and libFuzzer runtime, installed only by the leg that fuzzes (tools/fuzz.sh):
# mc_install_deps "${MC_FUZZ_DEPS[@]}".
MC_FUZZ_DEPS=(clang libclang-rt-14-dev)

mc_package_installed() {
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == "installed" ]]
}

mc_install_deps() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "deps: dpkg-query not found; this script expects Debian 12. Install these yourself: ${MC_DEPS[*]} $*" >&2
        return 1
    fi
    local missing=() pkg
    for pkg in "${MC_DEPS[@]}" "$@"; do
        mc_package_installed "$pkg" || missing+=("$pkg")
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    echo "deps: building and testing marblechain needs these missing Debian packages: ${missing[*]}"

    local sudo=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "deps: not root and sudo is not installed; as root run: apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "deps: running apt-get update"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update || return 1
    echo "deps: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" || return 1
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -euo pipefail
    mc_install_deps "$@"
fi
