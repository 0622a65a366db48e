// A run over many sites from the command line (--sites or --grid): the
// canon of a range of years, or one eclipse (--date, --lunation), at every
// site of a file or a grid, or of one shard of them; written as rows (CSV,
// JSON Lines) while the sites finish, in site order, or drawn as a map.
#pragma once

#include <cstdio>

#include "app/command_line.h"
#include "process/standard_output.h"

// Runs what the options describe (many_sites(options.many) must hold) on
// `threads` threads. The sites file is read through once before the work:
// a bad line fails the run with one line on err naming it. Returns the exit
// status: 0, or 1 when the sites cannot be read, no eclipse matches --date
// or --lunation, or the output cannot be written (nothing then replaces an
// earlier file).
int run_many_sites(const CommandLineOptions& options, unsigned threads, StandardOutput& out,
                   std::FILE* err);
