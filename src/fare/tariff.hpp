// The tariff of one fare era: its distance-to-fare tables, its special-section
// fares, the stations of its train zones, the lines (or parts of lines) of a
// company whose tables differ from the common ones, and the rule switches the
// era needs beyond the rules every era shares.
//
// The built-in era `内蔵` (Tariff::builtIn) wraps the compile-time tables of
// fare_tables.hpp and takes its special sections and train-zone stations from
// the rule files, exactly as the program prices without an era; it is the
// default everywhere. Any other era is loaded from its files (era_files.hpp)
// and only when it is chosen.
//
// A look-up reads the fare of a distance in tenths of a kilometre (km10) from
// an array made at load, one element a km10, so that it is one read. A
// Tariff never changes once made; copies share its tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fare/fare_tables.hpp"
#include "fare/rule_tables.hpp"
#include "route/line_data.hpp"

namespace mizor {

// The name of the built-in era (UTF-8), as an era is chosen by name.
inline constexpr std::string_view BuiltInEraName = "内蔵";

// A city area with train-zone and loop tables of its own.
enum class FareArea : std::uint8_t { Tokyo = 0, Osaka = 1 };
inline constexpr int FareAreaCount = 2;

// A company whose own tables an era may give; Common is the table every line
// takes that belongs to no such company.
enum class Company : std::uint8_t { Common = 0, JrEast = 1, JrKyushu = 2 };
inline constexpr int CompanyCount = 3;

// Every table an era may hold. A company's tables are its own trunk and
// local tables and its addition (加算額) by the km inside the company.
enum class TariffTableId : std::uint8_t {
  Trunk,
  Local,
  TokyoTrainZone,
  TokyoLoop,
  OsakaTrainZone,
  OsakaLoop,
  JrEastTrunk,
  JrEastLocal,
  JrEastAddition,
  JrKyushuTrunk,
  JrKyushuLocal,
  JrKyushuAddition,
};
inline constexpr int TariffTableCount = 12;

// How a fare row of an era came to be (the facts' marks): quoted by a source,
// computed from a published rule, or inferred where the facts give no
// confirmed figure. A ticket's fare is as strong as its weakest row.
enum class Provenance : std::uint8_t { Published = 0, Derived = 1, Inferred = 2 };
// Why an inferred row was inferred.
enum class Inference : std::uint8_t {
  None,
  Fitted,     // a reading fitted to the published fares, not itself a quoted rule
  Candidate,  // a candidate for a table the sources do not give
  Gap,        // no figure at all: from the relation of the 2019-10 local and trunk tables
  Assumed,    // a figure that rests on a stated assumption
};
struct RowMark {
  Provenance provenance = Provenance::Published;
  Inference inference = Inference::None;
};
// The weakest fare row a ticket's fare rests on: its mark, its table (none:
// a special section's fare) and the whole km of its band.
struct FareProvenance {
  RowMark mark;
  std::optional<TariffTableId> table;
  int lowerKm = 0;
  int upperKm = 0;
};
// The weaker of two (the later provenance; of equals, the first).
inline const FareProvenance& weaker(const FareProvenance& a, const FareProvenance& b) {
  return b.mark.provenance > a.mark.provenance ? b : a;
}

constexpr TariffTableId trainZoneTableOf(FareArea area) {
  return area == FareArea::Tokyo ? TariffTableId::TokyoTrainZone : TariffTableId::OsakaTrainZone;
}
constexpr TariffTableId loopTableOf(FareArea area) {
  return area == FareArea::Tokyo ? TariffTableId::TokyoLoop : TariffTableId::OsakaLoop;
}
// A company's own trunk or local table, or its addition; Company::Common has
// the tables Trunk and Local and no addition.
TariffTableId companyTableOf(Company company, bool localTable);
std::optional<TariffTableId> additionTableOf(Company company);

// The loop area of a city zone's kind (CityZone::kind): TokyoZone (山手線内)
// and OsakaZone (大阪環状線内); none for any other zone.
std::optional<FareArea> loopAreaOfZoneKind(std::int16_t zoneKind);

// One distance-to-fare table: its rows (as fare_tables.hpp reads them: a row
// prices the distances above the previous row's km up to its own, the first
// row also everything below) and the fare of every km10 from 0 to its limit,
// the km10 of its last row (the built-in trunk table: 3240.0 km). An absent
// table has no rows.
class TariffTable {
 public:
  TariffTable() = default;
  // A table over arrays that outlive it (the compile-time tables).
  static TariffTable wrap(std::span<const FareRow> rows, std::span<const std::int16_t> fares);
  // A table made from rows whose km ascend strictly and fares do not fall,
  // each km * 10 within 16 bits, with each row's mark (none: all published);
  // its fares are made here.
  static TariffTable make(std::vector<FareRow> rows, std::vector<RowMark> marks = {});

  bool present() const { return !fares_.empty(); }
  std::span<const FareRow> rows() const { return rows_; }
  // The last km10 the table prices.
  std::int16_t limitKm10() const { return limitKm10_; }
  // The fare of a distance of at most limitKm10() (below 0 prices as 0).
  std::int16_t fareAt(std::int16_t km10) const { return fares_[fareIndex(km10)]; }
  // The row that prices a distance of at most limitKm10(), by index.
  std::size_t rowAt(std::int16_t km10) const;
  // The mark of that row (the compile-time tables: published).
  RowMark markAt(std::int16_t km10) const;
  // The whole km a row prices: above the previous row's km up to its own.
  int lowerKmOf(std::size_t row) const { return row == 0 ? 1 : rows_[row - 1].km + 1; }
  // How many rows carry each provenance (by Provenance).
  std::array<int, 3> rowsByMark() const;
  // The row that prices `km10` (at most limitKm10()) as a fare's provenance in table `id`.
  FareProvenance provenanceAt(TariffTableId id, std::int16_t km10) const;

 private:
  struct Owned {
    std::vector<FareRow> rows;
    std::vector<std::int16_t> fares;
    std::vector<RowMark> marks;
  };
  std::shared_ptr<const Owned> owned_;  // the loaded tables' arrays; null for wrapped ones
  std::span<const FareRow> rows_;
  std::span<const std::int16_t> fares_;
  std::span<const RowMark> marks_;
  std::int16_t limitKm10_ = -1;
};

// What an era says of itself (UTF-8, from its era.txt; dates YYYY-MM-DD).
struct EraInfo {
  std::string name;
  std::string from;    // first day; empty for the built-in era
  std::string to;      // last day; empty: to date, or for the built-in era
  std::string covers;  // what its tables cover
  std::string base;    // the era it is written on, empty when none
};

// The rule switches beyond the rules every era shares.
struct TariffRules {
  // A ticket over trunk and local lines whose total operating distance is
  // 10.0 km or less is priced on the local table with its operating km.
  bool shortMixedOnLocal = false;
};
inline constexpr std::int16_t ShortMixedKm10 = 100;

// A part of a line that belongs to a company with tables of its own: the
// whole line, or the track between two of its stations (Shift-JIS names).
struct CompanyPart {
  Company company = Company::Common;
  std::string line;
  std::string from;  // both empty: the whole line
  std::string to;
};

// Where a company part lies on a loaded line: the track between station
// numbers `first` and `last` (first < last, or both the line's only station).
struct CompanySpan {
  Company company = Company::Common;
  int first = 0;
  int last = 0;
};

// A part of a line where a ticket that starts, ends and runs wholly inside
// such parts pays a surcharge on its ordinary fare (the Nagoya area's
// barrier-free surcharge): the amount, and the line's track between two
// stations (Shift-JIS), or the whole line when both are empty.
struct SurchargePart {
  std::int16_t amount = 0;
  std::string line;
  std::string from;
  std::string to;
};

class Tariff {
 public:
  // Everything a tariff is made of; the era loader fills it and makes the
  // Tariff only once all of it loaded.
  struct Parts {
    EraInfo info;
    std::array<TariffTable, TariffTableCount> tables;
    TariffRules rules;
    // Empty optional: taken from the rule file (特定.MZR, 電特.MZR).
    std::optional<std::vector<SpecialSection>> specialSections;
    std::optional<std::array<std::vector<std::string>, FareAreaCount>> trainZoneStations;
    std::vector<CompanyPart> companyParts;
    // The mark of each of specialSections, in its order.
    std::vector<RowMark> sectionMarks;
    std::vector<SurchargePart> surcharges;
  };

  explicit Tariff(Parts parts);

  // The built-in era: today's compile-time tables; special sections, city
  // zones and train-zone stations from the rule files, the train zone one
  // area (Tokyo) whose tables both areas share.
  static const Tariff& builtIn();
  bool isBuiltIn() const { return builtIn_; }
  const EraInfo& info() const { return parts_.info; }
  const TariffRules& rules() const { return parts_.rules; }

  const TariffTable& table(TariffTableId id) const { return parts_.tables[static_cast<std::size_t>(id)]; }
  bool has(TariffTableId id) const { return table(id).present(); }

  // The fare of `km10` on the common local table when `localTable`, else on
  // the common trunk table; none over the table's limit.
  std::optional<std::int16_t> ordinaryFare(std::int16_t km10, bool localTable) const {
    return fareWithin(localTable ? TariffTableId::Local : TariffTableId::Trunk, km10);
  }
  // The train-zone and loop fares of an area; none over the table's limit
  // (trainZoneLimitKm10), or when the era has no such table.
  std::optional<std::int16_t> trainZoneFare(FareArea area, std::int16_t km10) const {
    return fareWithin(trainZoneTableOf(area), km10);
  }
  std::optional<std::int16_t> loopFare(FareArea area, std::int16_t km10) const {
    return fareWithin(loopTableOf(area), km10);
  }
  // The last km10 those tables price; -1 when the era has no such table.
  std::int16_t trainZoneLimitKm10(FareArea area) const { return table(trainZoneTableOf(area)).limitKm10(); }
  std::int16_t loopLimitKm10(FareArea area) const { return table(loopTableOf(area)).limitKm10(); }

  // A company's own trunk or local fare (Company::Common: ordinaryFare);
  // none over the table's limit, or when the era gives no such table.
  // Whether the era gives the company an addition.
  std::optional<std::int16_t> companyFare(Company company, std::int16_t km10, bool localTable) const {
    return fareWithin(companyTableOf(company, localTable), km10);
  }
  bool hasAddition(Company company) const;
  // The ordinary fare of a ticket that runs inside companies with tables of
  // their own: `companyKm10` its operating km10 inside each (Common unused)
  // of `operatingKm10` in all. Wholly inside one company (or inside it for
  // as much as `distanceKm10`, the distance priced), that company's own
  // table (none: refused); otherwise the common table on `distanceKm10`
  // plus each company's addition on its km (nothing added where the era
  // gives no addition). Empty when a table it reads refuses the distance,
  // or the sum leaves 16 bits.
  std::optional<std::int16_t> companyRuleFare(const std::array<int, CompanyCount>& companyKm10, int operatingKm10,
                                              std::int16_t distanceKm10, bool localTable) const;

  // The fare of `km10` on any table of the era, or none over its limit (or
  // when the era has no such table).
  std::optional<std::int16_t> fareWithin(TariffTableId id, std::int16_t km10) const {
    const TariffTable& t = table(id);
    if (km10 > t.limitKm10()) [[unlikely]]
      return std::nullopt;
    return t.fareAt(km10);
  }

  // The longest distance any special rule prices (special sections, train
  // zones, loops): beyond it a ticket takes the ordinary tables alone.
  std::int16_t specialRulesLimitKm10() const { return specialRulesLimitKm10_; }

  // Whether a ticket over trunk and local lines of `operatingKm10` in all is
  // priced on the local table with that operating distance.
  bool mixedOnLocalTable(int operatingKm10) const {
    return parts_.rules.shortMixedOnLocal && operatingKm10 <= ShortMixedKm10;
  }

  // The area whose train zone lists `station` (Shift-JIS): this era's own
  // lists, or for the built-in era Tokyo for every station of `ruleFiles`'
  // train zone. None: in no train zone.
  std::optional<FareArea> trainZoneArea(const std::string& station, const RuleTables& ruleFiles) const;
  // Whether the special sections and the train-zone stations come from the
  // rule files (the built-in era) rather than the era's own lists.
  bool specialSectionsFromRuleFile() const { return !parts_.specialSections; }
  bool trainZoneStationsFromRuleFile() const { return !parts_.trainZoneStations; }
  // The era's own lists (empty when taken from the rule files).
  std::span<const SpecialSection> specialSections() const;
  std::span<const std::string> trainZoneStations(FareArea area) const;

  // The rule tables to price this era with: the city zones of `ruleFiles`
  // (市内.MZR, shared by every era), and the special sections and the
  // train-zone stations (of both areas) of the era, or of `ruleFiles` for the
  // built-in era.
  RuleTables ruleTables(const RuleTables& ruleFiles) const;

  // The mark of the special section between two stations (Shift-JIS), in
  // either direction; published when the era has no such section of its own.
  RowMark sectionMark(const std::string& a, const std::string& b) const;
  // Whether any row of the era's tables or any of its special sections is
  // inferred: without one, no fare of the era rests on an inferred row.
  bool hasInferredRows() const { return hasInferred_; }

  const std::vector<CompanyPart>& companyParts() const { return parts_.companyParts; }
  const std::vector<SurchargePart>& surcharges() const { return parts_.surcharges; }
  // The surcharge parts that lie on `line`, as station numbers (company
  // Common), with their amounts in the same order.
  std::vector<std::pair<CompanySpan, std::int16_t>> surchargeSpans(const LineData& line) const;
  // The company parts that lie on `line`, as station numbers, in the order
  // the era lists them; a part whose ends the line does not hold is left out.
  std::vector<CompanySpan> companySpans(const LineData& line) const;

 private:
  Tariff(Parts parts, bool builtIn);

  Parts parts_;
  bool builtIn_ = false;
  bool hasInferred_ = false;
  std::int16_t specialRulesLimitKm10_ = 0;
  // The area of each station the era's own train-zone lists hold.
  std::unordered_map<std::string, FareArea> trainZoneAreas_;
};

}  // namespace mizor
