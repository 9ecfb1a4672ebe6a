#!/usr/bin/env bash
# Copies the shared source data into the project, each family with its SOURCES.md.
#   resources/places/   dili.ini (GBK)   -> installed as dat/dili.ini
#   resources/strokes/  hzlen.dat        -> installed as dat/hzlen.dat
#   data/calendar/      calendar tables' sources and the reference files the tests
#                       measure against (not embedded; tools/gen_calendar_tables.py
#                       turns them into src/calendar/CalendarTables.cpp)
# Usage: tools/import_data.sh [SHARED_DATA_DIR]   (default: ../shared/data)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-$root/../shared/data}

install -d "$root/resources/places" "$root/resources/strokes" "$root/data/calendar"
install -m 644 "$src/places/gbk/dili.ini" "$root/resources/places/dili.ini"
install -m 644 "$src/places/SOURCES.md" "$root/resources/places/SOURCES.md"
install -m 644 "$src/strokes/hzlen.dat" "$root/resources/strokes/hzlen.dat"
install -m 644 "$src/strokes/SOURCES.md" "$root/resources/strokes/SOURCES.md"
for f in SOURCES.md solar_terms_1900_2050.tsv lunar_days_1900_2050.tsv leap_months.tsv \
         equation_of_time.tsv lunar_reference_outside_tables.tsv; do
  install -m 644 "$src/calendar/$f" "$root/data/calendar/$f"
done
echo "imported from $src"
