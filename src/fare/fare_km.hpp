// Fare-calculation kilometres: the distance a local line's operating distance
// counts for when a ticket is priced on the trunk table.
#pragma once

#include <cstdint>

namespace mizor {

// The fare-calculation distance of an operating distance on a local line:
// km10 x 1.1, rounded to the nearest integer, ties to even; RunTimeError 6
// above 32767.
std::int16_t toFareKm10(std::int16_t km10);

}  // namespace mizor
