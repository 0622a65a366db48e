// Atmospheric refraction for a given air pressure and temperature.
#pragma once

// Refraction in degrees that lifts a body at true altitude `altitude`
// (degrees) to its apparent altitude; pressure in millibars, temperature in
// degrees Celsius. 0 below -2 degrees and from 90 degrees on.
double refraction(double altitude, double pressure, double temperature);
