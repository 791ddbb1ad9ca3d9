// Which fare era a command prices in: the era --era names, else the era in
// force on the day --date names, else the era in force today by the date in
// Japan; a data directory without eras prices in the built-in era.
#pragma once

#include <optional>
#include <string>

namespace mizor::journey {

// The environment variable that fixes "today" (YYYY-MM-DD), read once as the
// program starts, for tests and for asking the fares of another day by default.
inline constexpr const char* TodayVariable = "MIZOR_TODAY";
// The form of a date, as the usage error says it.
inline constexpr const char* DateForm = "YYYY-MM-DD";

// Today in Japan (Asia/Tokyo, UTC+9 all year, whatever the machine's time
// zone), or `fixed` when given.
std::string todayInJapan(const std::optional<std::string>& fixed = std::nullopt);
// The value of MIZOR_TODAY, when set; throws UsageError when it is not a date.
std::optional<std::string> fixedToday();

// The era's name (empty: the built-in era) for `era` (--era, empty when not
// given) and `date` (--date, empty when not given) in `dataDirectory`, with
// `today` used when neither is given. Throws UsageError when --era and
// --date disagree, JourneyError when no era covers the day (saying which
// days the eras cover and that --era 内蔵 gives the built-in tables) or the
// eras' files do not say their days.
std::string chooseEra(const std::string& dataDirectory, const std::string& era, const std::string& date,
                      const std::string& today);

}  // namespace mizor::journey
