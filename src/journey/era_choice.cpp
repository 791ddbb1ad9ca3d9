/*
 * Decides which fare era a question is priced in and which day counts as today. A name given
 * without a date is returned at once, before the calendar is read. In the other cases the calendar
 * is read, the given day or today is looked up in it, and a name given as well must match the era
 * found. A calendar that does not load ends as a JourneyError, like a day that no era covers.
 */
#include "journey/era_choice.hpp"

#include <cstdlib>
#include <ctime>

#include "fare/era_files.hpp"
#include "journey/era_text.hpp"
#include "journey/journey.hpp"
#include "journey/shown_text.hpp"

namespace mizor::journey {

namespace {

constexpr std::time_t JapanOffsetSeconds = 9 * 60 * 60;  // Japan keeps no summer time

std::vector<EraDates> calendarOf(const std::string& dataDirectory) {
  try {
    return eraCalendar(dataDirectory);
  } catch (const EraLoadFailure& failure) {
    throw JourneyError(eraLoadMessage(failure.error()));
  }
}

// The calendar must not be empty; chooseEra has ruled that out before it calls this.
std::string erasRange(const std::vector<EraDates>& calendar) {
  return calendar.front().from + "〜" + calendar.back().to;
}

}  // namespace

std::string todayInJapan(const std::optional<std::string>& fixed) {
  if (fixed) return *fixed;
  // Adding the offset first and then splitting as UTC keeps the machine's time zone out: 15:00 UTC
  // is already 00:00 of the next day here.
  const std::time_t japan = std::time(nullptr) + JapanOffsetSeconds;
  std::tm day{};
  gmtime_r(&japan, &day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

std::optional<std::string> fixedToday() {
  const char* value = std::getenv(TodayVariable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  if (!isCalendarDate(value)) {
    throw UsageError(std::string(TodayVariable) + " は " + DateForm + " の形の日付で指定してください");
  }
  return std::string(value);
}

std::string chooseEra(const std::string& dataDirectory, const std::string& era, const std::string& date,
                      const std::string& today) {
  if (!era.empty() && date.empty()) return era;
  const std::vector<EraDates> calendar = calendarOf(dataDirectory);
  const std::string day = date.empty() ? today : date;
  if (calendar.empty()) {
    // The empty name stands for the built-in era, but a day that was asked for must not fall back
    // to it unnoticed.
    if (date.empty()) return {};
    throw JourneyError("データのディレクトリに運賃の時代がないため " + day +
                       " の運賃は計算できません（組み込みの運賃表は --era 内蔵）");
  }
  std::optional<std::string> found = eraOn(calendar, day);
  if (!found) {
    throw JourneyError((date.empty() ? "今日 " : "") + day + " の運賃の時代はありません（運賃の時代は " +
                       erasRange(calendar) + "。組み込みの運賃表は --era " + std::string(BuiltInEraName) + "）");
  }
  if (!era.empty() && era != *found) {
    throw UsageError("--era " + messageText(era) + " と --date " + date + " が合いません（" + date +
                     " の運賃の時代は " + *found + "）");
  }
  return *found;
}

}  // namespace mizor::journey
