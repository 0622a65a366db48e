#!/usr/bin/env bash
# Installs, from Debian's packages, whatever a fresh machine lacks to build
# and test umbrant. Does nothing when everything is there.
#   bash scripts/ensure-tools.sh          the tools of the build and of every test
#   bash scripts/ensure-tools.sh build    the build tools alone (scripts/run.sh)
set -euo pipefail
mode="${1:-all}"

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
# Civil time in named zones (--tz): Abseil's time zones and the system's
# time-zone database they read.
[ -f /usr/include/absl/time/time.h ] || missing+=(libabsl-dev)
[ -f /usr/share/zoneinfo/Europe/Berlin ] || missing+=(tzdata)
# The modern model's precession, nutation and Earth rotation: ERFA.
[ -f /usr/include/erfa.h ] || missing+=(liberfa-dev)
# The page and its API (umbrant serve): cpp-httplib, and pkg-config that
# gives its flags.
[ -f /usr/include/httplib.h ] || missing+=(libcpp-httplib-dev)
command -v pkg-config >/dev/null 2>&1 || missing+=(pkg-config)
if [ "$mode" != build ]; then
  [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
  # The dialogue fuzzer (scripts/fuzz.sh): clang 14 and its libFuzzer and
  # sanitizer runtimes.
  command -v clang++-14 >/dev/null 2>&1 || missing+=(clang-14)
  compgen -G '/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null ||
    missing+=(libclang-rt-14-dev)
  # The CSV and JSON tests read the JSON back with nlohmann-json.
  [ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
  # The manual page's test renders it with man and groff.
  command -v man >/dev/null 2>&1 || missing+=(man-db)
  command -v troff >/dev/null 2>&1 || missing+=(groff-base)
  # The SVG pictures' tests: an XML parser, a renderer and a PNG reader.
  [ -f /usr/include/tinyxml2.h ] || missing+=(libtinyxml2-dev)
  command -v rsvg-convert >/dev/null 2>&1 || missing+=(librsvg2-bin)
  [ -f /usr/include/png.h ] || missing+=(libpng-dev)
  # The maps' coastlines: GSHHG's low resolution and the netCDF library
  # that reads it (loaded by the program at run time).
  [ -f /usr/share/gmt-gshhg/binned_GSHHS_l.nc ] || missing+=(gmt-gshhg-low)
  ldconfig -p | grep -q 'libnetcdf\.so\.19 ' || missing+=(libnetcdf19)
  # The job array's check on a one-node cluster (scripts/slurm-check.sh).
  command -v slurmd >/dev/null 2>&1 || missing+=(slurm-wlm)
  command -v munged >/dev/null 2>&1 || missing+=(munge)
  # The calendar's tests parse it back with libical.
  [ -f /usr/include/libical/ical.h ] || missing+=(libical-dev)
  # The GeoJSON and KML of a path are read back with GDAL's ogrinfo.
  command -v ogrinfo >/dev/null 2>&1 || missing+=(gdal-bin)
  # README's Accuracy tables are measured with the Swiss Ephemeris
  # (tools/accuracy).
  command -v swetest >/dev/null 2>&1 || missing+=(swetest)
  # The JPL DE431 files that the DE431 fixtures were recorded from and that
  # tools/accuracy --ephemeris de431 reads (1800-2400 in swe-basic-data,
  # the rest of -5400..5400 in swe-standard-data).
  [ -f /usr/share/libswe/ephe/semo_18.se1 ] || missing+=(swe-basic-data)
  [ -f /usr/share/libswe/ephe/semom54.se1 ] || missing+=(swe-standard-data)
  # tools/record_de431_local_fixture.py compiles a small C program against
  # the Swiss Ephemeris library.
  [ -f /usr/include/swephexp.h ] || missing+=(libswe-dev)
  # The commit's tests watch its system calls with strace.
  command -v strace >/dev/null 2>&1 || missing+=(strace)
fi

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "umbrant needs these Debian packages: ${missing[*]} (run as root: apt-get install ${missing[*]})" >&2
    exit 1
  fi
  echo "Installing ${missing[*]} ..."
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
