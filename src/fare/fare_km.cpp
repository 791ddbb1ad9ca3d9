/*
 * Scales tenths of a kilometre by 1.1 in single precision, then rounds.
 */
#include "fare/fare_km.hpp"

#include "text/error_sites.hpp"
#include "text/format.hpp"
#include "text/run_time_error.hpp"

namespace mizor {

std::int16_t toFareKm10(std::int16_t km10) {
  float km = static_cast<float>(km10) / 10.0f;
  // Times 11 yields tenths again: 15 gives 1.5 x 11 = 16.5, to even 16.
  return roundToInteger(checkedReal(km * 11.0f, site::FareKmConversion));
}

}  // namespace mizor
