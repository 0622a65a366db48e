// The path of one central eclipse (path_features.h) for maps: as GeoJSON
// (RFC 7946: a FeatureCollection of LineStrings, MultiLineStrings,
// Polygons and MultiPolygons in WGS84 longitude, latitude) and as KML 2.2
// (a Document of Placemarks with their data), for QGIS, GDAL, web maps and
// Google Earth. Every feature carries the same properties: kind, the
// eclipse's date and type, the first and last UT of the path table it
// spans, the central duration and the path's width at greatest eclipse,
// Delta T, its sigma and the feature's offset in sigma (-1, 0, 1).
#pragma once

#include <string>
#include <vector>

#include "eclipse/global_circumstances.h"
#include "eclipse/path_features.h"

void append_geojson(std::string& out, const GlobalCircumstances& g,
                    const std::vector<PathFeature>& features);
void append_kml(std::string& out, const GlobalCircumstances& g,
                const std::vector<PathFeature>& features);
