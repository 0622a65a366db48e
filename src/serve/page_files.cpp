/*
 * Holds the web page's files as read-only bytes inside the executable and finds them by request
 * path. The assembler places each file between two symbols, a fixed table turns each pair into a
 * view with its media type, and the lookup returns a pointer into that table.
 */
#include "serve/page_files.h"

#include <array>

// Each file's bytes come in through the assembler's .incbin from the source
// tree's web/ (UMBRANT_WEB_DIR, set by CMake, which rebuilds this file when
// one of them changes); a symbol marks its start and another its end.
#define UMBRANT_EMBED(symbol, file)                                              \
    asm(".section .rodata\n.balign 16\n.global " #symbol "_start\n" #symbol      \
        "_start:\n.incbin \"" UMBRANT_WEB_DIR "/" file "\"\n.global " #symbol    \
        "_end\n" #symbol "_end:\n.byte 0\n.previous\n");                          \
    extern "C" const char symbol##_start[];                                      \
    extern "C" const char symbol##_end[];

UMBRANT_EMBED(umbrant_page_index, "index.html")
UMBRANT_EMBED(umbrant_page_app, "app.js")
UMBRANT_EMBED(umbrant_page_style, "style.css")
UMBRANT_EMBED(umbrant_page_leaflet_js, "vendor/leaflet/leaflet.js")
UMBRANT_EMBED(umbrant_page_leaflet_css, "vendor/leaflet/leaflet.css")

namespace {

// The length is the distance between the symbols. The zero byte added after the end symbol is not
// counted.
std::string_view between(const char* start, const char* end) {
    return {start, static_cast<std::size_t>(end - start)};
}

}  // namespace

const PageFile* page_file(std::string_view path) {
    // Built once, on the first call, and kept until the program ends, so returned pointers stay
    // valid. The array's size must match its entries: a spare one would have a null path, which
    // the comparison below cannot take.
    static const std::array<PageFile, 6> files{{
        {"/", "text/html; charset=utf-8", between(umbrant_page_index_start, umbrant_page_index_end)},
        {"/index.html", "text/html; charset=utf-8",
         between(umbrant_page_index_start, umbrant_page_index_end)},
        {"/app.js", "text/javascript; charset=utf-8",
         between(umbrant_page_app_start, umbrant_page_app_end)},
        {"/style.css", "text/css; charset=utf-8",
         between(umbrant_page_style_start, umbrant_page_style_end)},
        {"/leaflet/leaflet.js", "text/javascript; charset=utf-8",
         between(umbrant_page_leaflet_js_start, umbrant_page_leaflet_js_end)},
        {"/leaflet/leaflet.css", "text/css; charset=utf-8",
         between(umbrant_page_leaflet_css_start, umbrant_page_leaflet_css_end)},
    }};
    for (const PageFile& f : files) {
        // Only an exact path matches, and no file system is consulted.
        if (path == f.path) return &f;
    }
    return nullptr;
}
