// Atmospheric refraction for a given air pressure and temperature.
#pragma once

// Refraction in degrees that lifts a body at true altitude `altitude_deg`
// (degrees) to its apparent altitude, for the air pressure in millibars and
// the temperature in degrees Celsius. 0 below -2 degrees and from 90
// degrees on.
double refraction_deg(double altitude_deg, double pressure_mbar, double temperature_celsius);
