// The modern model's Delta T band for a walk over many sites, from the
// candidate's elements: the Sun and the Moon described once per candidate
// in the fundamental frame (after the Explanatory Supplement to the
// Astronomical Ephemeris, HMSO 1961, ch. 9: the z axis along the line from
// the Moon's centre to the Sun's, x toward the east, y toward the north),
// and every site's nine minimisations made in that frame with a few
// polynomial evaluations and Newton steps instead of the Sun's and the
// Moon's fits, the sidereal time and the topocentric reduction at each
// instant.
//
// The elements are not the published ones (besselian_elements.h): no cones
// and no l1, l2, whose radii (NASA's k) are not the model's. They hold the
// Moon's centre x, y, z in the frame, the Moon's distance from the Sun, the
// axis's declination d (its sine and cosine) and its hour angle less the
// Earth rotation angle, each the interpolant through the model's own places
// (the candidate's Sun and Moon fits, apparent_places.h and
// apparent_moon_series.h) at Chebyshev nodes over the fits' stretch. From
// them the site's topocentric directions to both centres follow exactly,
// so the separation on the sky, both centres' distances from the site and
// the model's radii (modern_discs: the same formulae, with the distances
// as the evaluation takes them) give the model's magnitude and type at any
// instant, not the Besselian magnitude of the cones.
//
// Accuracy. Against the circumstances the evaluation computes from the same
// fits (series_circumstances) the frame's separation departs by at most
// 4.3e-9 deg and its magnitude by 8.1e-9 over the whole stretch of the fits
// (the elements' test: four eras, sites from pole to pole, Delta T at either
// end of its band). The minimum is found to solver_tolerance_days, as the
// direct band finds it; where it falls outside the stretch moved by the
// shift, the steps stop within that tolerance of the stretch's end, as the
// direct minimiser does, each at its own distance from it: there the
// magnitude changes fastest, 0.08" of separation in 1e-6 day (at most 23.4
// deg a day) over the Sun's diameter, some 4e-5. Over grids of four eras
// each sample equals the direct one (delta_t_band.h) within 1e-7 where its
// greatest eclipse lies inside the stretch and within 1.6e-5 where sunrise
// or sunset cuts it, and the types seen are the same (the guard test).
#pragma once


#include "canon/daylight_scan.h"
#include "canon/delta_t_band.h"
#include "canon/eclipse_record.h"
#include "ephem/apparent_moon_series.h"
#include "ephem/apparent_places.h"
#include "ephem/chebyshev.h"
#include "local/circumstances.h"

// Nodes of each of the frame's fits, over the stretch of the candidate's Sun
// and Moon fits (up to 1.06 days: a window of 0.5 day each side and the
// band's reach): the separation within 4.3e-9 deg of the fits' own
// (the elements' test), a thousandth of what would move a magnitude by
// 1e-5.
inline constexpr int band_element_nodes = 10;

// One quantity of the frame as a polynomial in u = offset / half_width
// (offset in days from the candidate's epoch, |u| <= 1): the sum of c[j]
// u^j, the Chebyshev interpolant through the nodes in powers of u, so that
// its value and its rate come from one pass.
struct FramePolynomial {
    int count;
    double c[max_chebyshev_nodes];
};

// The elements of one candidate, for any site.
struct BandElements {
    double epoch_jde;        // the candidate's epoch, JDE: offsets are from it
    double delta_t_days;     // the model's Delta T there
    double delta_t_sigma_s;  // its standard error, seconds
    double half_width_days;  // the fits hold offsets within +- this
    FramePolynomial x, y, z;     // the Moon's centre in the frame, Earth radii
    FramePolynomial moon_to_sun; // distance of the centres, Earth radii
    FramePolynomial sin_d, cos_d;  // of the axis's declination
    // The Greenwich hour angle of the axis's direction less the Earth
    // rotation angle, degrees: 15 (apparent sidereal time less the rotation
    // angle, hours) less the axis's right ascension, unwrapped.
    FramePolynomial axis_hour_angle_deg;
    FramePolynomial sun_radius_au;  // the Sun's distance from the Earth's centre
    ChebyshevFit moon_parallax_deg; // the Moon series' own (argument JDE)
};

// The elements from the candidate's epoch and its Sun and Moon fits (as an
// evaluation resumed from its start holds them: the Sun over
// sun_window.half_width_days either side, the Moon over the same stretch).
// About a dozen evaluations of the fits; pure.
BandElements band_elements(const CandidateEpoch& epoch, const SunInterpolator& sun_window,
                           const ApparentMoonSeries& moon);

// The model's circumstances that decide the band at offset_days (within the
// fits) for the site, Delta T moved by shift_days: of c only the separation
// of the centres, the radii (modern_discs) and the magnitude
// (eclipse_magnitude) are set.
InstantCircumstances element_circumstances(const BandElements& elements,
                                           const SiteGeometry& site, double shift_days,
                                           double offset_days);

// One sample of the band from the elements: the least separation over the
// stretch as the scan found it moved by shift_days (as direct_band_sample
// moves it), by Newton steps from start_days, and the sample there.
struct ElementBandSample {
    bool converged;      // false: the steps did not settle (the caller
                         // then takes the direct sample)
    double offset_days;  // where the least separation lies
    int steps;           // frame evaluations the steps took
    BandSample sample;
};
ElementBandSample element_band_sample(const BandElements& elements, const SiteGeometry& site,
                                      const DaylightInterval& scanned, double shift_days,
                                      double start_days);

// add_delta_t_band from the elements: the same fields, the samples from
// element_band_sample (a sample whose steps do not settle, if any, from
// direct_band_sample with e, the evaluation of the record).
void add_element_delta_t_band(const BandElements& elements, const Evaluation& e,
                              const DaylightInterval& scanned, EclipseRecord& record);
