/*
 * Turns a raw query string into the typed query of one endpoint, in two steps. parseQuery splits
 * and decodes the text into pairs; the endpoint's function then runs checkParams with the names it
 * takes, and only after that reads the values. That order matters, because the reading helpers
 * neither notice an unknown name nor a second value. No state is kept between calls, and the first
 * fault found ends the reading with a BadRequest.
 */
#include "web/query.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "fare/era_files.hpp"
#include "journey/shown_text.hpp"

namespace mizor::web {

namespace {

// More tickets than any route has stops, as for `mizor split -k`.
constexpr int MaxTicketsLimit = 9999;

struct ParamName {
  const char* name;
  const char* label;  // how a message names it
  // True lets checkParams accept the name several times; otherwise a second one is refused, even
  // with the same value.
  bool repeated = false;
};

constexpr ParamName From{"from", "発駅"};
constexpr ParamName To{"to", "着駅"};
constexpr ParamName Via{"via", "経由駅", true};
constexpr ParamName Line{"line", "線名", true};
constexpr ParamName Tickets{"k", "乗車券の枚数の上限 (k)"};
constexpr ParamName DiscountParam{"discount", "割引 (discount)"};
constexpr ParamName Era{"era", "運賃の時代 (era)"};
constexpr ParamName Date{"date", "日付 (date)"};
constexpr ParamName Readings{"readings", "読み (readings)"};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A name or value with its escapes decoded; `what` names it in a message.
std::string decoded(std::string_view text, const std::string& what) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      bytes += ' ';
    } else if (text[i] != '%') {
      bytes += text[i];
    } else {
      // Both digits must lie within the text, so "%4" at the end fails here without a read past
      // it.
      const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
      const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
      if (low < 0) throw BadRequest(what + "の % の後が 16 進数 2 桁ではありません");
      // "%2B" gives 2 * 16 + 11 = 43, a "+" that stays a plus: decoded bytes are not looked at
      // again.
      bytes += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return bytes;
}

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, the bytes of Japanese text are negative and would pass for control
    // characters without this cast.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// "LABEL" + `rest`, a blank between a label ending in "(k)" and its particle.
std::string aboutParam(const ParamName& param, const char* rest) {
  const std::string label = param.label;
  return label + (label.back() == ')' ? " " : "") + rest;
}

void checkValue(const ParamName& param, const std::string& value) {
  // The UTF-8 test comes first, so the later ones see well-formed text. The length counted is in
  // bytes, not characters.
  if (journey::validUtf8(value) != value) throw BadRequest(aboutParam(param, "が UTF-8 ではありません"));
  if (value.size() > MaxValueBytes) throw BadRequest(aboutParam(param, "が長すぎます"));
  if (hasControlCharacter(value)) throw BadRequest(aboutParam(param, "に制御文字があります"));
}

std::size_t countOf(const Params& params, std::string_view name) {
  return static_cast<std::size_t>(
      std::count_if(params.begin(), params.end(), [&](const auto& param) { return param.first == name; }));
}

// Every parameter is one of `allowed`, and each value well formed.
void checkParams(const Params& params, std::initializer_list<ParamName> allowed) {
  for (const auto& [name, value] : params) {
    const std::string& given = name;  // clang before 16 lets no lambda capture a structured binding
    auto known = std::find_if(allowed.begin(), allowed.end(), [&](const ParamName& p) { return given == p.name; });
    if (known == allowed.end()) throw BadRequest("パラメータ " + journey::messageText(name) + " は使えません");
    // Counted over the whole list, so a duplicate is reported at its first occurrence.
    if (!known->repeated && countOf(params, name) > 1) {
      throw BadRequest(aboutParam(*known, "が 2 つ以上あります"));
    }
    checkValue(*known, value);
  }
}

// The first value of the name. Absent and empty look alike here; a caller that must tell them
// apart asks countOf.
std::string single(const Params& params, const ParamName& param) {
  auto found = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == param.name; });
  return found == params.end() ? std::string() : found->second;
}

// Empty values are kept, so the size of the result is the number of times the name was given.
std::vector<std::string> repeated(const Params& params, const ParamName& param) {
  std::vector<std::string> values;
  for (const auto& [name, value] : params) {
    if (name == param.name) values.push_back(value);
  }
  return values;
}

// 0 stands for no k given, which no accepted value can be, since those start at 1. "k=" is an
// error, not an absence.
int maxTickets(const Params& params) {
  const std::string text = single(params, Tickets);
  if (text.empty() && countOf(params, Tickets.name) == 0) return 0;
  const std::string message =
      std::string(Tickets.label) + " は 1 から " + std::to_string(MaxTicketsLimit) + " までの整数です";
  // At most four digits reach stoi, so it cannot overflow or meet a sign or blank: "0007" is 7,
  // "00007" is refused. A MaxTicketsLimit of more digits would need this length raised too.
  if (text.empty() || text.size() > 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw BadRequest(message);
  }
  const int value = std::stoi(text);
  if (value < 1 || value > MaxTicketsLimit) throw BadRequest(message);
  return value;
}

// "discount=" counts as none, like an absent one; the names are matched in lower case only.
Discount discount(const Params& params) {
  const std::string name = single(params, DiscountParam);
  if (name.empty() || name == "none") return Discount::None;
  if (name == "child") return Discount::Child;
  if (name == "student") return Discount::Student;
  throw BadRequest(std::string(DiscountParam.label) + " は none、child、student のどれかです");
}

journey::JourneyOptions pricingOptions(const Params& params) {
  journey::JourneyOptions options;
  options.maxTickets = maxTickets(params);
  options.discount = discount(params);
  return options;
}

// The day asked for, a day of the calendar written YYYY-MM-DD; empty: none.
std::string dateOf(const Params& params) {
  std::string date = single(params, Date);
  if (!date.empty() && !isCalendarDate(date)) throw BadRequest("date は YYYY-MM-DD の形の日付です");
  return date;
}

}  // namespace

Params parseQuery(std::string_view raw) {
  Params params;
  std::size_t start = 0;
  // The last pair sets start to one past the size, which ends the loop. For "a=1&b" (5 bytes)
  // start goes 0, 4, 6. An empty string makes one empty pair, skipped, and so no parameters.
  while (start <= raw.size()) {
    std::size_t end = std::min(raw.find('&', start), raw.size());
    std::string_view pair = raw.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    // Decoding follows the splitting, so "%26" and "%3D" put "&" and "=" into a name or value
    // without dividing it. Without "=", equals is npos and the whole pair is the name.
    std::string name = decoded(pair.substr(0, equals), "パラメータ名");
    if (name.empty()) throw BadRequest("名前のないパラメータがあります");
    if (journey::validUtf8(name) != name) throw BadRequest("パラメータ名が UTF-8 ではありません");
    // Only the first "=" divides: "a=b=c" has the value "b=c". The npos case is apart because npos
    // + 1 wraps to 0 and would return the name as the value.
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    std::string shownName = journey::messageText(name);
    // Only the escapes of the value are checked here; its UTF-8, length and control characters
    // wait for checkValue, which knows the parameter's label.
    params.emplace_back(std::move(name), decoded(value, "パラメータ " + shownName + " の値"));
  }
  return params;
}

JourneyQuery journeyQuery(const Params& params) {
  checkParams(params, {From, To, Via, Line, Tickets, DiscountParam, Era, Date});
  JourneyQuery query;
  // Filled by position, the lines before the vias; both are lists of strings, so a swap is easy to
  // miss.
  query.request = journey::JourneyRequest{
      single(params, From), single(params, To), repeated(params, Line), repeated(params, Via), {}};
  query.options = pricingOptions(params);
  query.era = single(params, Era);
  query.date = dateOf(params);
  return query;
}

// Two forms share one query: with either station given, both are needed and the number of lines
// and vias is free; with neither, the lines alone make the route. "from=" counts as not given.
RouteQuery routeQuery(const Params& params) {
  checkParams(params, {From, To, Via, Line, Tickets, DiscountParam, Era, Date});
  RouteQuery query;
  query.from = single(params, From);
  query.to = single(params, To);
  query.lines = repeated(params, Line);
  query.vias = repeated(params, Via);
  if (!query.from.empty() || !query.to.empty()) {
    if (query.from.empty() || query.to.empty()) throw BadRequest("発駅と着駅の両方を指定してください");
  } else {
    if (query.lines.empty() || query.lines.size() > 2) throw BadRequest("線名は 1 つか 2 つです（または発駅と着駅）");
    // A single via needs exactly two lines: line=A&line=B&via=X passes, line=A&via=X does not.
    if (!query.vias.empty() && (query.lines.size() != 2 || query.vias.size() > 1)) {
      throw BadRequest("経由駅は線名が 2 つのときに 1 つだけ指定できます");
    }
  }
  // Applies to both forms. An empty line still counts above, so "line=&line=B" passes as two lines
  // and is refused here.
  if (std::any_of(query.lines.begin(), query.lines.end(), [](const std::string& l) { return l.empty(); })) {
    throw BadRequest("線名が空です");
  }
  query.options = pricingOptions(params);
  query.era = single(params, Era);
  query.date = dateOf(params);
  return query;
}

StationQuery stationQuery(const Params& params) {
  checkParams(params, {From, Tickets, DiscountParam, Era, Date});
  StationQuery query;
  query.from = single(params, From);
  // Refuses "from=" as well as a missing from.
  if (query.from.empty()) throw BadRequest("発駅を指定してください");
  query.options = pricingOptions(params);
  query.era = single(params, Era);
  query.date = dateOf(params);
  return query;
}

StationsQuery stationsQuery(const Params& params) {
  checkParams(params, {Line, Readings});
  // Line is marked as repeated for the other endpoints, so checkParams lets several through and
  // the limit of one is kept here.
  if (countOf(params, Line.name) > 1) throw BadRequest("線名が 2 つ以上あります");
  const bool readings = countOf(params, Readings.name) > 0;
  // Presence alone is not enough: "readings=0" and "readings=" are refused rather than read as
  // false.
  if (readings && single(params, Readings) != "1") throw BadRequest(aboutParam(Readings, "の値は 1 です"));
  return StationsQuery{single(params, Line), readings};
}

// With no name allowed, the first parameter is refused whatever it is; a query such as "&&" still
// passes, having no pairs.
void checkNoParams(const Params& params) { checkParams(params, {}); }

}  // namespace mizor::web
