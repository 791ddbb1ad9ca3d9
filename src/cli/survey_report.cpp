/*
 * Turns a computed survey into a text report or a CSV. The text path takes a summary, as
 * summarise() makes it in one pass over the journeys, and follows it with a table of the largest
 * savings. The CSV path needs no summary and writes a row for each journey, priced or not. Both
 * look names up by stop number in the view, whose stations must therefore stand in the order of
 * the survey's stops. The summary and the table point into the survey's journeys instead of
 * copying them, so the survey must stay in place while they are used.
 */
#include "cli/survey_report.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <span>

#include "cli/csv.hpp"
#include "cli/journey.hpp"
#include "cli/shown_text.hpp"
#include "cli/text_table.hpp"

namespace mizor::cli {

namespace {

// Takes its own copy, since sorting would otherwise disturb the caller's values. For 10, 20, 40,
// 50 the middle index is 2, and the result is (20 + 40) / 2 = 30.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median in yen: whole yen, or with one decimal for a half.
std::string yenText(double yen) {
  // A median of whole yen ends in .0 or .5, so one decimal shows it exactly: 30 gives "30" and
  // 25.5 gives "25.5".
  char text[32];
  std::snprintf(text, sizeof text, yen == static_cast<long long>(yen) ? "%.0f" : "%.1f", yen);
  return text;
}

std::string stationOf(const SurveyView& view, int stop) { return view.stations[static_cast<std::size_t>(stop)]; }

// The journeys that save, the largest saving first (in yen, then per cent,
// then in route order), at most `top` of them.
std::vector<const SurveyJourney*> largestSavings(const Survey& survey, int top) {
  std::vector<const SurveyJourney*> saving;
  for (const SurveyJourney& journey : survey.journeys) {
    if (journey.saves()) saving.push_back(&journey);
  }
  // The sort must be stable: journeys equal in both yen and per cent then keep the survey's order.
  std::stable_sort(saving.begin(), saving.end(), [](const SurveyJourney* a, const SurveyJourney* b) {
    if (a->saving() != b->saving()) return a->saving() > b->saving();
    return a->savingPercent() > b->savingPercent();
  });
  if (saving.size() > static_cast<std::size_t>(top)) saving.resize(static_cast<std::size_t>(top));
  return saving;
}

std::string summaryLines(const SurveyView& view, const SurveySummary& summary) {
  const Survey& survey = *view.survey;
  std::string text = "分割運賃の調査: " + routeTitle(view) + "  " + std::to_string(survey.stops.size()) + " 駅\n" +
                     "条件: " + conditionsTitle(view.options) + "\n" +
                     "調査した区間: " + std::to_string(summary.journeys);
  if (summary.priced < summary.journeys) {
    text += "（うち運賃表を超える区間 " + std::to_string(summary.journeys - summary.priced) + "）";
  }
  text += "\n";
  // Leaving here when nothing saves is what makes the rest valid: from this point both
  // largest-journey pointers are set, and priced, which is at least saving, is not zero.
  if (summary.saving == 0) return text + "分割で安くなる区間はありません\n";
  // 100.0 makes the division one of doubles: 3 saving journeys among 12 priced ones give 25.0.
  // Journeys without a price are left out of the base.
  text += "分割で安くなる区間: " + std::to_string(summary.saving) + "（" +
          percentText(100.0 * summary.saving / summary.priced) + " %）\n";
  const SurveyJourney& yen = *summary.largestSaving;
  const SurveyJourney& percent = *summary.largestPercent;
  text += "最大の節約: " + std::to_string(yen.saving()) + " 円（" + journeyName(view, yen) + " " +
          std::to_string(yen.through) + " 円 → " + std::to_string(yen.cheapest) + " 円）\n";
  text += "最大の節約率: " + percentText(percent.savingPercent()) + " %（" + journeyName(view, percent) + " " +
          std::to_string(percent.through) + " 円 → " + std::to_string(percent.cheapest) + " 円）\n";
  text += "節約の中央値: " + yenText(summary.medianSaving) + " 円、" + percentText(summary.medianPercent) +
          " %（安くなる区間のうち）\n";
  return text;
}

std::string topTable(const SurveyView& view, int top) {
  std::vector<const SurveyJourney*> journeys = largestSavings(*view.survey, top);
  // Without a saving journey, or with a top of 0, the heading is left out along with the table.
  if (journeys.empty()) return "";
  TextTable table({Align::Right, Align::Left, Align::Left, Align::Right, Align::Right, Align::Right, Align::Right,
                   Align::Right, Align::Right, Align::Left});
  table.add({"順位", "発駅", "着駅", "キロ", "通し運賃", "最安", "節約", "節約率", "枚数", "分割駅"});
  int rank = 0;
  for (const SurveyJourney* j : journeys) {
    table.add({std::to_string(++rank), stationOf(view, j->from), stationOf(view, j->to), kmText(j->km10),
               std::to_string(j->through) + " 円", std::to_string(j->cheapest) + " 円",
               std::to_string(j->saving()) + " 円", percentText(j->savingPercent()) + " %",
               std::to_string(j->tickets), splitNames(view, *j, SplitSeparator)});
  }
  // The heading gives the number of rows listed, not the number asked for: with a top of 20 and 7
  // saving journeys it says 7.
  return "\n節約の大きい区間（上位 " + std::to_string(journeys.size()) + "）\n" + table.lines();
}

}  // namespace

// Each journey passes through three nested counts: all, those priced, and those that save. The
// medians and the largest savings come from the last group alone; when it is empty, the medians
// are 0.
SurveySummary summarise(const Survey& survey) {
  SurveySummary summary;
  std::vector<double> savings;
  std::vector<double> percents;
  for (const SurveyJourney& journey : survey.journeys) {
    ++summary.journeys;
    if (!journey.priced) continue;
    ++summary.priced;
    if (!journey.saves()) continue;
    ++summary.saving;
    savings.push_back(journey.saving());
    percents.push_back(journey.savingPercent());
    // The strict comparison keeps the earliest of equal journeys. The largest saving in yen and
    // the largest in per cent are tracked apart, as they may belong to different journeys.
    if (!summary.largestSaving || journey.saving() > summary.largestSaving->saving()) summary.largestSaving = &journey;
    if (!summary.largestPercent || journey.savingPercent() > summary.largestPercent->savingPercent()) {
      summary.largestPercent = &journey;
    }
  }
  summary.medianSaving = median(std::move(savings));
  summary.medianPercent = median(std::move(percents));
  return summary;
}

std::string routeTitle(const SurveyView& view) {
  // The junction decides the form of the title: when it is set, `lines` must hold both line names,
  // or front and back would give the same one.
  if (!view.junction) return view.lines.front();
  return view.lines.front() + " ＋ " + view.lines.back() + "【経由: " + *view.junction + "】";
}

std::string conditionsTitle(const CheapestOptions& options) {
  std::string discount = options.discount == Discount::None ? "割引なし" : discountLabel(options.discount);
  // Zero or a negative maxTickets means no limit.
  std::string limit = options.maxTickets > 0 ? "乗車券 " + std::to_string(options.maxTickets) + " 枚まで"
                                             : "乗車券の枚数に制限なし";
  return discount + "、" + limit;
}

std::string journeyName(const SurveyView& view, const SurveyJourney& journey) {
  return stationOf(view, journey.from) + "-" + stationOf(view, journey.to);
}

std::string splitNames(const SurveyView& view, const SurveyJourney& journey, const std::string& separator) {
  std::string names;
  // The separator goes before each name but the first, told by `names` still being empty. A
  // journey without splits gives an empty string.
  for (int stop : view.survey->splits(journey)) names += (names.empty() ? "" : separator) + stationOf(view, stop);
  return names;
}

std::string percentText(double percent) {
  std::string text;
  appendPercent(text, percent);
  return text;
}

std::string kmText(int km10) {
  std::string text;
  appendKm(text, km10);
  return text;
}

void appendNumber(std::string& text, int number) {
  // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  // to_chars writes no terminating null, so the text ends at the pointer it returns.
  char digits[16];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void appendPercent(std::string& text, double percent) {
  char digits[32];
  // Fixed notation with one decimal, whatever the locale: 12.34 gives "12.3" and 5 gives "5.0".
  text.append(digits, std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 1).ptr);
}

void appendKm(std::string& text, int km10) {
  // Tenths of a kilometre are split by integer arithmetic, without rounding: 123 gives "12.3" and
  // 5 gives "0.5". km10 must not be negative, because the remainder is added to '0' to make the
  // digit.
  appendNumber(text, km10 / 10);
  text += '.';
  text += static_cast<char>('0' + km10 % 10);
}

std::string surveyText(const SurveyView& view, const SurveySummary& summary, int top) {
  return summaryLines(view, summary) + topTable(view, top);
}

void writeSurveyCsv(const SurveyView& view, Output& out) {
  // Each station's name made a CSV field once; a journey's row is figures
  // and those fields.
  const std::size_t stops = view.stations.size();
  std::vector<std::string> shown(stops);  // the name as shown in a field
  std::vector<std::string> fields(stops);
  std::vector<bool> plain(stops);  // the name needs no quotes, even within others
  for (std::size_t i = 0; i < stops; ++i) {
    shown[i] = messageText(view.stations[i]);
    fields[i] = csvField(shown[i]);
    // Equal texts mean that csvField() left the name as it was.
    plain[i] = fields[i] == shown[i];
  }
  out.write("from,to,km,through,cheapest,saving,saving_pct,tickets,splits\n");
  std::string& row = out.buffer();
  std::string quoted;
  for (const SurveyJourney& j : view.survey->journeys) {
    row += fields[static_cast<std::size_t>(j.from)];
    row += ',';
    row += fields[static_cast<std::size_t>(j.to)];
    row += ',';
    appendKm(row, j.km10);
    if (!j.priced) {
      // After from, to and km, the six commas leave the remaining six columns empty, so that the
      // row still has the nine fields of the header.
      row += ",,,,,,\n";
      out.rowDone();
      continue;
    }
    for (int figure : {j.through, j.cheapest, j.saving()}) {
      row += ',';
      appendNumber(row, figure);
    }
    row += ',';
    appendPercent(row, j.savingPercent());
    row += ',';
    appendNumber(row, j.tickets);
    row += ',';
    std::span<const int> splits = view.survey->splits(j);
    bool allPlain = true;
    for (int stop : splits) allPlain = allPlain && plain[static_cast<std::size_t>(stop)];
    // The split names form a single field. When each is plain they go straight into the row;
    // otherwise they are gathered in `quoted` and quoted as a whole, since joining names already
    // quoted would break the field. The shortcut relies on SplitSeparator needing no quotes
    // itself.
    std::string& names = allPlain ? row : quoted;
    // `quoted` lives outside the loop to reuse its memory, so the names of an earlier journey must
    // be cleared first.
    quoted.clear();
    for (std::size_t k = 0; k < splits.size(); ++k) {
      if (k > 0) names += SplitSeparator;
      names += shown[static_cast<std::size_t>(splits[k])];
    }
    if (!allPlain) row += csvField(quoted);
    row += '\n';
    out.rowDone();
  }
}

}  // namespace mizor::cli
