#!/usr/bin/env bash
# Records tests/data/elp_mpp02_de431.tsv: the Moon's geometric geocentric
# place from the Swiss Ephemeris (Debian's swetest 2.10.03) reading its
# compressed JPL DE431 files (Debian swe-basic-data and swe-standard-data,
# /usr/share/libswe/ephe), at 66 instants of dynamical time from -1000 to
# 4000, denser in 1800-2400, where the ELP/MPP02 Moon is held closest.
# Two frames per instant: the mean ecliptic and equinox of date (-nonut, no
# nutation) and the mean ecliptic and equinox of J2000 (-j2000). Geometric
# (-true): no light time, no aberration. Needs swetest and the data files;
# changes nothing else.
#   bash tools/record_elp_mpp02_fixture.sh > tests/data/elp_mpp02_de431.tsv
set -euo pipefail
ephe=${SWE_EPHE_DIR:-/usr/share/libswe/ephe}
[ -e "$ephe/semo_18.se1" ] || { echo "no DE431 Moon file in $ephe" >&2; exit 1; }
# Instants: Julian Day (TT) of the Julian epoch year y, 2451545 + (y - 2000)
# * 365.25, plus a fraction of a lunation that grows by 0.37 day from one row
# to the next, so the rows sample the Moon at every elongation rather than
# near one phase.
years=(-1000 -900 -800 -600 -400 -200 0 200 400 600 800 1000 1200 1400 1600 1700
       1800 1817 1833 1850 1867 1883 1900 1917 1933 1950 1967 1983 2000 2008
       2017 2024 2033 2041 2050 2067 2083 2100 2117 2133 2150 2167 2183 2200
       2217 2233 2250 2267 2283 2300 2333 2367 2400
       2600 2800 3000 3200 3400 3600 3800 4000 -950 -50 50 3950 1000.5)
jds=()
k=0
for y in "${years[@]}"; do
  jds+=("$(awk -v y="$y" -v k="$k" 'BEGIN { printf "%.5f", 2451545.0 + (y - 2000.0) * 365.25 + (k * 0.37) % 29.5 }')")
  k=$((k + 1))
done
flags="-p1 -eswe -edir$ephe -true -head"
echo "# The Moon's geometric geocentric place from the JPL DE431 files through"
echo "# the Swiss Ephemeris 2.10.03: Julian Day (TT); longitude, latitude"
echo "# (degrees) and distance (km) on the mean ecliptic and equinox of date;"
echo "# longitude and latitude (degrees) on the mean ecliptic and equinox of"
echo "# J2000. Recorded by tools/record_elp_mpp02_fixture.sh, one pair of"
echo "# commands per row, JD the row's first field:"
echo "#   swetest -jJD $flags -nonut -fJlbw"
echo "#   swetest -jJD $flags -j2000 -fJlb"
echo -e "jd_tt\tlon_date_deg\tlat_date_deg\tdist_km\tlon_j2000_deg\tlat_j2000_deg"
for jd in "${jds[@]}"; do
  # shellcheck disable=SC2086
  read -r j lon lat dist < <(swetest -j"$jd" $flags -nonut -fJlbw)
  # shellcheck disable=SC2086
  read -r _ lon0 lat0 < <(swetest -j"$jd" $flags -j2000 -fJlb)
  echo -e "$jd\t$lon\t$lat\t$dist\t$lon0\t$lat0"
done
