// Global circumstances against NASA's Five Millennium Canon of Solar
// Eclipses (tests/data/nasa_5mcse_besselian.tsv and the canon's catalogue
// of types), and the point under the shadow's axis against the program's
// own local circumstances.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "canon/lunation_pass.h"
#include "ephem/longitude_convention.h"
#include "eclipse/global_circumstances.h"
#include "eclipse/shadow_point.h"
#include "local/circumstances.h"
#include "time/civil_instant.h"
#include "time/time_units.h"

namespace {

// NASA's global circumstances (the table's last columns; 2024 from the
// canon's catalogue and NASA's page of the eclipse, as the table leaves
// them blank): gamma and the magnitude to 1e-4, the place to 0.1 deg, the
// width to 0.1 km, the duration to the second, with the Delta T NASA used.
// Measured in 2017 and 2024: gamma within 2e-5, the magnitude 3e-5, the
// place 0.05 deg (NASA's rounding), the width 0.1 km, the duration 0.15 s.
struct NasaGlobal {
    std::int32_t lunation;
    const char* date;  // UT, of greatest eclipse
    GlobalType type;
    double gamma, magnitude, latitude, longitude_east, width_km, duration_s;
    double gamma_tolerance;  // 0.0005 in 1900-2100; NASA's ancient Moon is
                             // minutes of time away from the modern model's
};
constexpr NasaGlobal nasa_globals[] = {
    {1455, "2017-08-21", GlobalType::total, 0.4367, 1.0306, 37.0, -87.7, 114.7, 160, 0.0005},
    {1537, "2024-04-08", GlobalType::total, 0.3431, 1.0566, 25.3, -104.1, 197.5, 268, 0.0005},
    {-30413, "-0559-01-24", GlobalType::total, 0.0540, 1.0248, NAN, NAN, 84.6, 142, 0.001},
    {-22302, "0096-11-03", GlobalType::annular, 0.5836, 0.9159, NAN, NAN, 391.5, 678, 0.001},
};

TEST(GlobalCircumstances, AgreeWithNasasCanon) {
    for (const NasaGlobal& n : nasa_globals) {
        SCOPED_TRACE(n.date);
        const std::optional<EclipseElements> e = eclipse_elements(n.lunation);
        ASSERT_TRUE(e);
        const GlobalCircumstances g = global_circumstances(*e);
        EXPECT_EQ(iso_date(civil_instant(g.greatest_jd_ut)), n.date);
        EXPECT_EQ(g.type, n.type);
        EXPECT_NEAR(g.gamma, n.gamma, n.gamma_tolerance);
        EXPECT_NEAR(g.magnitude, n.magnitude, 0.0005);
        // The place moves with Delta T, NASA's in antiquity hours from the
        // modern model's: compared in 1900-2100 only, within 0.1 degree
        // (NASA's rounding to the tenth is half of it).
        if (!std::isnan(n.latitude)) {
            EXPECT_NEAR(g.latitude_deg, n.latitude, 0.1);
            EXPECT_NEAR(g.longitude_east_deg, n.longitude_east, 0.1);
        }
        ASSERT_TRUE(g.width_km && g.duration_s);
        EXPECT_NEAR(*g.width_km, n.width_km, 1.0);
        EXPECT_NEAR(*g.duration_s, n.duration_s, 1.0);
    }
}

// The global type, hybrid included, of eclipses of NASA's catalogue.
TEST(GlobalCircumstances, TypeAsNasasCatalogue) {
    struct Case {
        const char* date;
        GlobalType type;
    };
    constexpr Case cases[] = {
        {"2013-11-03", GlobalType::hybrid},  {"2023-04-20", GlobalType::hybrid},
        {"2031-11-14", GlobalType::hybrid},  {"2024-04-08", GlobalType::total},
        {"2024-10-02", GlobalType::annular}, {"2025-03-29", GlobalType::partial},
        {"2026-02-17", GlobalType::annular}, {"2026-08-12", GlobalType::total},
        {"2027-08-02", GlobalType::total},   {"2011-01-04", GlobalType::partial},
        {"2003-05-31", GlobalType::annular}, {"1999-08-11", GlobalType::total},
    };
    for (const Case& c : cases) {
        const int year = std::stoi(c.date);
        const int month = std::stoi(std::string(c.date).substr(5, 2));
        bool found = false;
        const auto guess = static_cast<std::int32_t>(
            std::lround((year - 1900.0 + (month - 0.5) / 12.0) * 12.3685));
        for (std::int32_t k = guess - 2; k <= guess + 2 && !found; ++k) {
            const std::optional<EclipseElements> e = eclipse_elements(k);
            if (!e) continue;
            const GlobalCircumstances g = global_circumstances(*e);
            if (iso_date(civil_instant(g.greatest_jd_ut)) != c.date) continue;
            found = true;
            EXPECT_EQ(global_type_name(g.type), std::string(global_type_name(c.type))) << c.date;
        }
        EXPECT_TRUE(found) << c.date;
    }
}

// Where the elements put the axis on the ground, the program's own one-site
// evaluation sees the Moon's centre on the Sun's: the elements, the
// longitude's sign, Delta T in mu and the ellipsoid agree with the local
// circumstances. At greatest eclipse and an hour either side of it.
TEST(ShadowPoint, TheAxisPointSeesTheCentresTogether) {
    for (const std::int32_t lunation : {1232, 1455, 1525, 1537, 1543, 1566, 1578, -30413, 13615}) {
        SCOPED_TRACE(lunation);
        const std::optional<EclipseElements> e = eclipse_elements(lunation);
        ASSERT_TRUE(e);
        for (const double from_greatest : {-1.0, 0.0, 1.0}) {
            const double t = e->greatest_hours + from_greatest;
            const std::optional<AxisPoint> p = axis_point(e->elements, t);
            if (!p) continue;  // the axis is off the Earth an hour away
            Evaluation ev{};
            ev.model = EphemerisModel::modern;
            ev.site = site_geometry(ObserverSite{p->latitude_deg,
                                                 flip_longitude_convention(p->longitude_east_deg),
                                                 0.0});
            const double jde = e->elements.t0_jde + t / hours_per_day;
            begin_candidate(ev, jde, 0.1);
            EXPECT_LT(separation_function(ev, 0.0) * 3600.0, 0.05) << from_greatest << " h";
            // The Sun's altitude is the geometric one there.
            sun_altitude_function(ev, 0.0);
            EXPECT_NEAR(ev.last.sun_horizontal.altitude, p->sun_altitude_deg, 0.01);
        }
    }
}

// The duration at greatest eclipse against the one-site evaluation on the
// central line: its totality or annularity within 0.05 s of the elements'
// (measured: 0.011 s at most over these six eclipses; both take the discs'
// topocentric radii, asin(k / D') for the Moon, where the older first-order
// augmentation of k times the parallax gave 1.0 to 1.1 s less).
TEST(ShadowPoint, TheCentralDurationAgreesWithTheLocalCircumstances) {
    for (const std::int32_t lunation : {1455, 1525, 1537, 1543, 1566, 1578}) {
        SCOPED_TRACE(lunation);
        const std::optional<EclipseElements> e = eclipse_elements(lunation);
        ASSERT_TRUE(e);
        const GlobalCircumstances g = global_circumstances(*e);
        ASSERT_TRUE(g.duration_s);
        const ObserverSite site{g.latitude_deg, flip_longitude_convention(g.longitude_east_deg),
                                0.0};
        const std::optional<CandidateStart> start = start_candidate(lunation, EphemerisModel::modern);
        ASSERT_TRUE(start);
        const LunationQuery query{site_geometry(site, EphemerisModel::modern),
                                  EphemerisModel::modern, 0.0, false};
        const std::vector<EclipseRecord> records = candidate_records(*start, query);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_TRUE(records[0].central);
        EXPECT_NEAR(records[0].central_duration_s, *g.duration_s, 0.05);
        EXPECT_EQ(records[0].type == EclipseType::total,
                  g.type == GlobalType::total || g.type == GlobalType::hybrid);
        EXPECT_NEAR(records[0].maximum.jd_ut, g.greatest_jd_ut, 0.5 / seconds_per_day);
    }
}

}  // namespace
