// Memoisation of a function of one instant: the last argument and the value
// computed for it. A slot lives for the whole run and is never reset; the
// comparison of arguments is exact, so a hit returns bit for bit what a
// recomputation would.
#pragma once

#include <cstdint>

template <typename Value>
struct MemoSlot {
    std::int16_t first_call = 1;  // 1 until the first computation, then 0
    double last_argument = 0.0;   // the argument of the latest computation
    Value last_value{};           // what was computed for last_argument
};

// Returns slot.last_value when the slot already holds `argument`; otherwise
// stores the argument, computes compute(argument), stores and returns it.
// The first call always computes, whatever the argument.
template <typename Value, typename Compute>
Value memoised(MemoSlot<Value>& slot, double argument, Compute compute) {
    if (slot.first_call == 0 && argument == slot.last_argument) {
        return slot.last_value;
    }
    slot.first_call = 0;
    slot.last_argument = argument;
    slot.last_value = compute(slot.last_argument);
    return slot.last_value;
}
