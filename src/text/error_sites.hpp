// Every place a run-time error can arise, as the error report names it after
// " at address ": the layer, then the operation within it.
#pragma once

#include "text/run_time_error.hpp"

namespace mizor::site {

// 1: the console.
inline constexpr ErrorSite ConsoleOperation{1, 0x0001};  // a colour or a cursor place out of range
inline constexpr ErrorSite Rounding{1, 0x0101};          // a real rounded to a 16-bit integer
// 2: file input.
inline constexpr ErrorSite FileName{2, 1};  // a DOS name and its host file
inline constexpr ErrorSite FileOpen{2, 1};
inline constexpr ErrorSite EndOfFile{2, 2};
inline constexpr ErrorSite TextItem{2, 3};
inline constexpr ErrorSite RealItem{2, 4};
inline constexpr ErrorSite IntegerItem{2, 5};
inline constexpr ErrorSite Device{2, 6};
// 3: the route.
inline constexpr ErrorSite LineLoad{3, 0x0211};
inline constexpr ErrorSite FareKmConversion{3, 0x0212};
inline constexpr ErrorSite SpecialSectionLoad{3, 0x0221};
inline constexpr ErrorSite CityZoneLoad{3, 0x0222};
inline constexpr ErrorSite TrainZoneLoad{3, 0x0223};
// 4: fares.
inline constexpr ErrorSite FareRowSearch{4, 1};
inline constexpr ErrorSite ZoneSetUp{4, 0x0321};
// 5: the split search.
inline constexpr ErrorSite SplitTotal{5, 0x0411};
inline constexpr ErrorSite TicketDistance{5, 0x0412};
// 6: the dialogue.
inline constexpr ErrorSite Report{6, 0x0511};

}  // namespace mizor::site
