#!/usr/bin/env python3
"""Pack the historical calendar data into the two built-in tables of the exact calendar.

Usage:
    tools/gen_historical_calendar.py [REPO_ROOT] [--import DIR] [--check]

--import DIR copies a delivery of the historical calendar folder (SOURCES.md,
make_historical.js and the two TSV files) first: the TSV files and SOURCES.md
and the generator go to data/calendar/historical/ (the source of the tables, not
embedded), and SOURCES.md to resources/calendar/historical/ beside the packed
tables. Then the script reads
    data/calendar/historical/solar_terms_-849_2100.tsv
    data/calendar/historical/lunar_months_-721_2100.tsv
packs them into
    resources/calendar/historical/solar_terms.bin
    resources/calendar/historical/lunar_months.bin
decodes the packed bytes again with the reader's rules and compares every row.
Only when every check passes is anything written. With --check nothing is
written; the script fails when a packed file or a copy differs from what it
would write. Python 3 standard library only.

Layouts (little-endian). Day numbers are Julian day numbers of the civil date
(Julian calendar before 1582-10-15, Gregorian from then on); a moment is
counted in minutes from the start of day number 1,400,000, Beijing time.

solar_terms.bin: int32 first year (-849), int32 number of years (2950),
    int32 minute of the first term, then one int16 per term, year by year,
    k = 1 (小寒) .. 24 (冬至): the moment of term i (0-based, in that order) is
    first + floor(i * 2103795 / 96) + value[i] (a mean term of 525948.75 / 24
    minutes; the residual stays within a few days).

lunar_months.bin: int32 day number of the first month's first day, int32
    lunar year of the first month (-722), int32 number of months, then one byte
    per month: bits 0-3 month number 1..12, bit 4 leap, bits 5-6 length - 28.
    Months are contiguous; the lunar year goes up by one at every month 1
    that is not a leap month.
"""

import argparse
import hashlib
import os
import shutil
import struct
import sys

TERMS_TSV = "solar_terms_-849_2100.tsv"
MONTHS_TSV = "lunar_months_-721_2100.tsv"
COPIED = ("SOURCES.md", "make_historical.js")
# Beside the packed tables only the notes of their source; the generator stays with the data.
EMBEDDED_COPIES = ("SOURCES.md",)
TERMS_BIN = "solar_terms.bin"
MONTHS_BIN = "lunar_months.bin"

FIRST_TERM_YEAR, LAST_TERM_YEAR = -849, 2100
FIRST_LUNAR_YEAR = -722
MINUTE_EPOCH_DAY = 1400000
MEAN_TERM_NUM, MEAN_TERM_DEN = 2103795, 96


class CheckError(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckError(message)


def day_number(year, month, day):
    """Julian day number of a civil date: Gregorian from 1582-10-15, Julian before."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    if (year, month, day) >= (1582, 10, 15):
        return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - 32083


def civil_date(jdn):
    """Inverse of day_number."""
    if jdn >= 2299161:
        a = jdn + 32044
        b = (4 * a + 3) // 146097
        c = a - 146097 * b // 4
    else:
        b = 0
        c = jdn + 32082
    d = (4 * c + 3) // 1461
    e = c - 1461 * d // 4
    m = (5 * e + 2) // 153
    return (100 * b + d - 4800 + m // 10, m + 3 - 12 * (m // 10), e - (153 * m + 2) // 5 + 1)


def parse_date(text):
    sign = -1 if text.startswith("-") else 1
    y, m, d = text.lstrip("-").split("-")
    return sign * int(y), int(m), int(d)


def read_tsv(path, columns):
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    check(lines and lines[0].split("\t") == columns, f"{path}: unexpected header")
    return [line.split("\t") for line in lines[1:] if line]


def term_rows(path):
    rows = read_tsv(path, ["year", "k", "date", "time"])
    minutes = []
    for i, (year, k, date, time) in enumerate(rows):
        check((int(year), int(k)) == (FIRST_TERM_YEAR + i // 24, i % 24 + 1),
              f"{path}: row {i + 2} out of order")
        hour, minute = (int(v) for v in time.split(":"))
        minutes.append((day_number(*parse_date(date)) - MINUTE_EPOCH_DAY) * 1440 + hour * 60 + minute)
    check(len(rows) == (LAST_TERM_YEAR - FIRST_TERM_YEAR + 1) * 24, f"{path}: {len(rows)} rows")
    check(all(a < b for a, b in zip(minutes, minutes[1:])), f"{path}: moments not increasing")
    return rows, minutes


def pack_terms(minutes):
    first = minutes[0]
    residuals = [m - first - i * MEAN_TERM_NUM // MEAN_TERM_DEN for i, m in enumerate(minutes)]
    check(all(-32768 <= r <= 32767 for r in residuals), "a term residual exceeds 16 bits")
    years = len(minutes) // 24
    return struct.pack(f"<iii{len(residuals)}h", FIRST_TERM_YEAR, years, first, *residuals)


def unpack_terms(blob):
    first_year, years, first = struct.unpack_from("<iii", blob)
    residuals = struct.unpack_from(f"<{years * 24}h", blob, 12)
    out = []
    for i, r in enumerate(residuals):
        m = first + i * MEAN_TERM_NUM // MEAN_TERM_DEN + r
        day, rest = divmod(m, 1440)
        y, mo, d = civil_date(day + MINUTE_EPOCH_DAY)
        out.append([str(first_year + i // 24), str(i % 24 + 1), f"{y:04d}-{mo:02d}-{d:02d}",
                    f"{rest // 60:02d}:{rest % 60:02d}"])
    return out


def month_rows(path):
    rows = read_tsv(path, ["lunar_year", "month", "leap", "first_day", "days"])
    check(rows and int(rows[0][0]) == FIRST_LUNAR_YEAR, f"{path}: first lunar year")
    year = FIRST_LUNAR_YEAR
    day = day_number(*parse_date(rows[0][3]))
    for i, (lunar_year, month, leap, first_day, days) in enumerate(rows):
        if i > 0 and int(month) == 1 and leap == "0":
            year += 1
        check(int(lunar_year) == year, f"{path}: row {i + 2}: lunar year does not follow month 1")
        check(day_number(*parse_date(first_day)) == day, f"{path}: row {i + 2}: gap")
        check(1 <= int(month) <= 12 and leap in ("0", "1") and 28 <= int(days) <= 30,
              f"{path}: row {i + 2}: field out of range")
        day += int(days)
    return rows


def pack_months(rows):
    first_day = day_number(*parse_date(rows[0][3]))
    labels = bytes(int(month) | int(leap) << 4 | (int(days) - 28) << 5
                   for _, month, leap, _, days in rows)
    return struct.pack("<iii", first_day, FIRST_LUNAR_YEAR, len(rows)) + labels


def unpack_months(blob):
    day, year, count = struct.unpack_from("<iii", blob)
    out = []
    for i, b in enumerate(blob[12:12 + count]):
        month, leap, days = b & 15, (b >> 4) & 1, ((b >> 5) & 3) + 28
        if i > 0 and month == 1 and not leap:
            year += 1
        y, m, d = civil_date(day)
        out.append([str(year), str(month), str(leap), f"{y:04d}-{m:02d}-{d:02d}", str(days)])
        day += days
    return out


def generate(root):
    data = os.path.join(root, "data", "calendar", "historical")
    terms, minutes = term_rows(os.path.join(data, TERMS_TSV))
    months = month_rows(os.path.join(data, MONTHS_TSV))
    terms_blob = pack_terms(minutes)
    months_blob = pack_months(months)
    check(unpack_terms(terms_blob) == terms, "packed terms do not reproduce the file")
    check(unpack_months(months_blob) == months, "packed months do not reproduce the file")
    outputs = {TERMS_BIN: terms_blob, MONTHS_BIN: months_blob}
    for name in EMBEDDED_COPIES:
        with open(os.path.join(data, name), "rb") as f:
            outputs[name] = f.read()
    summary = (f"{len(terms)} terms in {len(terms_blob)} bytes, "
               f"{len(months)} months in {len(months_blob)} bytes")
    return outputs, summary


def import_delivery(source, root):
    data = os.path.join(root, "data", "calendar", "historical")
    os.makedirs(data, exist_ok=True)
    for name in (TERMS_TSV, MONTHS_TSV) + COPIED:
        shutil.copyfile(os.path.join(source, name), os.path.join(data, name))


def main():
    default_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", nargs="?", default=default_root, help="repository root")
    parser.add_argument("--import", dest="source", help="copy a delivered data folder first")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when the packed tables are not up to date")
    args = parser.parse_args()
    out_dir = os.path.join(args.root, "resources", "calendar", "historical")
    try:
        if args.source and not args.check:
            import_delivery(args.source, args.root)
        outputs, summary = generate(args.root)
    except (CheckError, OSError, ValueError, struct.error) as error:
        print(f"gen_historical_calendar: FAILED: {error}", file=sys.stderr)
        return 1
    if args.check:
        for name, blob in outputs.items():
            path = os.path.join(out_dir, name)
            try:
                with open(path, "rb") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != blob:
                print(f"gen_historical_calendar: FAILED: {path} is not up to date", file=sys.stderr)
                return 1
        print(f"gen_historical_calendar: up to date; {summary}")
        return 0
    os.makedirs(out_dir, exist_ok=True)
    for name, blob in outputs.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(blob)
    digest = hashlib.sha256(outputs[TERMS_BIN] + outputs[MONTHS_BIN]).hexdigest()[:16]
    print(f"gen_historical_calendar: wrote {out_dir}; {summary}; sha256 {digest}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
