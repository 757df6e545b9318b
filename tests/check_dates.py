"""Checks `tarvex-cli dates 0 6600` against the draw schedule worked out with Python's own
Gregorian calendar: Saturdays from January 2, 1993 to November 13, 1993, then every Wednesday and
Saturday, leaving out the December 25s of the skip table's years."""
import csv
import datetime
import io
import subprocess
import sys

SKIPPED_CHRISTMAS_YEARS = {1993, 1996, 1999, 2002, 2004, 2010, 2013, 2019, 2021, 2024, 2027,
                           2030, 2032, 2038, 2041, 2047, 2049, 2052}
LAST = 6600


def schedule():
    day = datetime.date(1993, 1, 2)
    while day <= datetime.date(1993, 11, 13):
        yield day
        day += datetime.timedelta(days=7)
    day = datetime.date(1993, 11, 17)
    while True:
        if day.weekday() in (2, 5) and not (
                day.month == 12 and day.day == 25 and day.year in SKIPPED_CHRISTMAS_YEARS):
            yield day
        day += datetime.timedelta(days=1)


def text(day):
    return f"{day.strftime('%A')} {day.strftime('%B')} {day.day:2d}, {day.year:04d}"


def main():
    out = subprocess.run([sys.argv[1], "dates", "0", str(LAST)], check=True,
                         capture_output=True).stdout.decode()
    rows = list(csv.reader(io.StringIO(out, newline="")))
    assert rows[0] == ["index", "date"], rows[0]
    assert len(rows) == LAST + 2, len(rows)
    for (index, got), expected in zip(rows[1:], schedule()):
        if got != text(expected):
            sys.exit(f"index {index}: tarvex-cli says {got!r}, the calendar {text(expected)!r}")
    last = subprocess.run([sys.argv[1], "dates", "386", "387"], check=True,
                          capture_output=True, text=True).stdout.splitlines()
    assert last[1:] == ['386,"Wednesday February 26, 1997"', '387,"Saturday March  1, 1997"'], last
    print(f"dates 0..{LAST} agree with the Gregorian schedule")


main()
