#!/usr/bin/env bash
# Configures (once) and builds the given preset's tree. Usage: scripts/build.sh PRESET [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
case "$preset" in
    default) dir=build ;;
    *) dir="build-$preset" ;;
esac
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake --preset "$preset" >&2
fi
jobs="$(nproc)"
if [ $# -gt 0 ]; then
    cmake --build "$dir" --parallel "$jobs" --target "$@" >&2
else
    cmake --build "$dir" --parallel "$jobs" >&2
fi
