// What `mizor survey` writes of a survey: the summary and the journeys with
// the largest saving as text, every journey as CSV, and (svg.hpp) the heat
// map; names in UTF-8, Japanese headings, columns aligned for full-width
// characters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fare/tariff.hpp"
#include "journey/output.hpp"
#include "split/survey.hpp"

namespace mizor::journey {

// A survey with the names it is shown with.
struct SurveyView {
  const Survey* survey = nullptr;
  std::vector<std::string> stations;   // the name of each stop
  std::vector<std::string> lines;      // the line of each leg
  std::vector<std::string> junctions;  // the stations joining them
  CheapestOptions options;
  EraInfo era;  // the fare era priced in
  // By journey (as survey->journeys): whether its through fare, or a ticket
  // of its cheapest way, rests on an inferred row of the era's tables; empty
  // when none does.
  std::vector<char> inferred;

  bool inferredAt(std::size_t journey) const { return journey < inferred.size() && inferred[journey]; }
};

// The figures of the summary; the journeys named are those of the survey.
struct SurveySummary {
  int journeys = 0;                               // surveyed
  int priced = 0;                                 // with a through fare (the rest lie beyond the fare tables)
  int saving = 0;                                 // cheaper as split tickets
  const SurveyJourney* largestSaving = nullptr;   // in yen; the first in route order on a tie
  const SurveyJourney* largestPercent = nullptr;  // in per cent
  double medianSaving = 0;   // yen, of the journeys that save (the mean of the middle two for an even number)
  double medianPercent = 0;  // per cent, likewise
};

SurveySummary summarise(const Survey& survey);

// "東海道 ＋ 御殿場【経由: 国府津】", the one line's name, or over more
// lines "御殿場 ─国府津─ 東海道 ─東京─ 中央".
std::string routeTitle(const SurveyView& view);
// "割引なし、乗車券の枚数に制限なし", "小児、乗車券 2 枚まで", ...
std::string conditionsTitle(const CheapestOptions& options);
// "東京-熱海".
std::string journeyName(const SurveyView& view, const SurveyJourney& journey);
// The split stations joined by `separator`.
std::string splitNames(const SurveyView& view, const SurveyJourney& journey, const std::string& separator);
// A saving in per cent with one decimal: "17.2".
std::string percentText(double percent);
// Tenths of a km with one decimal: "104.6".
std::string kmText(int km10);
// The same three appended to `text` (a number in decimal).
void appendNumber(std::string& text, int number);
void appendPercent(std::string& text, double percent);
void appendKm(std::string& text, int km10);

// Between the split stations of a journey, in every output.
inline constexpr const char* SplitSeparator = "・";

// The summary, then the `top` journeys with the largest saving as a table
// (the saving in yen, then in per cent, then route order).
std::string surveyText(const SurveyView& view, const SurveySummary& summary, int top);

// The header and one row a journey, in the survey's order, written to `out`
// as they are made: from,to,km,through,cheapest,saving,saving_pct,tickets,
// splits (the split stations joined by SplitSeparator). A journey beyond the
// fare tables has its distance and no other figure.
void writeSurveyCsv(const SurveyView& view, Output& out);

}  // namespace mizor::journey
