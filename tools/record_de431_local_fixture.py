#!/usr/bin/env python3
"""Records tests/data/swetest_de431_local.tsv: the local circumstances of
solar eclipses at 23 sites over five ranges of years, from the Swiss
Ephemeris reading the JPL DE431 files (Debian's libswe-dev with
swe-basic-data and swe-standard-data in /usr/share/libswe/ephe), each at the
Delta T the built umbrant uses for that eclipse.

For every site it runs umbrant's modern model (--sites, --format csv) over
each range and keeps the rows with magnitude >= 0.5 whose first and last
contacts are contacts (not sunrise or sunset) with the Sun at least 5 deg
high at both; of these it takes 4 spread evenly over the range and up to 2
total or annular ones (C2 and C3 contacts too). For each kept row the small
C program tools/de431_local/contacts.c (compiled here against libswe) calls
swe_sol_eclipse_when_loc from a day before umbrant's greatest eclipse with
swe_set_delta_t_userdef at the row's delta_t_s and the site's elevation as
geopos[2], and C1 and C4 once more for a Moon of umbrant's outer radius
(k = 0.272476), the library's Earth orientation set to the program's conventions
(IAU 2006 precession and sidereal time, IAU 2000B nutation: see contacts.c,
whose head says why); a row is recorded where the library finds the same eclipse (its
greatest eclipse within 0.1 day) and sees both outer contacts. Add to these
the total eclipse of 2041 April 30 at 0.7397 N 32.0408 E.

The program's Delta T may change (the modern values of recent years); then
record again, in one command:

    python3 tools/record_de431_local_fixture.py > tests/data/swetest_de431_local.tsv

Options: --umbrant PATH (default build/umbrant), --ephe-dir DIR (default
/usr/share/libswe/ephe), --cc COMPILER (default cc). Needs python3, a C
compiler, libswe-dev and the data files; writes nothing but standard output
(and a temporary folder it removes).
"""
import argparse
import csv
import io
import os
import subprocess
import sys
import tempfile

# Name, latitude north, longitude east (degrees), elevation (m): both
# hemispheres, beyond the polar circles, beside the date line, high places.
SITES = [
    ("Reykjavik", 64.15, -21.94, 30),
    ("Tromso", 69.65, 18.96, 10),
    ("Longyearbyen", 78.22, 15.65, 20),
    ("Munich", 48.14, 11.58, 520),
    ("Valencia", 39.47, -0.38, 15),
    ("Cairo", 30.04, 31.24, 23),
    ("Babylon", 32.54, 44.42, 35),
    ("Lhasa", 29.65, 91.17, 3650),
    ("Beijing", 39.90, 116.40, 44),
    ("Tokyo", 35.68, 139.69, 40),
    ("Anadyr", 64.73, 177.51, 60),
    ("Suva", -18.14, 178.44, 5),
    ("Honolulu", 21.31, -157.86, 10),
    ("Mexico City", 19.43, -99.13, 2240),
    ("Carbondale", 37.70, -89.20, 120),
    ("Quito", -0.18, -78.47, 2850),
    ("La Paz", -16.50, -68.15, 3640),
    ("Buenos Aires", -34.60, -58.38, 25),
    ("Cape Town", -33.92, 18.42, 10),
    ("Nairobi", -1.29, 36.82, 1795),
    ("Perth", -31.95, 115.86, 20),
    ("Christchurch", -43.53, 172.64, 10),
    ("McMurdo", -77.85, 166.67, 10),
]
# The site of 2041 April 30 and the date of its eclipse.
EXTRA_SITE = ("Uganda 2041", 0.7397, 32.0408, 0)
EXTRA_DATE = "2041-04-30"

# The ranges of years (astronomical, both ends included).
ERAS = [(1800, 2399), (600, 1799), (2400, 3399), (3400, 4000), (-1000, -501)]

SPREAD_PER_RANGE = 4
CENTRAL_PER_RANGE = 2
LEAST_MAGNITUDE = 0.5
LEAST_ALTITUDE_DEG = 5.0
SAME_ECLIPSE_DAYS = 0.1

SE_ECL_TOTAL = 4
SE_ECL_ANNULAR = 8
SE_ECL_1ST_VISIBLE = 512
SE_ECL_4TH_VISIBLE = 4096


def umbrant_rows(umbrant, sites_file, first, last):
    out = subprocess.run(
        [umbrant, "--sites", sites_file, "--from", str(first), "--to", str(last),
         "--model", "modern", "--format", "csv", "-o", "-", "-q"],
        check=True, capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(out, newline="")))


def usable(row):
    return (row["begin_kind"] == "contact" and row["end_kind"] == "contact"
            and float(row["magnitude"]) >= LEAST_MAGNITUDE
            and float(row["begin_sun_altitude_deg"]) >= LEAST_ALTITUDE_DEG
            and float(row["end_sun_altitude_deg"]) >= LEAST_ALTITUDE_DEG)


def central(row):
    return row["type"] in ("total", "annular") and row["c2_kind"] == "contact" \
        and row["c3_kind"] == "contact"


def spread(rows, count):
    if len(rows) <= count:
        return list(rows)
    return [rows[(2 * i + 1) * len(rows) // (2 * count)] for i in range(count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--umbrant", default="build/umbrant")
    parser.add_argument("--ephe-dir", default="/usr/share/libswe/ephe")
    parser.add_argument("--cc", default="cc")
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        contacts = os.path.join(tmp, "contacts")
        subprocess.run([args.cc, "-O2", "-o", contacts,
                        os.path.join(here, "de431_local", "contacts.c"), "-lswe", "-lm"],
                       check=True)
        sites_file = os.path.join(tmp, "sites.csv")
        with open(sites_file, "w", newline="") as f:
            w = csv.writer(f)
            w.writerow(["name", "lat", "lon", "elevation"])
            for s in SITES + [EXTRA_SITE]:
                w.writerow(s)
        site_of = {s[0]: s for s in SITES + [EXTRA_SITE]}
        chosen = []
        for first, last in ERAS:
            rows = umbrant_rows(args.umbrant, sites_file, first, last)
            for site in SITES:
                mine = [r for r in rows if r["site"] == site[0] and usable(r)]
                picked = spread(mine, SPREAD_PER_RANGE)
                picked += [r for r in spread([r for r in mine if central(r)], CENTRAL_PER_RANGE)
                           if r not in picked]
                chosen += sorted(picked, key=lambda r: float(r["max_jd_ut"]))
        extra = [r for r in umbrant_rows(args.umbrant, sites_file, 2041, 2041)
                 if r["site"] == EXTRA_SITE[0] and r["date"] == EXTRA_DATE]
        chosen += extra
        queries = "".join(
            f"{i} {float(r['max_jd_ut']) - 1.0:.6f} {r['delta_t_s']} {site_of[r['site']][1]} "
            f"{site_of[r['site']][2]} {site_of[r['site']][3]}\n" for i, r in enumerate(chosen))
        answers = subprocess.run([contacts, args.ephe_dir], input=queries, check=True,
                                 capture_output=True, text=True).stdout.split("\n")
    version = subprocess.run([args.umbrant, "--version"], capture_output=True,
                             text=True).stdout.strip()
    print("# Local circumstances of solar eclipses from the JPL DE431 files as the Swiss")
    print("# Ephemeris 2.10.03 reads them (libswe, swe-basic-data and swe-standard-data in")
    print(f"# {args.ephe_dir}), at the Delta T that umbrant uses for each eclipse.")
    print("# Recorded by tools/record_de431_local_fixture.py with")
    print(f"#   {version}")
    print("# from tools/de431_local/contacts.c: for each row, swe_set_delta_t_userdef(delta_t_s")
    print("# / 86400), swe_set_astro_models(\"0,8,8,4,3,0,0,2\") (IAU 2006 precession, frame")
    print("# bias and sidereal time, IAU 2000B nutation, as umbrant's modern model), then")
    print("# swe_sol_eclipse_when_loc(max_jd_ut - 1, SEFLG_SWIEPH, {lon, lat, elev_m}) and")
    print("# swe_sol_eclipse_how for the Sun's altitude; the rows chosen from")
    print("# umbrant --sites SITES --from FIRST --to LAST --model modern --format csv")
    print("# for the ranges " + ", ".join(f"{a}..{b}" for a, b in ERAS) + f" and {EXTRA_DATE}")
    print(f"# at {EXTRA_SITE[0]}: magnitude >= {LEAST_MAGNITUDE}, both outer contacts are contacts")
    print(f"# with the Sun >= {LEAST_ALTITUDE_DEG} deg high; per site and range {SPREAD_PER_RANGE} "
          f"spread over the range")
    print(f"# and up to {CENTRAL_PER_RANGE} central ones; kept where the library finds the eclipse "
          f"within")
    print(f"# {SAME_ECLIPSE_DAYS} day and sees C1 and C4.")
    print("# Latitude north, longitude east (deg), elevation (m); delta_t_s the program's (s);")
    print("# Julian Days UT of the library's greatest eclipse and contacts (\"-\" where")
    print("# not central); c1_k, c4_k the outer contacts for a Moon of umbrant's radius,")
    print("# k = 0.272476 Earth radii, instead of the library's 1738.15 km (0.26 km larger),")
    print("# found by contacts.c on the library's topocentric places (with the library's")
    print("# radius the same search gives its C1 and C4 to 1e-8 day); magnitude its")
    print("# attr[0]; altitudes the Sun's true altitude (deg).")
    print("\t".join(["site", "lat", "lon", "elev_m", "date", "delta_t_s", "type", "magnitude",
                     "max_jd_ut", "c1_jd_ut", "c2_jd_ut", "c3_jd_ut", "c4_jd_ut",
                     "c1_k_jd_ut", "c4_k_jd_ut", "c1_sun_alt_deg", "c4_sun_alt_deg"]))
    dropped = 0
    worst_own = 0.0
    for line in answers:
        if not line:
            continue
        f = line.split()
        r = chosen[int(f[0])]
        flags = int(f[1])
        mx, c1, c2, c3, c4 = (float(x) for x in f[2:7])
        seen = flags & SE_ECL_1ST_VISIBLE and flags & SE_ECL_4TH_VISIBLE
        if abs(mx - float(r["max_jd_ut"])) > SAME_ECLIPSE_DAYS or not seen:
            dropped += 1
            continue
        # The search of contacts.c with the library's own radius must find
        # the library's contacts: that proves its geometry is the library's.
        own = max(abs(float(f[11]) - c1), abs(float(f[12]) - c4)) * 86400.0
        worst_own = max(worst_own, own)
        if own > 0.02:
            sys.exit(f"record_de431_local_fixture: {r['site']} {r['date']}: the contacts' "
                     f"search misses the library's by {own:.3f} s")
        kind = "total" if flags & SE_ECL_TOTAL else "annular" if flags & SE_ECL_ANNULAR \
            else "partial"
        inner = [f"{c2:.8f}", f"{c3:.8f}"] if kind != "partial" else ["-", "-"]
        site = site_of[r["site"]]
        print("\t".join([site[0], str(site[1]), str(site[2]), str(site[3]), r["date"],
                         r["delta_t_s"], kind, f[7], f"{mx:.8f}", f"{c1:.8f}", *inner,
                         f"{c4:.8f}", f[13], f[14], f[8], f[10]]))
    print(f"record_de431_local_fixture: {len(chosen) - dropped} rows, {dropped} left out; "
          f"the contacts' search within {worst_own:.4f} s of the library's", file=sys.stderr)


if __name__ == "__main__":
    main()
