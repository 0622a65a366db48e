// The Besselian elements against NASA's Five Millennium Canon of Solar
// Eclipses (Espenak and Meeus 2006), tests/data/nasa_5mcse_besselian.tsv,
// and the cubic fit against the elements computed directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "canon/lunation_range.h"
#include "eclipse/besselian_elements.h"
#include "eclipse/global_circumstances.h"
#include "ephem/numeric.h"
#include "time/civil_instant.h"
#include "time/time_units.h"

namespace {

// One row of NASA's table: the coefficients as published (x, y cubic; d,
// l1, l2 quadratic; mu linear) and the global circumstances.
struct NasaRow {
    std::string date;  // of greatest eclipse in TT, astronomical year, "-559-01-25"
    double t0_hours;
    double x[4], y[4], d[3], l1[3], l2[3], mu[2];
    double tan_f1, tan_f2;
    std::vector<std::string> global;  // delta_t_s, type, gamma, magnitude, ge_lat,
                                      // ge_lon_east, width, duration; empty where blank
};

std::vector<NasaRow> nasa_rows() {
    std::ifstream in(UMBRANT_TEST_DATA "/nasa_5mcse_besselian.tsv");
    EXPECT_TRUE(in.good());
    std::vector<NasaRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        f.resize(31);
        NasaRow r{};
        r.date = f[0];
        std::size_t at = 1;
        const auto next = [&] { return std::stod(f[at++]); };
        r.t0_hours = next();
        for (double& v : r.x) v = next();
        for (double& v : r.y) v = next();
        for (double& v : r.d) v = next();
        for (double& v : r.l1) v = next();
        for (double& v : r.l2) v = next();
        for (double& v : r.mu) v = next();
        r.tan_f1 = next();
        r.tan_f2 = next();
        r.global.assign(f.begin() + 23, f.begin() + 31);
        rows.push_back(r);
    }
    return rows;
}

// "-559-01-25" as NASA writes it, from a Julian Day in TT.
std::string nasa_date(double jde) {
    const CivilInstant at = civil_instant(jde);
    return std::to_string(at.year) + (at.month < 10 ? "-0" : "-") + std::to_string(at.month) +
           (at.day < 10 ? "-0" : "-") + std::to_string(at.day);
}

// The eclipse whose greatest eclipse falls on the row's TT date.
std::optional<EclipseElements> eclipse_of(const NasaRow& row) {
    const int year = std::stoi(row.date.substr(0, row.date.size() - 6));
    const int month = std::stoi(row.date.substr(row.date.size() - 5, 2));
    const auto guess = static_cast<std::int32_t>(std::lround(lunation_for_year(year + (month - 0.5) / 12.0)));
    for (std::int32_t k = guess - 2; k <= guess + 2; ++k) {
        std::optional<EclipseElements> e = eclipse_elements(k);
        if (e && nasa_date(e->elements.t0_jde + e->greatest_hours / hours_per_day) == row.date) {
            return e;
        }
    }
    return std::nullopt;
}

// How far each element may lie from NASA's in 1900-2100. NASA's elements
// come from VSOP87 and the full ELP-2000/82; the modern model's from
// ELP/MPP02 and the whole VSOP87 in the IAU 2006/2000B frame. Measured on
// 2017 and 2024: x 2.4e-5, y 3e-6 Earth radii, d 1.5e-5 deg, l1 and l2
// 8e-7, tan f 3e-8, mu 1.2e-5 deg (mu is the ephemeris hour angle, so the
// difference of Delta T, 70.3 s NASA's against 68.9 s here in 2017, does
// not enter it), every higher coefficient within 5e-7 of NASA's. The
// bounds are about twice those, below the field's 1e-4 (x, y), 5e-5 deg
// (d), 5e-5 (l1, l2) and 5e-7 (tan f). (l1 and l2 were 5e-6 low while the
// Sun's radius in Earth radii was 109.1224 for its own sin 959.63" /
// sin 8.794" = 109.12287, and its distance took sin 8.794" rounded.)
struct Tolerance {
    double x, y, d, l, tan_f, mu;
};
constexpr Tolerance modern_era{5e-5, 1e-5, 3e-5, 2e-6, 1e-7, 3e-5};

TEST(BesselianElements, AgreeWithNasasCanonIn2017And2024) {
    for (const NasaRow& row : nasa_rows()) {
        if (row.date.rfind("20", 0) != 0) continue;
        SCOPED_TRACE(row.date);
        const std::optional<EclipseElements> found = eclipse_of(row);
        ASSERT_TRUE(found);
        const BesselianElements& e = found->elements;
        const CivilInstant t0 = civil_instant(e.t0_jde);
        EXPECT_EQ(t0.hour, row.t0_hours);
        EXPECT_EQ(t0.minute, 0);
        for (int n = 0; n < 4; ++n) {
            EXPECT_NEAR(e.x.c[n], row.x[n], modern_era.x) << "x" << n;
            EXPECT_NEAR(e.y.c[n], row.y[n], modern_era.y) << "y" << n;
        }
        for (int n = 0; n < 3; ++n) {
            EXPECT_NEAR(e.d.c[n], row.d[n], modern_era.d) << "d" << n;
            EXPECT_NEAR(e.l1.c[n], row.l1[n], modern_era.l) << "l1 " << n;
            EXPECT_NEAR(e.l2.c[n], row.l2[n], modern_era.l) << "l2 " << n;
        }
        // mu is the ephemeris hour angle, as NASA's: Delta T does not enter it.
        EXPECT_NEAR(e.mu.c[0], row.mu[0], modern_era.mu);
        EXPECT_NEAR(e.mu.c[1], row.mu[1], modern_era.mu);
        EXPECT_NEAR(e.tan_f1.c[0], row.tan_f1, modern_era.tan_f);
        EXPECT_NEAR(e.tan_f2.c[0], row.tan_f2, modern_era.tan_f);
    }
}

// In antiquity NASA's Moon and the modern model's part by minutes of time
// (x by 1.4e-2 Earth radii at -559), but what does not depend on the Moon's
// place along its orbit holds: the direction of the axis (d, mu) and the
// shadow's size. The direction is referred to the equator of date, whose
// precession is IAU 2006 in the modern model (ERFA) and IAU 1976 in NASA's
// canon: the two part by about 0.3" a century in the equinox, 2.8" in d and
// 7" in mu at -559 (measured), hence the wider limits there.
TEST(BesselianElements, AncientAxisAndShadowAgreeWithNasasCanon) {
    int ancient = 0;
    for (const NasaRow& row : nasa_rows()) {
        if (row.date.rfind("20", 0) == 0) continue;
        SCOPED_TRACE(row.date);
        const std::optional<EclipseElements> found = eclipse_of(row);
        ASSERT_TRUE(found);
        const BesselianElements& e = found->elements;
        EXPECT_NEAR(e.d.c[0], row.d[0], 1.2e-3);
        EXPECT_NEAR(e.mu.c[0], row.mu[0], 3e-3);
        EXPECT_NEAR(e.mu.c[1], row.mu[1], 1e-5);
        EXPECT_NEAR(e.l1.c[0], row.l1[0], 2e-5);
        EXPECT_NEAR(e.l2.c[0], row.l2[0], 2e-5);
        EXPECT_NEAR(e.tan_f1.c[0], row.tan_f1, 5e-7);
        EXPECT_NEAR(e.tan_f2.c[0], row.tan_f2, 5e-7);
        EXPECT_NEAR(e.x.c[1], row.x[1], 5e-5);
        EXPECT_NEAR(e.y.c[1], row.y[1], 5e-5);
        ++ancient;
    }
    EXPECT_GT(ancient, 0) << "no row before 2000 in the table";
}

// The elements from the DE431 files (the Swiss Ephemeris's apparent places
// put through the same formulas, tests/data/swe_de431_elements.tsv,
// tools/record_swe_eclipses.c) at the greatest eclipse of 70 eclipses of
// -1990..2910, against the program's cubic at the same TT instant. x and
// y decide the path; they hold to the field's bounds: 5e-5 Earth radii
// within a century of 2000, 5e-4 within 1,500 years, 3e-3 beyond.
// Measured worst (22, 23 and 25 eclipses): x, y 3.0e-5, 2.8e-4, 1.3e-3
// (ELP/MPP02 against DE431's Moon, growing with the square of the time from
// today as the tidal terms do); d 6e-6, 6.4e-5, 9.6e-4 deg and mu 1.8e-5,
// 1.0e-4, 1.5e-3 deg (the equator and equinox of date, IAU 2006 here
// against the Swiss Ephemeris's own precession); l1 and l2 within 7e-7
// everywhere (the Moon's distance). The eclipse of 1935 January 5 (gamma
// -1.538, NASA's magnitude 0.0013) is among them: the penumbra reaches the
// Earth's limb by 0.003 Earth radii only.
TEST(BesselianElements, AgreeWithElementsFromTheDe431Files) {
    std::ifstream in(UMBRANT_TEST_DATA "/swe_de431_elements.tsv");
    ASSERT_TRUE(in.good());
    struct Era {
        double years_from_2000;
        double xy, d, mu, l;
    };
    constexpr Era eras[] = {
        {100.0, 5e-5, 1.2e-5, 4e-5, 1e-6},
        {1500.0, 5e-4, 1.3e-4, 2e-4, 1e-6},
        {4000.0, 3e-3, 2e-3, 3e-3, 1.5e-6},
    };
    double worst[3] = {0.0, 0.0, 0.0};
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("jd_tt", 0) == 0) continue;
        std::istringstream f(line);
        double jde, x, y, d, mu, l1, l2;
        f >> jde >> x >> y >> d >> mu >> l1 >> l2;
        SCOPED_TRACE(line);
        ++rows;
        const double year = 2000.0 + (jde - 2451545.0) / 365.25;
        const auto guess = static_cast<std::int32_t>(std::lround(lunation_for_year(year)));
        std::optional<EclipseElements> found;
        for (std::int32_t k = guess - 2; k <= guess + 2 && !found; ++k) {
            std::optional<EclipseElements> e = eclipse_elements(k);
            if (e && std::fabs(e->elements.t0_jde + e->greatest_hours / hours_per_day - jde) < 0.1) {
                found = e;
            }
        }
        ASSERT_TRUE(found);
        const InstantElements at =
            elements_at(found->elements, (jde - found->elements.t0_jde) * hours_per_day);
        int era = 0;
        while (std::fabs(year - 2000.0) > eras[era].years_from_2000) ++era;
        const Era& bound = eras[era];
        EXPECT_NEAR(at.x, x, bound.xy);
        EXPECT_NEAR(at.y, y, bound.xy);
        EXPECT_NEAR(at.d_deg, d, bound.d);
        EXPECT_NEAR(normalize_degrees(at.mu_deg - mu + 180.0, 360.0) - 180.0, 0.0, bound.mu);
        EXPECT_NEAR(at.l1, l1, bound.l);
        EXPECT_NEAR(at.l2, l2, bound.l);
        worst[era] = std::max({worst[era], std::fabs(at.x - x), std::fabs(at.y - y)});
    }
    EXPECT_EQ(rows, 70);
    std::cout << "x, y against DE431: worst " << worst[0] << " within a century of 2000, " << worst[1]
              << " within 1,500 years, " << worst[2] << " beyond, over " << rows << " eclipses\n";
}

// The cubic against the elements computed at the instant, over the six
// hours of the fit, for eclipses of five millennia: a wrong power, a lost
// term or mu not carried past 360 shows here.
TEST(BesselianElements, TheCubicFollowsTheDirectElements) {
    for (const std::int32_t lunation : {-35865, -30413, -22302, 1232, 1455, 1537, 1566, 13615}) {
        SCOPED_TRACE(lunation);
        const std::optional<EclipseElements> found = eclipse_elements(lunation);
        ASSERT_TRUE(found);
        const BesselianElements& e = found->elements;
        double worst_xy = 0.0, worst_d = 0.0, worst_mu = 0.0, worst_l = 0.0;
        for (double t = -3.0; t <= 3.0; t += 0.125) {
            const InstantElements direct =
                instant_elements(geocentric_pair(e.t0_jde + t / hours_per_day));
            const InstantElements fitted = elements_at(e, t);
            worst_xy = std::max({worst_xy, std::fabs(direct.x - fitted.x),
                                 std::fabs(direct.y - fitted.y)});
            worst_d = std::max(worst_d, std::fabs(direct.d_deg - fitted.d_deg));
            worst_mu = std::max(worst_mu, std::fabs(normalize_degrees(
                                              direct.mu_deg - fitted.mu_deg + 180.0, 360.0) - 180.0));
            worst_l = std::max({worst_l, std::fabs(direct.l1 - fitted.l1),
                                std::fabs(direct.l2 - fitted.l2)});
        }
        EXPECT_LT(worst_xy, 2e-7);
        EXPECT_LT(worst_d, 1e-8);
        EXPECT_LT(worst_mu, 1e-6);
        EXPECT_LT(worst_l, 1e-8);
    }
}

TEST(BesselianElements, TheEpochIsTheWholeHourNearestGreatestEclipse) {
    for (const std::int32_t lunation : {-30413, 1232, 1455, 1537, 1566}) {
        const std::optional<EclipseElements> found = eclipse_elements(lunation);
        ASSERT_TRUE(found);
        EXPECT_LE(std::fabs(found->greatest_hours), 0.5) << lunation;
        const double hours = (found->elements.t0_jde - 0.5) * hours_per_day;
        EXPECT_NEAR(hours, std::round(hours), 1e-6) << lunation;
    }
    EXPECT_DOUBLE_EQ(nearest_whole_hour(2451545.0 + 0.4 / 24.0), 2451545.0);
    EXPECT_DOUBLE_EQ(nearest_whole_hour(2451545.0 + 0.6 / 24.0), 2451545.0 + 1.0 / 24.0);
    EXPECT_DOUBLE_EQ(nearest_whole_hour(2451544.99), 2451545.0);
}

}  // namespace
