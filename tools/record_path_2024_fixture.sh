#!/usr/bin/env bash
# Records tests/data/swetest_2024_path.tsv: the type of the eclipse of 2024
# April 8 that the Swiss Ephemeris (Debian's swetest 2.10.03, Moshier's
# analytical ephemeris, no data files) gives at points of a 0.25 degree
# grid across North America, in and around the path of totality, for the
# map's test. Kept are the points well clear of the path's limits: total
# for at least a minute, or partial of magnitude at most 0.98. Needs
# swetest (apt-get install swetest); changes nothing else.
#   bash tools/record_path_2024_fixture.sh > tests/data/swetest_2024_path.tsv
set -euo pipefail
# Latitude north and longitude east, degrees: along the path from Mexico to
# Newfoundland, and on either side of it.
points=(
  "25.5 -104.5" "28.75 -100.5" "32.75 -97.0" "35.5 -92.75" "37.5 -89.25" "40.0 -84.5"
  "40.5 -83.0" "43.0 -77.5" "44.75 -72.0" "46.5 -67.75"
  "29.75 -95.5" "41.75 -87.75" "33.75 -84.5" "40.75 -74.0" "35.25 -80.75" "39.0 -94.5"
  "45.0 -93.25" "30.25 -90.0" "38.75 -77.0" "42.25 -71.0" "27.5 -106.5" "36.0 -100.0"
)
echo "# The type of the eclipse of 2024 April 8 at points of a 0.25 degree grid,"
echo "# from swetest -solecl -local: latitude, longitude (east), type, magnitude,"
echo "# duration of totality (s). Recorded by tools/record_path_2024_fixture.sh"
echo "# with, for each point, the command"
echo "#   swetest -solecl -local -geoposLON,LAT,0 -emos -b1.4.2024 -n1"
echo -e "lat\tlon\ttype\tmagnitude\tduration_s"
for point in "${points[@]}"; do
  set -- $point
  swetest -solecl -local -geopos"$2,$1,0" -emos -b1.4.2024 -n1 |
    awk -v lat="$1" -v lon="$2" '
      /^(total|partial|annular)/ { type = $1; split($4, m, "/"); magnitude = m[1] }
      / min .* sec/ { duration = $1 * 60 + $3 }
      END {
        if ((type == "total" && duration >= 60) || (type == "partial" && magnitude <= 0.98))
          printf "%s\t%s\t%s\t%s\t%.1f\n", lat, lon, type, magnitude, duration
      }'
done
