// The JSON of `mizor split --json` parsed back: the keys in their order, the
// types, and the sums and chains that tie the tickets to the journey, over
// journeys of the bundled data of every kind (one line, two lines, reversed,
// mixed, a local line, the limits and the discounts); and each row of a
// batch as one object.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "cli/command_line.hpp"

namespace mizor::cli {
namespace {

using Json = nlohmann::ordered_json;

// MIZOR_TEST_DATA must be set, since getenv's result goes straight into a string; the bundled data
// is the directory data beside the one it names.
std::string bundledData() { return std::string(std::getenv("MIZOR_TEST_DATA")) + "/../data"; }

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs one command line inside the test process, with string streams in place of the terminal. The
// arguments come by value, so the program name and the data directory can be added without
// touching the caller's list.
Outcome run(std::vector<std::string> arguments, const std::string& input = "") {
  arguments.insert(arguments.begin(), "mizor");
  arguments.insert(arguments.end(), {"-d", bundledData()});
  std::vector<const char*> argv;
  // The pointers point into the strings of arguments, so they are taken only after both inserts;
  // inserting later could move the strings and leave argv dangling.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  Invocation invocation = runCommandLine(static_cast<int>(argv.size()), argv.data(), Streams{in, out, err});
  EXPECT_FALSE(invocation.dialogue);
  return {invocation.status, out.str(), err.str()};
}

// ordered_json keeps the keys as they stand in the text, so comparing this list checks their order
// as well as their presence; the plain json type would sort them.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

void checkTicket(const Json& ticket) {
  EXPECT_EQ(keysOf(ticket), (std::vector<std::string>{"from", "to", "ticketed_from", "ticketed_to", "km", "unit",
                                                      "rule", "mark", "full_fare", "fare", "provenance"}));
  static const std::set<std::string> provenances{"published", "derived", "inferred"};
  EXPECT_TRUE(provenances.count(ticket["provenance"].get<std::string>())) << ticket["provenance"];
  for (const char* key : {"from", "to", "ticketed_from", "ticketed_to", "unit", "rule", "mark"}) {
    EXPECT_TRUE(ticket[key].is_string()) << key;
  }
  double km10 = ticket["km"].get<double>() * 10;
  // Ten times the distance must be whole: 23.5 gives 235 and passes, 23.45 gives 234.5, which is
  // 0.5 from its rounding, and fails. The tolerance takes up the binary error of decimal
  // fractions.
  EXPECT_NEAR(km10, std::round(km10), 1e-6) << "at most one decimal: " << ticket["km"];
  static const std::set<std::string> rules{"trunk", "local", "special_section", "train_zone", "loop"};
  static const std::set<std::string> marks{"", "地", "計", "特", "電", "山"};
  EXPECT_TRUE(rules.count(ticket["rule"].get<std::string>())) << ticket["rule"];
  EXPECT_TRUE(marks.count(ticket["mark"].get<std::string>())) << ticket["mark"];
  EXPECT_TRUE(ticket["full_fare"].is_number_integer());
  EXPECT_LE(ticket["fare"].get<int>(), ticket["full_fare"].get<int>());
}

// The whole object of one answered journey.
void checkJourney(const Json& journey, const std::string& discount, const std::string& era) {
  EXPECT_EQ(keysOf(journey),
            (std::vector<std::string>{"from", "to", "discount", "era", "route", "through", "cheapest"}));
  EXPECT_EQ(journey["discount"], discount);
  // The era by name, with its dates; the built-in era has none.
  const Json& eraObject = journey["era"];
  EXPECT_EQ(keysOf(eraObject), (std::vector<std::string>{"name", "from", "to"}));
  EXPECT_EQ(eraObject["name"], era);
  if (era == "内蔵") {
    EXPECT_TRUE(eraObject["from"].is_null() && eraObject["to"].is_null()) << eraObject;
  } else {
    // "to" is null for an era in force to date.
    EXPECT_TRUE(eraObject["from"].is_string() && (eraObject["to"].is_string() || eraObject["to"].is_null()))
        << eraObject;
  }
  const Json& route = journey["route"];
  EXPECT_EQ(keysOf(route), (std::vector<std::string>{"lines", "junction", "unit", "km", "legs"}));
  // A leg a line, each starting where the last ended; the junctions always
  // a list, the stations joining the legs in route order (none on one line).
  const Json& legs = route["legs"];
  // These three checks stop the function at once because the loop below indexes lines and junction
  // by leg. ASSERT returns from checkJourney alone, so the calling test still goes on.
  ASSERT_EQ(legs.size(), route["lines"].size());
  ASSERT_TRUE(route["junction"].is_array()) << route;
  // Three legs need two junctions. With no legs the unsigned 0 - 1 wraps to a huge count, so this
  // fails too, and front() and back() below are reached only with at least one leg.
  ASSERT_EQ(route["junction"].size(), legs.size() - 1);
  for (std::size_t l = 0; l < legs.size(); ++l) {
    EXPECT_EQ(keysOf(legs[l]), (std::vector<std::string>{"line", "from", "to", "km"}));
    EXPECT_EQ(legs[l]["line"], route["lines"][l]);
    if (l > 0) {
      EXPECT_EQ(legs[l]["from"], legs[l - 1]["to"]);
      EXPECT_EQ(route["junction"][l - 1], legs[l]["from"]);
    }
  }
  EXPECT_EQ(legs.front()["from"], journey["from"]);
  EXPECT_EQ(legs.back()["to"], journey["to"]);
  checkTicket(journey["through"]);
  EXPECT_EQ(journey["through"]["from"], journey["from"]);
  EXPECT_EQ(journey["through"]["to"], journey["to"]);

  const Json& cheapest = journey["cheapest"];
  EXPECT_EQ(keysOf(cheapest), (std::vector<std::string>{"total", "saving", "count", "tickets"}));
  const Json& tickets = cheapest["tickets"];
  ASSERT_FALSE(tickets.empty());
  EXPECT_EQ(cheapest["count"], tickets.size());
  int total = 0;
  // The station reached so far. It starts at the departure and moves to each ticket's end, so a
  // gap or overlap shows at the ticket that causes it, and the value left after the loop must be
  // the arrival.
  Json at = journey["from"];
  for (const Json& ticket : tickets) {
    checkTicket(ticket);
    EXPECT_EQ(ticket["from"], at) << "each ticket starts where the last one ended";
    at = ticket["to"];
    total += ticket["fare"].get<int>();
  }
  EXPECT_EQ(at, journey["to"]);
  EXPECT_EQ(cheapest["total"], total);
  // The saving is taken from fare, not from full_fare. It is 0 when the best answer costs the same
  // as the through ticket, and it may not be negative.
  EXPECT_EQ(cheapest["saving"], journey["through"]["fare"].get<int>() - total);
  EXPECT_GE(cheapest["saving"].get<int>(), 0);
}

struct JourneyCase {
  std::vector<std::string> arguments;
  std::string discount;
  std::size_t maxTickets;       // 0: no limit
  std::string era = "2026-03";  // today's era (MIZOR_TODAY)
};

// MIZOR_TODAY is fixed so that the rows without --era fall in the same era on whatever day the
// tests run.
TEST(JsonOutput, EveryJourneyKindParsesBackWithItsKeysAndSums) {
  ::setenv("MIZOR_TODAY", "2027-01-03", 1);
  const JourneyCase cases[] = {
      {{"東京", "御殿場", "-l", "東海道", "-l", "御殿場"}, "none", 0},
      {{"御殿場", "東京", "-l", "東海道", "-l", "御殿場", "-k", "2"}, "none", 2},
      {{"東京", "御殿場", "-l", "東海道", "-l", "御殿場", "--via", "沼津", "-k", "3"}, "none", 3},
      {{"東京", "国府津", "-l", "東海道", "-l", "御殿場"}, "none", 0},
      {{"新宿", "高麗川", "-l", "中央", "-l", "八高", "--child"}, "child", 0},
      {{"八王子", "高麗川", "-l", "八高"}, "none", 0},
      {{"東京", "神戸", "-l", "東海道", "--student"}, "student", 0},
      {{"大阪", "天王寺", "-l", "大阪環状"}, "none", 1},
      {{"品川", "横浜", "-l", "東海道"}, "none", 0},
      {{"東京", "大阪", "-l", "東海道", "--era", "2019-10"}, "none", 0, "2019-10"},
      {{"東京", "大阪", "-l", "東海道", "--era", "内蔵"}, "none", 0, "内蔵"},
      {{"新宿", "高麗川", "-l", "中央", "-l", "八高", "--era", "2019-10", "--student"}, "student", 0, "2019-10"},
  };
  for (const JourneyCase& c : cases) {
    std::vector<std::string> arguments{"split"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.push_back("--json");
    // The rows limited to 2 and 3 carry -k in their own arguments; only the limit 1 is added here.
    if (c.maxTickets == 1) arguments.insert(arguments.end(), {"-k", "1"});
    SCOPED_TRACE(c.arguments[0] + "-" + c.arguments[1]);
    Outcome result = run(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.back(), '\n');
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << "one object on one line";
    Json journey = Json::parse(result.out);
    checkJourney(journey, c.discount, c.era);
    if (c.maxTickets > 0) {
      EXPECT_LE(journey["cheapest"]["tickets"].size(), c.maxTickets);
    }
  }
}

// A larger limit still allows every split a smaller one does, so the totals may stay or fall from
// -k 1 to -k 9999 but not rise.
TEST(JsonOutput, TheLimitOfTicketsNeverMakesTheAnswerCheaper) {
  int previous = 1 << 30;
  for (const char* limit : {"1", "2", "3", "4", "9999"}) {
    Outcome result = run({"split", "東京", "沼津", "-l", "東海道", "--json", "-k", limit});
    ASSERT_EQ(result.status, 0) << result.err;
    int total = Json::parse(result.out)["cheapest"]["total"];
    EXPECT_LE(total, previous) << "-k " << limit;
    previous = total;
  }
  // previous now holds the total for 9999, which must do as well as no limit at all.
  Json unlimited = Json::parse(run({"split", "東京", "沼津", "-l", "東海道", "--json"}).out);
  EXPECT_EQ(unlimited["cheapest"]["total"], previous);
}

TEST(JsonOutput, BatchRowsAreOneObjectEachInInputOrderInTheEraAsked) {
  Outcome result = run({"split", "--batch", "-", "--json", "--era", "2019-10"},
                       "東京,御殿場,東海道,御殿場\n# "
                       "skipped\n\n東京,新横浜,東海道\n東京,御殿場,東海道,御殿場,国府津,余分\n品川,横浜,東海道\n");
  EXPECT_EQ(result.status, 1);
  std::istringstream lines(result.out);
  std::vector<Json> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(Json::parse(line));
  ASSERT_EQ(rows.size(), 4u);
  checkJourney(rows[0], "none", "2019-10");
  EXPECT_EQ(keysOf(rows[1]), (std::vector<std::string>{"from", "to", "error", "row"}));
  EXPECT_EQ(rows[1]["row"], 4);
  EXPECT_EQ(rows[1]["to"], "新横浜");
  EXPECT_EQ(rows[2]["row"], 5);
  checkJourney(rows[3], "none", "2019-10");
}

TEST(JsonOutput, BytesThatAreNotUtf8InABatchRowStillGiveValidJson) {
  Outcome result = run({"split", "--batch", "-", "--json"}, "\xff\xfe,\x81,東海道\n");
  EXPECT_EQ(result.status, 1);
  // parse throws on a string that is not UTF-8, so getting past this line already shows that the
  // raw bytes of the row did not reach the output.
  Json row = Json::parse(result.out);
  EXPECT_EQ(row["error"], "駅名が UTF-8 ではありません（Shift-JIS の入力は --encoding cp932 で読めます）");
}

}  // namespace
}  // namespace mizor::cli
