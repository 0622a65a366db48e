// The observer's place on the Earth, and the range of places the program
// takes from its users (the dialogue, the command line, the sites file).
#pragma once

// Latitudes run from the south pole to the north pole, longitudes half a
// turn either way from Greenwich.
inline constexpr double greatest_latitude_deg = 90.0;
inline constexpr double greatest_longitude_deg = 180.0;
// The observer's height above sea level, metres: from the shore of the Dead
// Sea (-430 m) to above the highest summit (8849 m).
inline constexpr double lowest_elevation_m = -500.0;
inline constexpr double highest_elevation_m = 9000.0;

struct ObserverSite {
    double latitude;         // geographic latitude, degrees, north positive
    double longitude;        // geographic longitude, degrees, WEST positive
    double height_m = 0.0;   // above sea level, metres, lowest_elevation_m to
                             // highest_elevation_m: it moves the observer
                             // toward the Moon (the parallax), not the
                             // horizon, which stays at sea level
};
