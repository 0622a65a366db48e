// What a command-line run writes.
#pragma once

enum class OutputFormat : unsigned char { report, csv, json, svg, table, ics, map };
