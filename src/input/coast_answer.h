// The answer of the coastline reader's child process (input/coast_lines.h)
// to its parent, as bytes through a pipe: the lines it read, or one line
// saying why it could not. Written by the child; the parent trusts nothing
// of it before decode_coast_answer has checked it whole.
#pragma once

#include <string>
#include <vector>

#include "input/gshhg_binned.h"
#include "output/svg/map_svg.h"

// The answer holding `lines` (each of at least two points).
std::string coast_lines_answer(const std::vector<MapLine>& lines);

// The answer saying why the file was not read: `problem`, one line, cut to
// its first 200 bytes.
std::string coast_problem_answer(const std::string& problem);

// The lines of `bytes` when it is one complete, well-formed lines answer
// (nothing missing, nothing after its end, every length within what is
// left of it) whose every line has at least two points, each finite and
// within the bounds read_gshhg_lines states for `box` (1e-9 degrees of
// rounding allowed). Otherwise false, `lines` untouched, and `reason` is
// the problem a problem answer gave (raw: the caller escapes it), or
// "its reader gave a malformed answer", or "its reader gave a point
// outside the map's bins".
bool decode_coast_answer(const std::string& bytes, const CoastBox& box, std::vector<MapLine>& lines,
                         std::string& reason);
