#!/usr/bin/env python3
"""Records tests/data/swetest_central_line.tsv: the point of the central line
at the greatest eclipse of every central solar eclipse of 1990-2040, as the
Swiss Ephemeris (Debian's swetest 2.10.03, with the Swiss Ephemeris files of
/usr/share/libswe/ephe, -eswe) gives it through swe_sol_eclipse_where, with
its Delta T and the duration of the central phase there. Needs swetest
(apt-get install swetest); changes nothing else.

    python3 tools/record_central_line_fixture.py > tests/data/swetest_central_line.tsv
"""
import re
import subprocess

COMMAND = ["swetest", "-solecl", "-b1.1.1990", "-n122", "-eswe",
           "-edir/usr/share/libswe/ephe"]
# 122 eclipses from 1990 January 1 reach 2040; the partial and the
# non-central ones (no duration) are left out.

ANGLE = re.compile(r"(-?)\s*(\d+)°\s*(\d+)'\s*(\d+)\"")


def degrees(text):
    m = ANGLE.fullmatch(text.strip())
    sign = -1.0 if m.group(1) else 1.0
    return sign * (int(m.group(2)) + int(m.group(3)) / 60.0 + int(m.group(4)) / 3600.0)


def main():
    out = subprocess.run(COMMAND, capture_output=True, text=True, check=True).stdout
    lines = [l for l in out.splitlines() if l.strip() and not l.startswith("swetest")]
    assert len(lines) % 3 == 0, out
    print("# The point of the central line at greatest eclipse (swe_sol_eclipse_where)")
    print("# of the central solar eclipses of 1990-2040, from the Swiss Ephemeris")
    print("# 2.10.03 with its ephemeris files: Julian Day (UT) of greatest eclipse,")
    print("# Delta T used (s), type, longitude (east) and latitude (degrees, to the")
    print("# arcsecond printed), duration of the central phase there (s). Recorded by")
    print("# tools/record_central_line_fixture.py with the command")
    print("#   " + " ".join(COMMAND))
    print("jd_ut\tdelta_t_s\ttype\tlongitude_east\tlatitude\tduration_s")
    for i in range(0, len(lines) - 2, 3):
        first, second, third = lines[i], lines[i + 1], lines[i + 2]
        kind = first.split("\t")[0].split()[0]
        if kind == "partial":
            continue
        jd = first.split("\t")[-1].strip()
        dt = re.search(r"dt=([-0-9.]+)", second).group(1)
        fields = [f for f in third.split("\t") if f.strip()]
        if len(fields) < 3:
            continue  # a non-central total or annular eclipse: no central line
        lon, lat = degrees(fields[0]), degrees(fields[1])
        m = re.match(r"\s*(?:(\d+) min )?([0-9.]+) sec", fields[2])
        duration = (int(m.group(1)) if m.group(1) else 0) * 60 + float(m.group(2))
        print(f"{jd}\t{dt}\t{kind}\t{lon:.6f}\t{lat:.6f}\t{duration:.2f}")


main()
