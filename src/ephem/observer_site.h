// The observer's place on the Earth.
#pragma once

struct ObserverSite {
    double latitude;   // geographic latitude, degrees, north positive
    double longitude;  // geographic longitude, degrees, WEST positive
};
