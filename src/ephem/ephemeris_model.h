// Which ephemeris a canon is computed from.
#pragma once

// traditional: the mean places of Meeus's formulae for calculators, the
// program's own Delta T; modern: apparent places of ELP-2000/82 and VSOP87D
// with nutation, and the Delta T of Stephenson, Morrison and Hohenkerk.
enum class EphemerisModel : unsigned char { traditional, modern };
