// The path table of one central eclipse (path_lines.h): for every whole
// minute of UT the northern and southern limits of the umbra (antumbra),
// the central line, the Sun's altitude there, the path's width and the
// central duration; as text laid out as the published tables, and as CSV
// (RFC 4180, CRLF) with the limits at Delta T -/+ sigma as well.
#pragma once

#include <string>
#include <vector>

#include "eclipse/global_circumstances.h"
#include "eclipse/path_lines.h"

void append_path_text(std::string& out, const GlobalCircumstances& g,
                      const std::vector<PathRow>& rows);
void append_path_csv(std::string& out, const std::vector<PathRow>& rows);
