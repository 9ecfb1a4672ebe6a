#!/usr/bin/env bash
# Formats every C++ file under src/, tests/, bench/ and fuzz/ with the root
# .clang-format. With --check nothing is changed: the files that are not
# formatted are listed and the exit status is 1 when there are any.
# CLANG_FORMAT names the program (default clang-format; the style is set for
# version 14, and other versions may break some lines differently).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
clang_format=${CLANG_FORMAT:-clang-format}
check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac

command -v "$clang_format" >/dev/null || { echo "$clang_format is not installed" >&2; exit 2; }
cd "$root"
mapfile -d '' files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$clang_format" -i
  exit 0
fi

unformatted=0
for f in "${files[@]}"; do
  if ! "$clang_format" --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f"
    unformatted=$((unformatted + 1))
  fi
done
if [ "$unformatted" -gt 0 ]; then
  echo "$unformatted of ${#files[@]} files are not formatted; tools/format.sh formats them"
  exit 1
fi
echo "all ${#files[@]} files are formatted"
