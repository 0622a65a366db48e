// The page's files, built into the program (web/ in the source tree,
// Leaflet's dist files under web/vendor/leaflet), so that the server needs
// no installed folder and the browser makes no request beyond this server.
#pragma once

#include <string_view>

struct PageFile {
    const char* path;          // as requested: "/", "/app.js", "/leaflet/leaflet.js"
    const char* content_type;  // with its charset for text
    std::string_view bytes;
};

// The file served at `path`, or nullptr.
const PageFile* page_file(std::string_view path);
