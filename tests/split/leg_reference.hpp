// A reference of stand-alone tickets on a route of legs, computed the plain
// way from the fare rules: every look-up by name, walking the rule tables'
// rows and the lines' stations from the first, distances added in plain
// integers. It answers what a ticket between two stops of the route costs,
// and the cheapest set of tickets by trying every set of split stations.
//
// The rules. A ticket from stop a to stop b runs over legs p..q (p the leg of
// a, the later leg for a junction; q the leg of b, the earlier one).
// - A route of two or more legs with a line of a kind neither trunk nor local
//   prices every ticket as a trunk ticket in operating km.
// - p = q: operating km on that line, the local table on a local line, the
//   trunk table (special rules allowed) otherwise; each end's zone centre is
//   sought on that line only.
// - p < q: all trunk (operating, trunk table, special rules), all local
//   (operating, local table) or mixed (trunk parts operating, local parts as
//   the difference of their ends' fare-calculation km, trunk table). The
//   start's centre is sought on line p, else (50.0 km or less from the
//   junction ending leg p) on line p+1; the end's on line q, else (50.0 km or
//   less from the junction starting leg q) on line q-1. The centre distance
//   runs along the route between the two reference points; it is priced as
//   the ticket's own distance is when both lie on legs p and q, else as it is.
// - In a tariff (the built-in era by default): each special rule up to the
//   last row of its table (a special section to 100.0 km), the loop table of
//   the area whose loop zone holds both ends, the train-zone table of the
//   area whose train zone lists both; where the era says so, a mixed ticket
//   of 10.0 operating km or less on the local table with its operating km.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "fare/fare_km.hpp"
#include "fare/fare_tables.hpp"
#include "fare/rule_tables.hpp"
#include "fare/tariff.hpp"
#include "route/legs.hpp"
#include "route/line_data.hpp"
#include "split/cheapest.hpp"
#include "split/ticket.hpp"
#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor::test::legs {

// A distance past 16 bits: the engine fails with RunTimeError 6.
struct Overflow {};

inline int fits(long long value) {
  if (value > 32767 || value < -32767) throw Overflow{};
  return static_cast<int>(value);
}

// The fare of the first row whose km * 10 reaches `km10` (the first row covers
// everything below it).
inline int rowFare(std::span<const FareRow> rows, int km10) {
  for (const FareRow& row : rows) {
    if (row.km * 10 >= km10) return row.fare;
  }
  return -1;
}

inline std::string zoneNameOf(const std::string& centre) {
  if (centre == sj("東京")) return sj("東京都区内");
  if (centre == sj("小倉")) return sj("北九州市内");
  if (centre == sj("博多")) return sj("福岡市内");
  return centre + sj("市内");
}

// One end of a ticket as its zone set-up leaves it.
struct End {
  std::string name;           // the station's
  std::string centre;         // its zone's centre, empty when in no zone
  int kind = 0;               // 1: the 山手線 zone, -4: the 環状線 zone, 0: another or none
  bool found = false;         // the centre was found on a line the rules search
  int refLeg = 0;             // the leg of its reference point
  int refKm10 = 0;            // stored km10 of the reference point on that leg's line
  bool onNeighbour = false;   // found on the neighbouring leg's line
  bool offTravelled = false;  // the centre lies outside the travelled part of its leg
};

// What a ticket costs by the reference.
struct Price {
  bool overflow = false;
  int fare = -1;  // -1: not for sale
  int km10 = 0;   // priced (the distance refused when not for sale)
  int operatingKm10 = 0;
  int distanceKm10 = 0;  // before any zone rule
  FareRule rule = FareRule::Ordinary;
  bool localTable = false;
  bool zoneApplied = false;
  TicketedAs fromAs = TicketedAs::Station;
  TicketedAs toAs = TicketedAs::Station;
  std::string fromCentre, toCentre;  // the centres of renamed ends
  // What the ticket exercised, for the tests' coverage.
  bool overJunctions = false;
  bool mixed = false;
  bool allOperating = false;
  bool neighbourCentre = false;
  bool offTravelled = false;
  bool osakaTable = false;   // priced on the Osaka area's loop or train-zone table
  bool acrossAreas = false;  // both ends in train zones, of different areas
};

// The unit of a ticket's priced distance: operating km on the local table,
// fare-calculation km for a mixed ticket, else operating km.
inline DistanceUnit unitOf(const Price& p) {
  if (p.localTable) return DistanceUnit::LocalOperating;
  return p.mixed ? DistanceUnit::FareCalculation : DistanceUnit::Operating;
}

inline std::string describe(const Price& p) {
  if (p.overflow) return "RunTimeError 6";
  std::ostringstream out;
  if (p.fare < 0) {
    out << "not for sale at " << p.km10;
    return out.str();
  }
  out << "fare " << p.fare << " km " << p.km10 << " operating " << p.operatingKm10 << " rule "
      << static_cast<int>(p.rule) << " local " << p.localTable << " zone " << p.zoneApplied << " ends "
      << static_cast<int>(p.fromAs) << "/" << static_cast<int>(p.toAs);
  if (!p.fromCentre.empty() || !p.toCentre.empty()) out << " centres " << utf8(p.fromCentre) << "/" << utf8(p.toCentre);
  return out.str();
}

struct RefStop {
  int leg = 0;
  int station = 0;
};

class Reference {
 public:
  Reference(const LegRoute& route, const RuleTables& rules, const Tariff& tariff = Tariff::builtIn())
      : route_(route), rules_(rules), tariff_(tariff) {
    for (int leg = 0; leg < route.legCount(); ++leg) {
      const Leg& l = route.legs[static_cast<std::size_t>(leg)];
      int step = l.exit > l.entry ? 1 : -1;
      for (int s = leg == 0 ? l.entry : l.entry + step;; s += step) {
        stops_.push_back(RefStop{leg, s});
        if (s == l.exit) break;
      }
      if (l.line->kind != trunkKind() && l.line->kind != localKind()) other_ = true;
    }
    allOperating_ = other_ && route.legCount() >= 2;
  }

  const std::vector<RefStop>& stops() const { return stops_; }
  int stopCount() const { return static_cast<int>(stops_.size()); }

  Price price(int from, int to) const {
    try {
      return priceOf(from, to);
    } catch (const Overflow&) {
      Price p;
      p.overflow = true;
      return p;
    } catch (const RunTimeError&) {  // a stored distance that does not convert
      Price p;
      p.overflow = true;
      return p;
    }
  }

 private:
  const Leg& leg(int k) const { return route_.legs[static_cast<std::size_t>(k)]; }
  const LineData& line(int k) const { return *leg(k).line; }
  int km(int k, int station) const { return line(k).station(station).km10; }
  bool local(int k) const { return !allOperating_ && line(k).kind == localKind(); }

  static int findOn(const LineData& line, const std::string& name) {
    for (int i = 1; i <= line.stationCount(); ++i) {
      if (line.station(i).name == name) return i;
    }
    return 0;
  }

  void takeZone(End& end) const {
    for (const CityZone& row : rules_.cityZones()) {
      if (row.station != end.name) continue;
      end.centre = row.zone;
      if (row.zone == sj("山手線")) {
        end.centre = sj("東京");
        end.kind = 1;
      } else if (row.zone == sj("環状線")) {
        end.centre = sj("大阪");
        end.kind = -4;
      }
      return;
    }
  }

  // Seeks the end's centre on the line of leg k.
  bool findCentre(End& end, int k) const {
    if (end.centre.empty()) return false;
    int at = findOn(line(k), end.centre);
    if (at == 0) return false;
    end.found = true;
    end.refLeg = k;
    end.refKm10 = km(k, at);
    int low = std::min(leg(k).entry, leg(k).exit);
    int high = std::max(leg(k).entry, leg(k).exit);
    end.offTravelled = at < low || at > high;
    return true;
  }

  // A part of leg k from station x to station y, as a ticket measures it.
  int part(int k, int x, int y, bool mixed) const {
    if (mixed && local(k)) return partKm(k, km(k, x), km(k, y), true);
    return fits(std::abs(km(k, y) - km(k, x)));
  }
  // The same with stored km10 at either end in place of stations.
  int partKm(int k, int x, int y, bool mixed) const {
    if (mixed && local(k)) {
      return fits(std::abs(toFareKm10(static_cast<std::int16_t>(y)) - toFareKm10(static_cast<std::int16_t>(x))));
    }
    return fits(std::abs(y - x));
  }

  // The area of the first train-zone row that lists the name, or -1.
  int trainZoneArea(const std::string& name) const {
    for (const TrainZoneStation& row : rules_.trainZoneStations()) {
      if (row.station == name) return row.area;
    }
    return -1;
  }

  std::span<const FareRow> rowsOf(TariffTableId id) const { return tariff_.table(id).rows(); }
  // The last km10 a table prices (-1: the era has none); the built-in trunk
  // table stops at 3240.0 km although its rows go on.
  int lastKm10(TariffTableId id) const {
    std::span<const FareRow> rows = rowsOf(id);
    if (rows.empty()) return -1;
    return std::min(rows.back().km * 10, static_cast<int>(trunkLimitKm10));
  }

  std::optional<int> section(const std::string& a, const std::string& b) const {
    for (const SpecialSection& row : rules_.specialSections()) {
      if ((row.stationA == a && row.stationB == b) || (row.stationA == b && row.stationB == a)) return row.fare;
    }
    return std::nullopt;
  }

  // From the stored km10 `from` on leg p to `to` on leg q (p < q), as the
  // ticket's own distance is measured.
  int measuredBetween(int p, int q, int from, int to, bool mixed) const {
    long long sum = partKm(p, from, km(p, leg(p).exit), mixed);
    for (int k = p + 1; k < q; ++k) sum = fits(sum + part(k, leg(k).entry, leg(k).exit, mixed));
    return fits(sum + partKm(q, km(q, leg(q).entry), to, mixed));
  }

  Price priceOf(int from, int to) const {
    const RefStop& a = stops_[static_cast<std::size_t>(from)];
    const RefStop& b = stops_[static_cast<std::size_t>(to)];
    bool junction = a.leg + 1 < route_.legCount() && a.station == leg(a.leg).exit;
    int p = junction ? a.leg + 1 : a.leg;
    int sa = junction ? leg(p).entry : a.station;
    int q = b.leg;
    int sb = b.station;

    Price price;
    End start, end;
    start.name = line(p).station(sa).name;
    end.name = line(q).station(sb).name;
    takeZone(start);
    takeZone(end);
    start.refLeg = p;
    start.refKm10 = km(p, sa);
    end.refLeg = q;
    end.refKm10 = km(q, sb);
    bool wholly = true;
    bool localTable = false;
    bool mixed = false;
    int centreDistance = 0;
    bool bothOnEndLegs = false;  // the reference points lie on legs p and q, p < q

    if (p == q) {
      price.distanceKm10 = price.operatingKm10 = fits(std::abs(km(p, sb) - km(p, sa)));
      localTable = local(p);
      wholly = !localTable;
      findCentre(start, p);
      findCentre(end, p);
      if (start.found || end.found) centreDistance = fits(std::abs(end.refKm10 - start.refKm10));
    } else {
      price.overJunctions = true;
      bool anyLocal = false, anyTrunk = false;
      for (int k = p; k <= q; ++k) (local(k) ? anyLocal : anyTrunk) = true;
      mixed = anyLocal && anyTrunk;
      localTable = anyLocal && !anyTrunk;
      wholly = !anyLocal;
      long long distance = 0, operating = 0;
      for (int k = p; k <= q; ++k) {
        int x = k == p ? sa : leg(k).entry;
        int y = k == q ? sb : leg(k).exit;
        distance = fits(distance + part(k, x, y, mixed));
        operating = fits(operating + part(k, x, y, false));
      }
      price.distanceKm10 = static_cast<int>(distance);
      price.operatingKm10 = static_cast<int>(operating);
      if (!findCentre(start, p) && !start.centre.empty() && fits(std::abs(km(p, leg(p).exit) - km(p, sa))) <= 500 &&
          findCentre(start, p + 1)) {
        start.onNeighbour = true;
      }
      if (!findCentre(end, q) && !end.centre.empty() && fits(std::abs(km(q, sb) - km(q, leg(q).entry))) <= 500 &&
          findCentre(end, q - 1)) {
        end.onNeighbour = true;
      }
      if (start.found || end.found) {
        int s = start.refLeg, e = end.refLeg;
        if (s < e) {
          long long sum = std::abs(km(s, leg(s).exit) - start.refKm10);
          for (int k = s + 1; k < e; ++k) sum = fits(sum + std::abs(km(k, leg(k).exit) - km(k, leg(k).entry)));
          centreDistance = fits(sum + std::abs(end.refKm10 - km(e, leg(e).entry)));
        } else {
          centreDistance = fits(std::abs(end.refKm10 - start.refKm10));
        }
        bothOnEndLegs = s == p && e == q;
      }
    }

    int km10 = price.distanceKm10;
    bool inner = false;
    if (start.found || end.found) {
      if (centreDistance > 2000) {
        price.zoneApplied = true;
      } else if (centreDistance > 1000 && start.kind + end.kind > 0) {  // a 山手線 end, and no 環状線 end
        price.zoneApplied = true;
        inner = true;
      }
    }
    std::string fromName = start.name, toName = end.name;
    if (price.zoneApplied) {
      km10 = bothOnEndLegs ? measuredBetween(p, q, start.refKm10, end.refKm10, mixed) : centreDistance;
      price.operatingKm10 = centreDistance;
      TicketedAs as = inner ? TicketedAs::InnerYamanote : TicketedAs::CityZone;
      if (start.found) {
        price.fromAs = as;
        price.fromCentre = start.centre;
        fromName = inner ? sj("山手線内") : zoneNameOf(start.centre);
      }
      if (end.found) {
        price.toAs = as;
        price.toCentre = end.centre;
        toName = inner ? sj("山手線内") : zoneNameOf(end.centre);
      }
      price.neighbourCentre = (start.found && start.onNeighbour) || (end.found && end.onNeighbour);
      price.offTravelled = (start.found && start.offTravelled) || (end.found && end.offTravelled);
    }
    if (mixed && !price.zoneApplied && tariff_.rules().shortMixedOnLocal && price.operatingKm10 <= 100) {
      km10 = price.operatingKm10;
      localTable = true;
    }
    price.km10 = km10;
    price.localTable = localTable;
    price.mixed = mixed;
    price.allOperating = allOperating_ && p < q;

    if (wholly) {
      std::optional<int> fixed = km10 <= 1000 ? section(fromName, toName) : std::nullopt;
      int kinds = start.kind + end.kind;
      if (fixed) {
        price.fare = *fixed;
        price.rule = FareRule::SpecialSectionRule;
        return price;
      }
      if (kinds == 2 || kinds == -8) {
        TariffTableId loop = kinds == 2 ? TariffTableId::TokyoLoop : TariffTableId::OsakaLoop;
        if (km10 <= lastKm10(loop)) {
          price.fare = rowFare(rowsOf(loop), km10);
          price.rule = FareRule::LoopTableRule;
          price.osakaTable = kinds != 2;
          return price;
        }
      }
      int area = trainZoneArea(fromName);
      price.acrossAreas = area >= 0 && trainZoneArea(toName) >= 0 && area != trainZoneArea(toName);
      if (area >= 0 && area == trainZoneArea(toName)) {
        TariffTableId zone = area == 0 ? TariffTableId::TokyoTrainZone : TariffTableId::OsakaTrainZone;
        if (km10 <= lastKm10(zone)) {
          price.fare = rowFare(rowsOf(zone), km10);
          price.rule = FareRule::TrainZoneRule;
          price.osakaTable = area != 0;
          return price;
        }
      }
    }
    TariffTableId table = localTable ? TariffTableId::Local : TariffTableId::Trunk;
    if (km10 > lastKm10(table)) return price;  // not for sale
    price.fare = rowFare(rowsOf(table), km10);
    return price;
  }

  const LegRoute& route_;
  const RuleTables& rules_;
  const Tariff& tariff_;
  std::vector<RefStop> stops_;
  bool other_ = false;
  bool allOperating_ = false;
};

// A fare after a discount: a child pays half, a student 20 % less over 100.0
// operating km; fractions under 10 yen are dropped.
inline int discounted(int fare, int operatingKm10, Discount discount) {
  switch (discount) {
    case Discount::Child:
      return fare / 2 / 10 * 10;
    case Discount::Student:
      return operatingKm10 > 1000 ? fare * 8 / 10 / 10 * 10 : fare;
    case Discount::None:
      break;
  }
  return fare;
}

// The best answer of a route by trying every set of split stations: the
// cheapest, then the fewest tickets, then the first differing split nearer
// the departure.
struct Best {
  int total = -1;  // -1: nothing for sale
  int fullTotal = 0;
  std::vector<int> splits;
  bool tiedSplits = false;  // another set of as many tickets was as cheap
};

class BruteForce {
 public:
  // `prices[i][j]`: the reference price of stops i to j.
  BruteForce(const std::vector<std::vector<Price>>& prices, Discount discount) {
    int n = static_cast<int>(prices.size());
    byCount_.resize(static_cast<std::size_t>(n));
    for (unsigned mask = 0; mask < (1u << (n - 2)); ++mask) {
      std::vector<int> splits;
      for (int k = 1; k < n - 1; ++k) {
        if (mask & (1u << (k - 1))) splits.push_back(k);
      }
      int total = 0, full = 0, last = 0;
      bool forSale = true;
      for (std::size_t t = 0; t <= splits.size() && forSale; ++t) {
        int next = t < splits.size() ? splits[t] : n - 1;
        const Price& p = prices[static_cast<std::size_t>(last)][static_cast<std::size_t>(next)];
        forSale = p.fare >= 0;
        total += discounted(p.fare, p.operatingKm10, discount);
        full += p.fare;
        last = next;
      }
      if (!forSale) continue;
      Best& slot = byCount_[splits.size() + 1];
      if (slot.total < 0 || total < slot.total) {
        slot = Best{total, full, splits, false};
      } else if (total == slot.total) {
        slot.tiedSplits = true;  // the masks come in no order of their splits
        if (splits < slot.splits) {
          slot.splits = splits;
          slot.fullTotal = full;
        }
      }
    }
  }

  // The best answer of at most `maxTickets` tickets (0: any number).
  Best best(int maxTickets) const {
    Best best;
    int limit = maxTickets == 0 ? static_cast<int>(byCount_.size()) - 1 : maxTickets;
    for (int c = 1; c <= limit && c < static_cast<int>(byCount_.size()); ++c) {
      const Best& b = byCount_[static_cast<std::size_t>(c)];
      if (b.total >= 0 && (best.total < 0 || b.total < best.total)) best = b;
    }
    return best;
  }
  // Whether an answer of more tickets costs as little as the best.
  bool tiedCounts(int maxTickets) const {
    Best b = best(maxTickets);
    int limit = maxTickets == 0 ? static_cast<int>(byCount_.size()) - 1 : maxTickets;
    for (int c = static_cast<int>(b.splits.size()) + 2; c <= limit && c < static_cast<int>(byCount_.size()); ++c) {
      if (byCount_[static_cast<std::size_t>(c)].total == b.total) return true;
    }
    return false;
  }

 private:
  std::vector<Best> byCount_;  // by number of tickets
};

}  // namespace mizor::test::legs
