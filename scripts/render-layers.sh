#!/usr/bin/env bash
# Draws the link graph of the program's targets (cmake --graphviz, rendered
# with Graphviz's dot) into docs/: one picture per configured build folder.
#
# Usage: scripts/render-layers.sh [BUILD_FOLDER...]   (default build/debug)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v dot >/dev/null || { echo "dot is missing: bash scripts/install-deps.sh --test" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for build in "${@:-build/debug}"; do
    name=$(basename "$build")
    cmake --graphviz="$work/$name.dot" "$build" >/dev/null
    dot -Tsvg "$work/$name.dot" -o "docs/layers-$name.svg"
    echo "docs/layers-$name.svg"
done
