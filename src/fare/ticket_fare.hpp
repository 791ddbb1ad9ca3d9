// The fare look-up of a ticket (ticketFare): the one place where a ticket's
// basis and distances become a fare. Every switch of the tariff is applied
// here, in this order:
//
// 1. the short mixed ticket: a ticket over trunk and local lines of 10.0
//    operating km or less, when the era says so, on the local table with
//    its operating km (never once a zone rule measured it from the centres);
// 2. the special rules, for a ticket wholly on trunk lines within their
//    reach: a special section, the loop table of an area, its train zone;
// 3. the company tables: a ticket wholly inside a company with tables of its
//    own takes that company's table; one partly inside, the common table on
//    its whole distance plus each company's addition on the km inside it;
// 4. otherwise the common trunk or local table;
// 5. the surcharge on an ordinary fare of a ticket that runs wholly inside
//    the tariff's surcharge parts (the Nagoya area from 2024-04-01).
//
// A rule a later era brings (another company's own table and addition, a new
// train zone or loop area, a surcharge) is a table or a switch of its Tariff,
// read here and nowhere else.
#pragma once

#include <array>
#include <cstdint>

#include "fare/fare_lookup.hpp"
#include "fare/segment_fare.hpp"
#include "fare/tariff.hpp"
#include "fare/ticket_basis.hpp"

namespace mizor {

// The operating km10 of a ticket inside each company with tables of its own
// (the entry of Company::Common unused). Left unset when made by default,
// as it is written only for a route that runs on a company's part.
struct CompanyKm {
  std::array<int, CompanyCount> km10;
  int surcharge = 0;  // the tariff's surcharge when the ticket runs wholly inside its parts, else 0
};

// What a ticket's fare is looked up on.
struct FareBasis {
  TicketBasis basis;
  std::int16_t distance = 0;  // priced, in basis.unit
  int operatingKm10 = 0;      // operating; read by the short mixed ticket and the company rule
  bool zoneNamed = false;     // a zone rule named the ends and measured the distance from their centres
  // Its km inside each company, or null when its route runs on no company's part.
  const CompanyKm* companies = nullptr;
};

// Why a ticket has no fare.
enum class FareRefusal : std::uint8_t {
  None,
  BeyondTable,  // the table it is priced on stops before its distance
};

// A ticket's fare, or why it has none (when refused, its FareBasis's
// distance is the km10 the table refused).
struct PricedFare {
  FareOutcome outcome;
  FareRefusal refusal = FareRefusal::None;

  bool priced() const { return refusal == FareRefusal::None; }
};

namespace ticket_fare {

// The ordinary fare of `ticket`, after the company rule.
[[gnu::always_inline]] inline void ordinary(PricedFare& out, const FareBasis& ticket, const Tariff& tariff) {
  const bool local = ticket.basis.localTable;
  if (!ticket.companies) [[likely]] {
    const TariffTable& table = tariff.table(local ? TariffTableId::Local : TariffTableId::Trunk);
    if (ticket.distance > table.limitKm10()) [[unlikely]] {
      out.refusal = FareRefusal::BeyondTable;
      return;
    }
    out.outcome = FareOutcome{table.fareAt(ticket.distance), FareRule::Ordinary};
    return;
  }
  auto fare = tariff.companyRuleFare(ticket.companies->km10, ticket.operatingKm10, ticket.distance, local);
  if (!fare || *fare + ticket.companies->surcharge > INT16_MAX) [[unlikely]] {
    out.refusal = FareRefusal::BeyondTable;
    return;
  }
  out.outcome = FareOutcome{static_cast<std::int16_t>(*fare + ticket.companies->surcharge), FareRule::Ordinary};
}

// The rows the company rule read for `ticket`, the weakest of them.
inline FareProvenance companyProvenance(const FareBasis& ticket, const Tariff& tariff) {
  const bool local = ticket.basis.localTable;
  const TariffTableId common = local ? TariffTableId::Local : TariffTableId::Trunk;
  FareProvenance weakest = tariff.table(common).provenanceAt(common, ticket.distance);
  if (!ticket.companies) return weakest;
  for (int c = 1; c < CompanyCount; ++c) {
    const auto company = static_cast<Company>(c);
    const int inside = ticket.companies->km10[static_cast<std::size_t>(c)];
    if (inside <= 0) continue;
    if (inside >= ticket.operatingKm10 || inside >= ticket.distance) {
      const TariffTableId own = companyTableOf(company, local);
      return tariff.table(own).provenanceAt(own, ticket.distance);
    }
    auto addition = additionTableOf(company);
    if (!addition || !tariff.has(*addition)) continue;
    weakest = weaker(weakest, tariff.table(*addition).provenanceAt(*addition, static_cast<std::int16_t>(inside)));
  }
  return weakest;
}

}  // namespace ticket_fare

// The fare of `ticket` between `start` and `end` (their names as `names`
// says: fare_lookup::WrittenNames or NamedBy) in `tariff`. `ticket` is left
// as it was priced: a short mixed ticket on the local table with its
// operating km.
template <typename Names>
[[gnu::always_inline]] inline PricedFare ticketFare(FareBasis& ticket, const SegmentEnd& start, const SegmentEnd& end,
                                                    const Names& names, const RuleTables& rules, const Tariff& tariff) {
  PricedFare out;
  if (ticket.basis.mixed && !ticket.zoneNamed && tariff.mixedOnLocalTable(ticket.operatingKm10)) [[unlikely]] {
    ticket.distance = static_cast<std::int16_t>(ticket.operatingKm10);
    ticket.basis.localTable = true;
    ticket.basis.unit = DistanceUnit::LocalOperating;
  }
  if (fare_lookup::specialFare(ticket.distance, ticket.basis.whollyTrunk, start, end, names, rules, tariff,
                               out.outcome)) {
    return out;
  }
  ticket_fare::ordinary(out, ticket, tariff);
  return out;
}

// The weakest row the fare `outcome` of `ticket` was read from, as
// ticketFare priced it (and left `ticket`): the special section's own mark,
// the loop or train-zone table's row, or the rows the company rule and the
// common table read.
template <typename Names>
FareProvenance fareProvenance(const FareBasis& ticket, const FareOutcome& outcome, const SegmentEnd& start,
                              const SegmentEnd& end, const Names& names, const Tariff& tariff) {
  auto nameOf = [&names](const SegmentEnd& e) -> const std::string& {
    return names.renamed(e) ? e.centre->name : e.station->name;
  };
  switch (outcome.rule) {
    case FareRule::SpecialSectionRule:
      return FareProvenance{tariff.sectionMark(nameOf(start), nameOf(end)), {}, 0, 0};
    case FareRule::LoopTableRule: {
      const TariffTableId id = loopTableOf(loopAreaOfZoneKind(start.zoneKind).value_or(FareArea::Tokyo));
      return tariff.table(id).provenanceAt(id, ticket.distance);
    }
    case FareRule::TrainZoneRule: {
      const TariffTableId id = trainZoneTableOf(fare_lookup::trainZoneAreaOf(start, names));
      return tariff.table(id).provenanceAt(id, ticket.distance);
    }
    case FareRule::Ordinary:
      break;
  }
  return ticket_fare::companyProvenance(ticket, tariff);
}

}  // namespace mizor
