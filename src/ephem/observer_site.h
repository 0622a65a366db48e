// The observer's place on the Earth.
#pragma once

struct ObserverSite {
    double latitude;         // geographic latitude, degrees, north positive
    double longitude;        // geographic longitude, degrees, WEST positive
    double height_m = 0.0;   // above sea level, metres, -500 to 9000: it moves
                             // the observer toward the Moon (the parallax),
                             // not the horizon, which stays at sea level
};
