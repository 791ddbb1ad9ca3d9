/*
 * Renders a survey of journeys along a route as a text report and as CSV, and supplies number and
 * title helpers that the station survey uses too. For the text, a survey is first condensed into a
 * summary, whose pointers lead into the survey's journeys, and the summary lines and the table of
 * largest savings are then joined. The CSV is written straight from the journeys into the output's
 * room, through helpers that take a write position and return the one after what they wrote. Those
 * helpers do not know where the room ends, so a row's size has to be reserved beforehand.
 */
#include "journey/survey_report.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <span>

#include "journey/csv.hpp"
#include "journey/era_text.hpp"
#include "journey/journey.hpp"
#include "journey/shown_text.hpp"
#include "journey/text_table.hpp"

namespace mizor::journey {

namespace {

// The values are taken by copy since nth_element reorders them. For an even count `middle` is the
// upper of the two central values and the lower is the largest before it: 10, 40, 20, 30 gives (20
// + 30) / 2 = 25.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  return (*std::max_element(values.begin(), middle) + *middle) / 2;  // the largest below the middle
}

// The median in yen: whole yen, or with one decimal for a half.
std::string yenText(double yen) {
  char text[32];
  std::snprintf(text, sizeof text, yen == static_cast<long long>(yen) ? "%.0f" : "%.1f", yen);
  return text;
}

char* copied(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

char* number(char* p, int value) { return std::to_chars(p, p + 12, value).ptr; }

// The saving in per cent with one decimal, as "%.1f" writes the double
// 100.0 * saving / through: worked in integers, which round alike unless
// the quotient lies exactly halfway between two tenths, where the double
// decides.
char* percent(char* p, const SurveyJourney& j) {
  if (!j.saves()) return copied(p, "0.0");
  // Tenths of a per cent are 1000 * saving / through, in long long so that the product cannot
  // overflow an int. Saving 20 of 330 gives 60 with 200 left; twice 200 exceeds 330, so the result
  // is 61, written 6.1.
  const long long scaled = 1000LL * j.saving();
  long long tenths = scaled / j.through;
  const long long twiceLeft = 2 * (scaled % j.through);
  // Saving 10 of 160 gives 62 with 80 left, exactly half, so 6.25 is left to the rounding of the
  // double.
  if (twiceLeft == j.through) return std::to_chars(p, p + 32, j.savingPercent(), std::chars_format::fixed, 1).ptr;
  if (twiceLeft > j.through) ++tenths;
  p = std::to_chars(p, p + 24, tenths / 10).ptr;
  *p++ = '.';
  *p++ = static_cast<char>('0' + tenths % 10);
  return p;
}

// ",km" and, for a priced journey, ",through,cheapest,saving,saving_pct,
// tickets," (else the six commas of empty fields).
char* csvFigures(char* p, const SurveyJourney& j) {
  *p++ = ',';
  p = number(p, j.km10 / 10);
  *p++ = '.';
  p = number(p, j.km10 % 10);
  // The six commas open the six empty fields from through to splits, so a row without a fare needs
  // nothing more than its line end.
  if (!j.priced) return copied(p, ",,,,,,");
  for (int figure : {j.through, j.cheapest, j.saving()}) {
    *p++ = ',';
    p = number(p, figure);
  }
  *p++ = ',';
  p = percent(p, j);
  *p++ = ',';
  p = number(p, j.tickets);
  *p++ = ',';
  return p;
}

std::string stationOf(const SurveyView& view, int stop) { return view.stations[static_cast<std::size_t>(stop)]; }

// The journeys that save, the largest saving first (in yen, then per cent,
// then in route order), at most `top` of them.
std::vector<const SurveyJourney*> largestSavings(const Survey& survey, int top) {
  std::vector<const SurveyJourney*> saving;
  for (const SurveyJourney& journey : survey.journeys) {
    if (journey.saves()) saving.push_back(&journey);
  }
  // `top` is an offset from the start, so it must not be negative; taking the smaller of it and
  // the count keeps it in range. Only that leading part gets sorted.
  const auto shown = saving.begin() + std::min<std::ptrdiff_t>(top, std::ssize(saving));
  std::partial_sort(saving.begin(), shown, saving.end(), [](const SurveyJourney* a, const SurveyJourney* b) {
    if (a->saving() != b->saving()) return a->saving() > b->saving();
    if (a->savingPercent() != b->savingPercent()) return a->savingPercent() > b->savingPercent();
    // partial_sort does not keep the order of equals, so the addresses settle ties.
    return a < b;  // route order: the journeys lie in it
  });
  saving.erase(shown, saving.end());
  return saving;
}

std::string summaryLines(const SurveyView& view, const SurveySummary& summary) {
  const Survey& survey = *view.survey;
  std::string text = "分割運賃の調査: " + routeTitle(view) + "  " + std::to_string(survey.stopCount) + " 駅\n" +
                     "条件: " + conditionsTitle(view.options) + "\n" + eraTitle(view.era) + "\n" +
                     "調査した区間: " + std::to_string(summary.journeys);
  if (summary.priced < summary.journeys) {
    text += "（うち運賃表を超える区間 " + std::to_string(summary.journeys - summary.priced) + "）";
  }
  text += "\n";
  // The pointers to the largest savings are null when nothing saves, so this return has to come
  // before they are read. It also keeps the share below from being divided by a `priced` of zero.
  if (summary.saving == 0) return text + "分割で安くなる区間はありません\n";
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
  if (journeys.empty()) return "";
  TextTable table({Align::Right, Align::Left, Align::Left, Align::Right, Align::Right, Align::Right, Align::Right,
                   Align::Right, Align::Right, Align::Left});
  table.add({"順位", "発駅", "着駅", "キロ", "通し運賃", "最安", "節約", "節約率", "枚数", "分割駅"});
  int rank = 0;
  for (const SurveyJourney* j : journeys) {
    table.add({std::to_string(++rank), stationOf(view, j->from), stationOf(view, j->to), kmText(j->km10),
               std::to_string(j->through) + " 円", std::to_string(j->cheapest) + " 円",
               std::to_string(j->saving()) + " 円", percentText(j->savingPercent()) + " %", std::to_string(j->tickets),
               splitNames(view, *j, SplitSeparator)});
  }
  return "\n節約の大きい区間（上位 " + std::to_string(journeys.size()) + "）\n" + table.lines();
}

}  // namespace

// The counts narrow step by step: every journey, those priced, those that save. Only the last feed
// the medians and the maxima. The pointers stored are valid only as long as the survey's journeys
// stay in place.
SurveySummary summarise(const Survey& survey) {
  SurveySummary summary;
  std::vector<double> savings;
  std::vector<double> percents;
  savings.reserve(survey.journeys.size());
  percents.reserve(survey.journeys.size());
  for (const SurveyJourney& journey : survey.journeys) {
    ++summary.journeys;
    if (!journey.priced) continue;
    ++summary.priced;
    if (!journey.saves()) continue;
    ++summary.saving;
    savings.push_back(journey.saving());
    percents.push_back(journey.savingPercent());
    // The strict comparison keeps the earliest journey among equals.
    if (!summary.largestSaving || journey.saving() > summary.largestSaving->saving()) summary.largestSaving = &journey;
    if (!summary.largestPercent || journey.savingPercent() > summary.largestPercent->savingPercent()) {
      summary.largestPercent = &journey;
    }
  }
  summary.medianSaving = median(std::move(savings));
  summary.medianPercent = median(std::move(percents));
  return summary;
}

// There must be one junction fewer than lines. A single junction is named after both lines as 経由;
// several are set between the lines they join, in the form A ─J─ B ─K─ C.
std::string routeTitle(const SurveyView& view) {
  if (view.junctions.empty()) return view.lines.front();
  if (view.junctions.size() == 1)
    return view.lines.front() + " ＋ " + view.lines.back() + "【経由: " + view.junctions.front() + "】";
  std::string title = view.lines.front();
  for (std::size_t l = 1; l < view.lines.size(); ++l) title += " ─" + view.junctions[l - 1] + "─ " + view.lines[l];
  return title;
}

// A `maxTickets` of zero or less means no limit.
std::string conditionsTitle(const CheapestOptions& options) {
  std::string discount = options.discount == Discount::None ? "割引なし" : discountLabel(options.discount);
  std::string limit =
      options.maxTickets > 0 ? "乗車券 " + std::to_string(options.maxTickets) + " 枚まで" : "乗車券の枚数に制限なし";
  return discount + "、" + limit;
}

std::string journeyName(const SurveyView& view, const SurveyJourney& journey) {
  return stationOf(view, journey.from) + "-" + stationOf(view, journey.to);
}

std::string splitNames(const SurveyView& view, const SurveyJourney& journey, const std::string& separator) {
  std::string names;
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
  char digits[16];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void appendPercent(std::string& text, double percent) {
  char digits[32];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 1).ptr);
}

// `km10` counts tenths of a kilometre and must not be negative, since a negative remainder would
// not give a digit: 1234 becomes 123.4.
void appendKm(std::string& text, int km10) {
  appendNumber(text, km10 / 10);
  text += '.';
  text += static_cast<char>('0' + km10 % 10);
}

std::string surveyText(const SurveyView& view, const SurveySummary& summary, int top) {
  return summaryLines(view, summary) + topTable(view, top);
}

void writeSurveyCsv(const SurveyView& view, Output& out) {
  // Each station's name is made a CSV field once (cleaned, quoted when it
  // must be); a row is then copies of those and figures written in place.
  const std::size_t stops = view.stations.size();
  const std::size_t separator = std::string_view(SplitSeparator).size();
  std::vector<std::string> fields(stops);
  std::vector<std::string> listed(stops);  // "・" and the cleaned name, for a list of split stations
  std::vector<char> plain(stops);          // the name needs no quotes, alone or in a list
  std::size_t longest = 0;
  for (std::size_t i = 0; i < stops; ++i) {
    std::string shown = messageText(view.stations[i]);
    fields[i] = csvField(shown);
    // A field equal to its name shows that csvField added no quotes.
    plain[i] = fields[i] == shown;
    listed[i] = SplitSeparator + shown;
    longest = std::max(longest, fields[i].size());
  }
  out.write("from,to,km,through,cheapest,saving,saving_pct,tickets,splits\n");
  // The five whole numbers take at most 11 bytes each, 55 together; the kilometre's decimal, the
  // per cent, eight commas and the line end fit in the rest.
  constexpr std::size_t Figures = 96;  // the most bytes of the figures and commas
  std::string quoted;                  // a list of names that needs quotes
  for (const SurveyJourney& j : view.survey->journeys) {
    // An unpriced journey gets an empty list, so it takes the plain path and adds nothing after
    // its figures.
    const std::span<const int> splits = j.priced ? view.survey->splits(j) : std::span<const int>();
    std::size_t listSize = 0;
    bool allPlain = true;
    for (int stop : splits) {
      listSize += listed[static_cast<std::size_t>(stop)].size();
      allPlain = allPlain && plain[static_cast<std::size_t>(stop)];
    }
    // The list is a single CSV field, so one name that needs quotes puts the whole list in quotes:
    // the bare names are joined first and the result is quoted once.
    if (!allPlain) {
      quoted.clear();
      for (int stop : splits) quoted += listed[static_cast<std::size_t>(stop)];
      quoted = csvField(std::string_view(quoted).substr(separator));
    }
    // Both station names are counted at the size of the longest field, so the room covers the row
    // whatever its stations. `p` then moves through it without further checks.
    char* p = out.room(2 * longest + Figures + (allPlain ? listSize : quoted.size()));
    p = copied(p, fields[static_cast<std::size_t>(j.from)]);
    *p++ = ',';
    p = copied(p, fields[static_cast<std::size_t>(j.to)]);
    p = csvFigures(p, j);
    if (allPlain) {
      for (std::size_t k = 0; k < splits.size(); ++k) {
        // Each listed name carries its separator in front, which the first one drops.
        p = copied(p, std::string_view(listed[static_cast<std::size_t>(splits[k])]).substr(k == 0 ? separator : 0));
      }
    } else {
      p = copied(p, quoted);
    }
    *p++ = '\n';
    // The room asked for is an upper bound, so the output is told where the row really ended.
    out.advance(p);
  }
}

}  // namespace mizor::journey
