// The network of the bundled lines (data/): routes found over it, and the
// routes along lines given in order; the same over the thirteen lines of old
// (tests/data13), whose routes the older cases check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "files/file_input.hpp"
#include "route/network.hpp"
#include "route/route_along_lines.hpp"
#include "route/route_search.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

namespace fs = std::filesystem;
using test::sj;
using test::utf8;

fs::path testsDir() {
  const char* tests = std::getenv("MIZOR_TEST_DATA");
  return fs::path(tests != nullptr ? tests : ".");
}

// Every line of a data directory, in the order of its file's name.
std::vector<SharedLine> linesOf(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().extension() == ".DAT") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  FileInput files(directory.string());
  std::vector<SharedLine> lines;
  for (const std::string& name : names) {
    auto line = std::make_shared<LineData>();
    loadLineFile(files, sj(name), *line);
    lines.push_back(std::move(line));
  }
  return lines;
}

const Network& oldNetwork() {
  static const Network network(linesOf(testsDir() / "data13"));
  return network;
}

const Network& bundledNetwork() {
  static const Network network(linesOf(testsDir() / ".." / "data"));
  return network;
}

// "御殿場 [御殿場] 国府津 [東海道] 東京": each junction and the line between.
std::string shown(const LegRoute& route) {
  std::string text;
  for (const Leg& leg : route.legs) {
    if (text.empty()) text = utf8(leg.line->station(leg.entry).name);
    text += " [" + utf8(leg.line->lineName) + "] " + utf8(leg.line->station(leg.exit).name);
  }
  return text;
}

std::vector<std::string> sjNames(const std::vector<std::string>& names) {
  std::vector<std::string> converted;
  for (const std::string& name : names) converted.push_back(sj(name));
  return converted;
}

TEST(BundledNetwork, FindsTheShortestRoutes) {
  const struct {
    const char* from;
    const char* to;
    std::vector<std::string> vias;
    const char* route;
    int km10;
  } cases[] = {
      // By 品川 and 山手 (10.6 km to 新宿), not by 東京 and 中央 (6.8 + 10.3 km).
      {"御殿場", "新宿", {}, "御殿場 [御殿場] 国府津 [東海道] 品川 [山手] 新宿", 1170},
      {"御殿場", "新宿", {"東京"}, "御殿場 [御殿場] 国府津 [東海道] 東京 [中央] 新宿", 1235},
      // A via passed without changing there.
      {"御殿場", "新宿", {"横浜"}, "御殿場 [御殿場] 国府津 [東海道] 品川 [山手] 新宿", 1170},
      // Through 大阪 without leaving the loop, not 19.1 km round it.
      {"天満", "福島", {}, "天満 [大阪環状] 大阪 [大阪環状] 福島", 26},
      {"伊東", "高麗川", {}, "伊東 [伊東] 熱海 [東海道] 茅ケ崎 [相模] 橋本 [横浜] 八王子 [八高] 高麗川", 1361},
      // 新宿 passed on 中央 after the change at 代々木 (as short as changing at 新宿, and the leg
      // on 山手 ends at the lower station number).
      {"伊東",
       "高麗川",
       {"新宿", "立川"},
       "伊東 [伊東] 熱海 [東海道] 品川 [山手] 代々木 [中央] 八王子 [八高] 高麗川",
       1935},
      {"福山",
       "大宮",
       {"御殿場", "代々木"},
       "福山 [山陽] 神戸 [東海道] 沼津 [御殿場] 国府津 [東海道] 品川 [山手] 田端 [東北] 大宮",
       8399},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    RouteResult result = shortestRoute(oldNetwork(), sj(c.from), sj(c.to), sjNames(c.vias));
    ASSERT_TRUE(result.found());
    EXPECT_EQ(shown(result.route), c.route);
    EXPECT_EQ(result.route.lengthKm10(), c.km10);
  }
}

TEST(BundledNetwork, RefusesWhatNoRouteJoins) {
  const struct {
    const char* from;
    const char* to;
    std::vector<std::string> vias;
    RouteRefusalCode code;
    const char* station;
  } cases[] = {
      {"博多", "東京", {}, RouteRefusalCode::NoRoute, "博多"},
      {"東京", "成田", {}, RouteRefusalCode::StationUnknown, "成田"},
      // Round the loop from 大阪 and back to it: 大阪 twice.
      {"福山", "東京", {"京橋"}, RouteRefusalCode::ViaNotPassable, "京橋"},
      // 熱海 lies out along 東海道 (and 伊東) alone: every way back passes a name twice.
      {"東京", "大宮", {"熱海"}, RouteRefusalCode::ViaNotPassable, "熱海"},
      {"新宿", "大宮", {"川崎", "熱海", "立川"}, RouteRefusalCode::ViaNotPassable, "熱海"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    RouteResult result = shortestRoute(oldNetwork(), sj(c.from), sj(c.to), sjNames(c.vias));
    EXPECT_EQ(result.refusal.code, c.code);
    EXPECT_EQ(result.refusal.station, sj(c.station));
  }
}

// 東海道 + 御殿場: the junction that makes the route shortest, not the first offered.
TEST(BundledNetwork, AlongGivenLinesTakesTheShortestJunctions) {
  auto lineNamed = [](const char* name) {
    for (const SharedLine& line : oldNetwork().lines()) {
      if (line->lineName == sj(name)) return line;
    }
    return SharedLine();
  };
  const struct {
    const char* from;
    const char* to;
    std::vector<const char*> lines;
    std::vector<std::string> vias;
    const char* route;
    int km10;
  } cases[] = {
      {"御殿場", "熱海", {"東海道", "御殿場"}, {}, "御殿場 [御殿場] 沼津 [東海道] 熱海", 463},
      {"御殿場", "熱海", {"東海道", "御殿場"}, {"国府津"}, "御殿場 [御殿場] 国府津 [東海道] 熱海", 624},
      {"伊東", "八王子", {"伊東", "東海道", "横浜"}, {}, "伊東 [伊東] 熱海 [東海道] 東神奈川 [横浜] 八王子", 1371},
      // 大阪 is offered twice; its second place, the loop's last station, lies 1.6 km from 天満.
      {"東京", "天満", {"東海道", "大阪環状"}, {"大阪"}, "東京 [東海道] 大阪 [大阪環状] 天満", 5580},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    std::vector<SharedLine> lines;
    for (const char* name : c.lines) lines.push_back(lineNamed(name));
    RouteResult result = routeAlongLines(lines, sj(c.from), sj(c.to), sjNames(c.vias));
    ASSERT_TRUE(result.found());
    EXPECT_EQ(shown(result.route), c.route);
    EXPECT_EQ(result.route.lengthKm10(), c.km10);
  }
}

// Journeys people make on the grown network, each over the route the line
// files make shortest (worked out by hand from their distances).
TEST(GrownNetwork, FindsTheShortestRoutesOverTheNewLines) {
  const struct {
    const char* from;
    const char* to;
    const char* route;
    int km10;
  } cases[] = {
      {"千葉", "新宿", "千葉 [総武] 錦糸町 [総武支線] 御茶ノ水 [中央] 新宿", 464},
      {"大宮", "高崎", "大宮 [高崎] 高崎", 747},
      {"天王寺", "奈良", "天王寺 [関西] 奈良", 375},
      {"横浜", "鎌倉", "横浜 [東海道] 大船 [横須賀] 鎌倉", 222},
      // By 中央 and 総武 (54.2 km), not along the whole of 武蔵野 (71.8 km).
      {"府中本町", "西船橋", "府中本町 [武蔵野] 西国分寺 [中央] 御茶ノ水 [総武支線] 錦糸町 [総武] 西船橋", 542},
      {"川崎", "浜川崎", "川崎 [南武] 尻手 [南武支線] 浜川崎", 58},
      {"京都", "園部", "京都 [山陰] 園部", 342},
      {"成田空港", "東京", "成田空港 [成田空港] 成田 [成田] 佐倉 [総武] 東京", 792},
      {"日光", "上野", "日光 [日光] 宇都宮 [東北] 上野", 1464},
      {"水戸", "いわき", "水戸 [常磐] いわき", 941},
      // 118.1 km by 東金 and 外房 beats 総武 itself (119.1 km); from 大網, by 千葉 ties with by
      // 蘇我, 京葉 and 西船橋 (57.3 km), and takes fewer legs.
      {"銚子", "秋葉原", "銚子 [総武] 成東 [東金] 大網 [外房] 千葉 [総武] 錦糸町 [総武支線] 秋葉原", 1181},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    RouteResult result = shortestRoute(bundledNetwork(), sj(c.from), sj(c.to));
    ASSERT_TRUE(result.found());
    EXPECT_EQ(shown(result.route), c.route);
    EXPECT_EQ(result.route.lengthKm10(), c.km10);
  }
}

TEST(GrownNetwork, MarkedStationsAreDifferentPlaces) {
  for (const char* bare : {"大久保", "三郷", "柏原"}) EXPECT_TRUE(bundledNetwork().placesOf(sj(bare)).empty()) << bare;
  RouteResult result = shortestRoute(bundledNetwork(), sj("(中)大久保"), sj("(陽)大久保"));
  ASSERT_TRUE(result.found());
  EXPECT_GT(result.route.lengthKm10(), 5000);  // 東京 to 神戸 and beyond
}

}  // namespace
}  // namespace mizor
