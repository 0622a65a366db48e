#!/usr/bin/env bash
# Records tests/data/swetest_saros.tsv: the saros series and member that the
# Swiss Ephemeris (Debian's swetest 2.10.03, Moshier's analytical ephemeris,
# no data files) gives for every solar eclipse it finds seen from two sites,
# Munich (48.14 N, 11.58 E) and Babylon (32.55 N, 44.42 E), in 1900-2100 and
# in -700..-500. Needs swetest (apt-get install swetest); changes nothing
# else.
#   bash tools/record_saros_fixture.sh > tests/data/swetest_saros.tsv
set -euo pipefail
sites=("Munich 11.58,48.14,0" "Babylon 44.42,32.55,0")
# Begin (swetest's -b, day.month.year, Julian before 1582) and the Julian
# Day of 0h UT on the day after the range: 1900 January 1 to 2100 December
# 31 (2101 January 1 is JD 2488434.5), and -700 January 1 to -500 December
# 31 in the Julian calendar (-499 January 1 is JD 1538798.5).
ranges=("1.1.1900 2488434.5" "1.1.-700 1538798.5")
echo "# The saros series and member of swetest -solecl -local, one line per"
echo "# eclipse seen: site, Julian Day (UT) of greatest eclipse, the date as"
echo "# swetest prints it, series, member. Recorded by"
echo "# tools/record_saros_fixture.sh with these commands:"
for site in "${sites[@]}"; do
  set -- $site
  for range in "${ranges[@]}"; do
    set -- $site $range
    echo "#   swetest -solecl -local -geopos$2 -emos -b$3 -n150"
  done
done
echo -e "site\tjd_ut\tdate\tsaros\tmember"
for site in "${sites[@]}"; do
  for range in "${ranges[@]}"; do
    set -- $site $range
    swetest -solecl -local -geopos"$2" -emos -b"$3" -n150 |
      awk -v site="$1" -v last="$4" '
        /saros [0-9]/ {
          for (i = 1; i <= NF; ++i) if ($i == "saros") { split($(i + 1), s, "/"); jd = $(i + 2) }
          if (jd + 0 < last + 0) printf "%s\t%s\t%s\t%s\t%s\n", site, jd, $2, s[1], s[2]
        }'
  done
done
