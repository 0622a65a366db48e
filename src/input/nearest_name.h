// The known name nearest to a mistyped one, for a "did you mean" hint
// (a time zone such as "europe/berlin", an option such as "--lattitude").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The number of edits (one byte inserted, deleted or replaced, or two
// adjacent bytes swapped) that turn `a` into `b`: the optimal string
// alignment distance. With `ignore_case`, ASCII letters compare without
// their case ("Europe/Berlin" and "europe/berlin" are 0 apart). Bytes, not
// characters: a two-byte UTF-8 character replaced by an ASCII letter costs 2.
// Returns the distance; once it is certain to exceed `limit`, returns
// limit + 1 without finishing (cost then at most proportional to
// |a| * (2 * limit + 1)).
std::size_t edit_distance(std::string_view a, std::string_view b, bool ignore_case,
                          std::size_t limit);

// The name of `known` nearest to `given` by edit_distance, or nothing when
// none is near enough to be the name meant: the nearest must be at most
// max(2, |given| / 3) edits away (so "Europe/Munich" finds "Europe/Monaco",
// 3 edits, but "xyz" finds nothing among the zones). Of names equally near,
// the first in `known`. A name equal to `given` (0 edits) is returned as it
// is in `known`; the caller tells "known" from "did you mean". Any length of
// `given` is safe: names whose length differs from it by more than the
// bound are not compared.
std::optional<std::string> nearest_name(std::string_view given,
                                        const std::vector<std::string>& known,
                                        bool ignore_case);
