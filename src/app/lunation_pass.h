// One lunation of the canon: candidate, daylight scan, row evaluation, and
// each row written to the report at once.
#pragma once

#include <cstdint>
#include <cstdio>

#include "app/canon_settings.h"

void process_lunation(std::int32_t k, std::FILE* report,
                      const CanonSettings& settings);
