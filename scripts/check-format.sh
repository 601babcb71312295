#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what clang-format makes of it, and names the
# files. `clang-format -i FILE` mends one.
set -uo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/packages.txt lists it)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.c')
else
    mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' -o -name '*.c' 2>/dev/null)
fi
# One clang-format for the lot; its complaints name each file.
out=$(printf '%s\0' "${files[@]}" | xargs -0 -n 100 -P 4 clang-format --dry-run -Werror 2>&1 | grep -o '^[^: ]*\.\(cpp\|h\|c\):[0-9]*:[0-9]*: error' | cut -d: -f1 | sort -u)
if [ -n "$out" ]; then
    echo "$(echo "$out" | wc -l) file(s) differ from clang-format:"
    echo "$out" | sed 's/^/  /'
    exit 1
fi
echo "${#files[@]} files match clang-format"
