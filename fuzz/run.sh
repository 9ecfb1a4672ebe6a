#!/bin/sh
# Builds a fuzz target with libFuzzer, AddressSanitizer and UBSan, then runs it.
# Usage: fuzz/run.sh [records|ini|rtf|text] [SECONDS] [extra libFuzzer flags]
# (the target defaults to records, or to $FUZZ_TARGET): records fuzzes the
# record store, ini the settings and place-list readers, rtf the RTF reader
# and writer, text the import decoder of text files. Needs clang with its
# runtime (Debian/Ubuntu: clang libclang-rt-14-dev).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
target=${FUZZ_TARGET:-records}
case "${1:-}" in
  records | ini | rtf | text) target=$1; shift ;;
esac
out="$root/build-fuzz/$target"
seconds=${1:-300}
[ $# -gt 0 ] && shift
maxlen=16384
extra=""
case "$target" in
  records)
    sources="$root/fuzz/records_fuzz.cpp $root/fuzz/EmptyResources.cpp $root/src/records/*.cpp
      $root/src/common/*.cpp $root/src/chart/ProgramDirectory.cpp $root/src/chart/MethodRegistry.cpp" ;;
  ini)
    sources="$root/fuzz/ini_fuzz.cpp $root/fuzz/EmptyResources.cpp $root/src/common/*.cpp
      $root/src/calendar/*.cpp $root/src/chart/InputRules.cpp" ;;
  rtf)
    sources="$root/fuzz/rtf_fuzz.cpp $root/src/common/RtfReader.cpp $root/src/common/RtfWriter.cpp
      $root/src/common/StyledRuns.cpp $root/src/common/ChartDocument.cpp
      $root/src/common/GbkText.cpp $root/src/common/TextConverter.cpp $root/src/common/Utf8.cpp"
    maxlen=65536
    extra="-dict=$root/fuzz/rtf.dict" ;;
  text)
    sources="$root/fuzz/text_import_fuzz.cpp $root/fuzz/EmptyResources.cpp $root/src/common/*.cpp"
    maxlen=65536 ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
mkdir -p "$out/corpus"
# The RTF and text corpora start from the RTF test fixtures.
if [ "$target" = rtf ] || [ "$target" = text ]; then cp -n "$root"/tests/data/rtf/* "$out/corpus"/ 2>/dev/null || true; fi
# shellcheck disable=SC2086
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root/src" $sources -o "$out/fuzz"
cd "$out"
# shellcheck disable=SC2086
exec ./fuzz -max_total_time="$seconds" -max_len="$maxlen" -timeout=20 -rss_limit_mb=4096 \
  $extra "$@" corpus
