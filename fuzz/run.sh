#!/bin/sh
# Builds the record store fuzz target with libFuzzer, AddressSanitizer and
# UBSan, then runs it. Usage: fuzz/run.sh [SECONDS] [extra libFuzzer flags]
# Needs clang with its runtime (Debian/Ubuntu: clang libclang-rt-14-dev).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
seconds=${1:-300}
[ $# -gt 0 ] && shift
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root/src" \
  "$root/fuzz/records_fuzz.cpp" "$root/fuzz/EmptyResources.cpp" \
  "$root"/src/records/*.cpp \
  "$root/src/common/GbkText.cpp" "$root/src/common/FileIo.cpp" \
  "$root/src/common/EmbeddedResources.cpp" "$root/src/app/ProgramDirectory.cpp" \
  -o "$out/records_fuzz"
cd "$out"
exec ./records_fuzz -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=4096 \
  "$@" corpus
