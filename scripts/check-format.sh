#!/usr/bin/env bash
# ./scripts/check-format.sh [--fix]
# Holds every C and C++ source in the repository to .clang-format: lists the files
# that differ and fails, or with --fix rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || ./scripts/setup.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
differing=()
for f in "${files[@]}"; do
    clang-format "$f" | cmp -s - "$f" || differing+=("$f")
done
if [ ${#differing[@]} -gt 0 ]; then
    echo "These files differ from .clang-format (./scripts/check-format.sh --fix rewrites them):"
    printf '  %s\n' "${differing[@]}"
    exit 1
fi
echo "Formatting: all ${#files[@]} C and C++ files follow .clang-format."
