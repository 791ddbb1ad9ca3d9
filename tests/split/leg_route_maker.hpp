// Generated routes for the tests of tickets on routes of legs: two-line
// routes as the dialogue sets them up (turned into routes of one and two
// legs), and routes of three to six legs on short lines of every kind, with
// loops (a name standing twice on a line passed as two legs), lines passed
// twice, names shared by three lines and rule tables whose zones have their
// centres on the neighbouring legs' lines, on or off the travelled part.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fare/rule_tables.hpp"
#include "route/junction.hpp"
#include "route/legs.hpp"
#include "route/line_data.hpp"
#include "route/route.hpp"
#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor::test::legs {

// Draws from a seed, the same on every standard library.
class Draw {
 public:
  explicit Draw(unsigned seed) : rng_(seed) {}
  int operator()(int low, int high) {
    auto span = static_cast<unsigned long long>(high - low + 1);
    return low + static_cast<int>(static_cast<unsigned long long>(rng_()) % span);
  }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>((*this)(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::mt19937 rng_;
};

inline const LineKind& otherKind() {
  static const LineKind kind = sj("私鉄");
  return kind;
}

inline std::string describe(const LineData& line) {
  std::ostringstream out;
  out << line.lineName << " (" << utf8(line.kind) << "):";
  for (int k = 1; k <= line.stationCount(); ++k) {
    out << " " << k << "." << utf8(line.station(k).name) << "@" << line.station(k).km10;
  }
  return out.str();
}

inline std::string describe(const LegRoute& route) {
  std::ostringstream out;
  std::vector<const LineData*> shown;
  for (int k = 0; k < route.legCount(); ++k) {
    const Leg& leg = route.legs[static_cast<std::size_t>(k)];
    out << "\n  leg " << k << ": " << leg.line->lineName << " " << leg.entry << "->" << leg.exit;
  }
  for (const Leg& leg : route.legs) {
    if (std::find(shown.begin(), shown.end(), leg.line.get()) != shown.end()) continue;
    shown.push_back(leg.line.get());
    out << "\n  " << describe(*leg.line);
  }
  return out.str();
}

inline std::string describe(const RuleTables& rules) {
  std::ostringstream out;
  out << "\n  zones:";
  for (const CityZone& row : rules.cityZones()) out << " " << utf8(row.station) << "=" << utf8(row.zone);
  out << "\n  sections:";
  for (const SpecialSection& row : rules.specialSections()) {
    out << " " << utf8(row.stationA) << "-" << utf8(row.stationB) << ":" << row.fare;
  }
  out << "\n  train zone:";
  for (const TrainZoneStation& row : rules.trainZoneStations()) out << " " << utf8(row.station);
  return out.str();
}

// ---------------------------------------------------------------------------
// Two-line routes, as the dialogue sets them up.

struct TwoLineRoute {
  Route route;
  RuleTables rules;
};

// Lines of 3 to 8 stations named from a small pool (so names repeat, on one
// line and across both), the junction J somewhere on each; `wide`: stations
// anywhere in the 16 bits, so that every step of a ticket overflows in some.
class TwoLineMaker {
 public:
  TwoLineMaker(unsigned seed, bool wide) : draw_(seed), wide_(wide) {}

  LineData line(const std::string& name) {
    int count = draw_(3, 8);
    int at = draw_(1, count);
    std::vector<StationRow> stations;
    int km10 = draw_(0, 50);
    for (int i = 1; i <= count; ++i) {
      if (wide_) km10 = draw_(0, 1) == 0 ? draw_(-32768, 32767) : draw_(-2000, 2000);
      stations.push_back({i == at ? "J" : draw_.pick(stationNames_), static_cast<std::int16_t>(km10)});
      km10 += draw_(0, 3) == 0 ? draw_(0, 60) : draw_(100, 1300);
    }
    int kind = draw_(0, 9);
    return LineData(name, kind < 3 ? localKind() : kind < 9 ? trunkKind() : otherKind(), stations);
  }

  RuleTables rules() {
    RuleTables rules;
    std::vector<std::string> ends = stationNames_;
    ends.insert(ends.end(), zoneNames_.begin(), zoneNames_.end());
    for (int i = draw_(0, 10); i > 0; --i) {
      rules.add(SpecialSection{draw_.pick(ends), draw_.pick(ends), static_cast<std::int16_t>(draw_(100, 3000))});
    }
    for (int i = draw_(0, 10); i > 0; --i) rules.add(CityZone{draw_.pick(stationNames_), draw_.pick(zoneValues_)});
    for (int i = draw_(0, 8); i > 0; --i) rules.add(TrainZoneStation{draw_.pick(ends)});
    return rules;
  }

  // A route joined at one of its junction candidates; false when the
  // junction does not convert (the dialogue refuses such a route).
  bool route(TwoLineRoute& made) {
    made.rules = rules();
    made.route.setLine(1, line("L1"));
    made.route.setLine(2, line("L2"));
    std::vector<JunctionCandidate> junctions = junctionCandidates(made.route);
    joinAt(made.route, draw_.pick(junctions));
    try {
      checkJunctionKm(made.route);
    } catch (const RunTimeError&) {
      return false;
    }
    return true;
  }

 private:
  Draw draw_;
  bool wide_;
  const std::vector<std::string> stationNames_{"A", "B", "C", "D", "J", sj("東京"), sj("大阪"), sj("小倉"), sj("博多")};
  const std::vector<std::string> zoneValues_{"A",        "B",        "C",        "Z",          sj("東京"),
                                             sj("大阪"), sj("小倉"), sj("博多"), sj("山手線"), sj("環状線")};
  const std::vector<std::string> zoneNames_{sj("東京都区内"), sj("大阪市内"),   sj("北九州市内"), sj("福岡市内"),
                                            sj("山手線内"),   "A" + sj("市内"), "Z" + sj("市内")};
};

// ---------------------------------------------------------------------------
// Routes of three to six legs.

struct MadeLegRoute {
  LegRoute byName;    // lines that look names up as they are asked
  LegRoute resolved;  // the same lines resolved against `rules`
  RuleTables rules;
  // What the route holds, for the tests' coverage.
  bool loop = false;           // two consecutive legs on one line
  bool lineTwice = false;      // a line passed by two legs apart
  bool sharedByThree = false;  // a junction's name on a third line
  bool otherKind = false;
};

class LegRouteMaker {
 public:
  // `wide`: stations anywhere in the 16 bits, in no order along their lines,
  // so that the distances overflow at every step in some tickets.
  explicit LegRouteMaker(unsigned seed, bool wide = false) : draw_(seed), wide_(wide) {}

  MadeLegRoute make() {
    for (;;) {
      MadeLegRoute made;
      if (build(made)) return made;
    }
  }

 private:
  struct Proto {
    std::string name;
    LineKind kind;
    std::vector<StationRow> rows;
    std::vector<bool> fixed;  // an entry or exit of a leg: never renamed
    int count() const { return static_cast<int>(rows.size()); }
  };
  struct ProtoLeg {
    int line, entry, exit;
  };

  // Mostly short steps, some long ones, a few very long and some exactly a
  // limit of the rules, so that the 50.0 km reach, the zone thresholds, the
  // special rules' limits and the local table's end fall inside routes; a
  // local line takes the very long steps more often.
  int step(bool local) {
    static const std::vector<int> limits{200, 500, 1000, 1400, 2000};  // the rules' limits, exactly
    int kind = draw_(0, 19);
    if (kind < 10) return draw_(5, 80);
    if (kind < 12) return draw_.pick(limits);
    if (kind < (local ? 17 : 19)) return draw_(100, 1200);
    return draw_(2000, 5000);
  }

  int newLine() {
    Proto line;
    line.name = std::string(1, static_cast<char>('a' + lines_.size()));
    int count = draw_(3, 8);
    int km10 = draw_(0, 400);
    line.kind = draw_(0, 2) == 0 ? localKind() : trunkKind();
    bool long_ = line.kind == localKind() && draw_(0, 4) == 0;  // past the local table's 1200.0 km
    if (long_) count = draw_(3, 4);
    for (int k = 1; k <= count; ++k) {
      if (k > 1) km10 += long_ ? draw_(3500, 6500) : step(line.kind == localKind());
      std::string name = draw_(0, 4) == 0 ? draw_.pick(pool_) : line.name + std::to_string(k);
      if (wide_) km10 = draw_(0, 1) == 0 ? draw_(-32768, 32767) : draw_(-3000, 3000);
      line.rows.push_back({name, static_cast<std::int16_t>(std::min(km10, 30000))});
    }
    line.fixed.assign(static_cast<std::size_t>(count), false);
    lines_.push_back(line);
    return static_cast<int>(lines_.size()) - 1;
  }

  std::vector<int> unfixed(int line) const {
    std::vector<int> free;
    for (int k = 1; k <= lines_[static_cast<std::size_t>(line)].count(); ++k) {
      if (!lines_[static_cast<std::size_t>(line)].fixed[static_cast<std::size_t>(k - 1)]) free.push_back(k);
    }
    return free;
  }

  Proto& proto(int line) { return lines_[static_cast<std::size_t>(line)]; }
  void rename(int line, int station, const std::string& name) {
    proto(line).rows[static_cast<std::size_t>(station - 1)].name = name;
  }
  const std::string& nameAt(int line, int station) {
    return proto(line).rows[static_cast<std::size_t>(station - 1)].name;
  }
  void fix(int line, int station) { proto(line).fixed[static_cast<std::size_t>(station - 1)] = true; }

  // The exit of a leg from `entry`: one to three stations on, either way, not
  // an end of another leg.
  int exitFrom(int line, int entry) {
    std::vector<int> choices;
    for (int s : unfixed(line)) {
      if (s != entry && std::abs(s - entry) <= 3) choices.push_back(s);
    }
    return choices.empty() ? 0 : draw_.pick(choices);
  }

  bool build(MadeLegRoute& made) {
    lines_.clear();
    std::vector<ProtoLeg> legs;
    int count = draw_(3, 6);
    for (int i = 0; i < count; ++i) {
      int choice = draw_(0, 9);
      int line = -1;
      int entry = 0;
      if (i > 0) {
        const ProtoLeg& last = legs.back();
        std::string junction = nameAt(last.line, last.exit);
        std::vector<int> loopEntries = unfixed(last.line);
        std::vector<int> earlier;
        for (const ProtoLeg& leg : legs) {
          if (leg.line != last.line && !unfixed(leg.line).empty()) earlier.push_back(leg.line);
        }
        if (choice == 0 && !loopEntries.empty()) {
          line = last.line;
          made.loop = true;
        } else if (choice == 1 && !earlier.empty()) {
          line = draw_.pick(earlier);
          made.lineTwice = true;
        } else {
          line = newLine();
        }
        entry = draw_.pick(unfixed(line));
        rename(line, entry, junction);
      } else {
        line = newLine();
        entry = draw_(1, proto(line).count());
      }
      fix(line, entry);
      int exit = exitFrom(line, entry);
      if (exit == 0) return false;
      fix(line, exit);
      if (i + 1 < count && draw_(0, 1) == 0) rename(line, exit, "J" + std::to_string(i + 1));
      legs.push_back(ProtoLeg{line, entry, exit});
    }
    // A junction's name on a third line.
    if (draw_(0, 1) == 0) {
      int k = draw_(1, count - 1);
      std::vector<int> third;
      for (int l = 0; l < static_cast<int>(lines_.size()); ++l) {
        if (l != legs[static_cast<std::size_t>(k - 1)].line && l != legs[static_cast<std::size_t>(k)].line &&
            !unfixed(l).empty()) {
          third.push_back(l);
        }
      }
      if (!third.empty()) {
        int l = draw_.pick(third);
        const ProtoLeg& leg = legs[static_cast<std::size_t>(k - 1)];
        rename(l, draw_.pick(unfixed(l)), nameAt(leg.line, leg.exit));
        made.sharedByThree = true;
      }
    }
    if (draw_(0, 5) == 0) {
      proto(draw_(0, static_cast<int>(lines_.size()) - 1)).kind = otherKind();
      made.otherKind = true;
    }
    // Short enough for the brute force, and for every distance (converted
    // too) to fit 16 bits.
    long long length = 0;
    int stops = 1;
    for (const ProtoLeg& leg : legs) {
      const Proto& line = proto(leg.line);
      length += line.rows.back().km10 - line.rows.front().km10;
      stops += std::abs(leg.exit - leg.entry);
    }
    if ((length > 29000 && !wide_) || stops > 16) return false;
    RuleTables rules = makeRules(legs);
    std::vector<SharedLine> byName, resolved;
    for (const Proto& p : lines_) {
      LineData line(p.name, p.kind, p.rows);
      byName.push_back(std::make_shared<const LineData>(line));
      resolved.push_back(std::make_shared<const LineData>(std::move(line)));
    }
    for (const ProtoLeg& leg : legs) {
      made.byName.legs.push_back(Leg{byName[static_cast<std::size_t>(leg.line)], leg.entry, leg.exit});
      made.resolved.legs.push_back(Leg{resolved[static_cast<std::size_t>(leg.line)], leg.entry, leg.exit});
    }
    made.rules = std::move(rules);
    return true;
  }

  // A zone whose members lie on the line of one leg and whose centre is a
  // station of a neighbouring leg's line (on it or off its travelled part),
  // or of the same line, or of no line.
  void addZone(RuleTables& rules, const std::vector<ProtoLeg>& legs, const std::string& value,
               const std::string& centreName) {
    int k = draw_(0, static_cast<int>(legs.size()) - 1);
    int neighbour = k == 0 ? 1 : k + 1 == static_cast<int>(legs.size()) ? k - 1 : k + (draw_(0, 1) ? 1 : -1);
    int where = draw_(0, 9);
    int centreLine = legs[static_cast<std::size_t>(where < 7 ? neighbour : k)].line;
    std::string centre = centreName;
    if (where < 9) {
      std::vector<int> free = unfixed(centreLine);
      int at = centreName.empty() || free.empty() ? draw_(1, proto(centreLine).count()) : draw_.pick(free);
      if (centreName.empty()) {
        centre = nameAt(centreLine, at);
      } else {
        if (!free.empty()) rename(centreLine, at, centreName);
      }
    } else if (centre.empty()) {
      centre = "Z";
    }
    std::string zone = value.empty() ? centre : value;
    if (draw_(0, 3) > 0) rules.add(CityZone{centre, zone});
    const Proto& members = proto(legs[static_cast<std::size_t>(k)].line);
    for (int i = draw_(1, 4); i > 0; --i) {
      rules.add(CityZone{members.rows[static_cast<std::size_t>(draw_(0, members.count() - 1))].name, zone});
    }
  }

  RuleTables makeRules(const std::vector<ProtoLeg>& legs) {
    RuleTables rules;
    if (draw_(0, 2) > 0) addZone(rules, legs, sj("山手線"), sj("東京"));
    if (draw_(0, 2) == 0) addZone(rules, legs, sj("環状線"), sj("大阪"));
    for (int i = draw_(1, 3); i > 0; --i) addZone(rules, legs, "", "");
    std::vector<std::string> names;
    for (const Proto& line : lines_) {
      for (const StationRow& row : line.rows) names.push_back(row.name);
    }
    std::vector<std::string> zoneNames{sj("山手線内"), sj("東京都区内"), sj("大阪市内")};
    for (int c = 1; c <= rules.centreCount(); ++c) zoneNames.push_back(rules.centre(c).zoneName);
    std::vector<std::string> ends = names;
    ends.insert(ends.end(), zoneNames.begin(), zoneNames.end());
    for (int i = draw_(0, 5); i > 0; --i) {
      rules.add(SpecialSection{draw_.pick(ends), draw_.pick(ends), static_cast<std::int16_t>(draw_(10, 150) * 10)});
    }
    std::set<std::string> listed;
    for (const std::string& name : names) {
      if (draw_(0, 2) > 0 && listed.insert(name).second) rules.add(TrainZoneStation{name});
    }
    for (const std::string& name : zoneNames) {
      if (draw_(0, 1) == 0 && listed.insert(name).second) rules.add(TrainZoneStation{name});
    }
    return rules;
  }

  Draw draw_;
  bool wide_;
  std::vector<Proto> lines_;
  const std::vector<std::string> pool_{sj("東京"), sj("大阪"), sj("小倉"), sj("博多"), "X"};
};

}  // namespace mizor::test::legs
