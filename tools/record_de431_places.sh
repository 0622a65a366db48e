#!/usr/bin/env bash
# Records tests/data/swetest_de431_places.tsv: the apparent geocentric right
# ascension and declination of the Sun and the Moon (true equator and
# equinox of date, light time and aberration included) and their geometric
# distances, at 33 instants of dynamical time from -1000 to 4000, from the
# JPL DE431 files as the Swiss Ephemeris 2.10.03 reads them (Debian's
# swetest with swe-standard-data, installed in /usr/share/libswe/ephe).
# Needs swetest and swe-standard-data; changes nothing else.
#   bash tools/record_de431_places.sh > tests/data/swetest_de431_places.tsv
set -euo pipefail
ephe=/usr/share/libswe/ephe
# One instant every 5000/30 years from -1000 to 4000, each at a different hour so
# that the hours of the day are sampled too; and 1999 August 11 and 2024
# April 8 near their eclipses.
instants=()
for k in $(seq 0 30); do
  instants+=("$(awk -v k="$k" 'BEGIN { printf "%.4f", 1355807.5 + k * 60875.0 + (k * 0.137) % 1 }')")
done
instants+=(2451401.9400 2460409.2800)
echo "# Apparent places of the Sun and the Moon from the JPL DE431 files,"
echo "# recorded by tools/record_de431_places.sh with, for each instant JD (TT):"
echo "#   swetest -eswe -edir$ephe -bjJD -p0 -fPad -n1 -head -g,"
echo "#   swetest -eswe -edir$ephe -bjJD -p0 -fPR -n1 -head -g, -true"
echo "# and the same with -p1 for the Moon. Right ascension and declination in"
echo "# degrees (printed to 1e-7 deg), distances geometric, AU (the Moon's"
echo "# converted to km with 149597870.7 km, printed to 0.15 km)."
echo -e "jd_tt\tsun_ra_deg\tsun_dec_deg\tsun_au\tmoon_ra_deg\tmoon_dec_deg\tmoon_km"
field() { tr -d ' ' | cut -d, -f"$1"; }
for jd in "${instants[@]}"; do
  sun=$(swetest -eswe -edir$ephe -bj"$jd" -p0 -fPad -n1 -head -g,)
  sun_r=$(swetest -eswe -edir$ephe -bj"$jd" -p0 -fPR -n1 -head -g, -true)
  moon=$(swetest -eswe -edir$ephe -bj"$jd" -p1 -fPad -n1 -head -g,)
  moon_r=$(swetest -eswe -edir$ephe -bj"$jd" -p1 -fPR -n1 -head -g, -true)
  moon_km=$(awk -v r="$(echo "$moon_r" | field 2)" 'BEGIN { printf "%.2f", r * 149597870.7 }')
  echo -e "$jd\t$(echo "$sun" | field 2)\t$(echo "$sun" | field 3)\t$(echo "$sun_r" | field 2)\t$(echo "$moon" | field 2)\t$(echo "$moon" | field 3)\t$moon_km"
done
