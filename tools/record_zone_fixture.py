#!/usr/bin/env python3
"""Records tests/data/zoneinfo_offsets.tsv: the UT offset and abbreviation
that Python's zoneinfo (standard library, reading the system's database in
/usr/share/zoneinfo with each file's closing POSIX rule) gives at 300
instants drawn at random (fixed seed) from 1850 to 4000, in zones of both
hemispheres, with 30- and 45-minute offsets among them. Changes nothing
else.
    python3 tools/record_zone_fixture.py > tests/data/zoneinfo_offsets.tsv
"""
import datetime
import random
import sys
import zoneinfo

ZONES = [
    "Europe/Berlin", "Europe/London", "America/New_York", "America/Chicago",
    "America/St_Johns", "America/Los_Angeles", "America/Havana",
    "Australia/Lord_Howe", "Pacific/Chatham", "Australia/Sydney",
    "Australia/Adelaide", "America/Santiago", "Pacific/Auckland",
    "America/Asuncion", "Asia/Kolkata", "Asia/Kathmandu", "Asia/Tehran",
    "Africa/Johannesburg", "Asia/Tokyo",
]
ROWS = 300
FIRST = datetime.datetime(1850, 1, 1, tzinfo=datetime.timezone.utc)
LAST = datetime.datetime(4000, 12, 31, 23, 59, 59, tzinfo=datetime.timezone.utc)
EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


def main():
    rng = random.Random(20270102)
    first = int((FIRST - EPOCH).total_seconds())
    last = int((LAST - EPOCH).total_seconds())
    tzdata = open("/usr/share/zoneinfo/tzdata.zi").readline().strip().lstrip("# ")
    out = sys.stdout
    out.write("# Offsets from UT (seconds, east positive) and abbreviations of Python's\n")
    out.write("# zoneinfo at instants drawn at random from 1850 to 4000 (seed 20270102),\n")
    out.write(f"# database {tzdata}. Recorded by:\n")
    out.write("#   python3 tools/record_zone_fixture.py > tests/data/zoneinfo_offsets.tsv\n")
    out.write("zone\tunix_seconds\toffset_seconds\tabbreviation\n")
    for _ in range(ROWS):
        zone = rng.choice(ZONES)
        seconds = rng.randint(first, last)
        local = (EPOCH + datetime.timedelta(seconds=seconds)).astimezone(zoneinfo.ZoneInfo(zone))
        offset = int(local.utcoffset().total_seconds())
        out.write(f"{zone}\t{seconds}\t{offset}\t{local.tzname()}\n")


if __name__ == "__main__":
    main()
