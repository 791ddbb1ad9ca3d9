/*
 * Turns fare rows into arrays holding one fare per km10 and answers an era's pricing questions
 * from them. Tables come first, either wrapped over existing arrays or expanded from rows, and
 * reach the Tariff through its Parts. The constructor then checks them and derives the
 * special-rule limit, the inferred flag and the station map once; later calls only read these.
 * Where Parts leaves the special sections or train-zone stations unset, the answer comes from the
 * rule tables the caller passes in, or is an empty list or a default mark.
 */
#include "fare/tariff.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace mizor {

TariffTableId companyTableOf(Company company, bool localTable) {
  switch (company) {
    case Company::JrEast:
      return localTable ? TariffTableId::JrEastLocal : TariffTableId::JrEastTrunk;
    case Company::JrKyushu:
      return localTable ? TariffTableId::JrKyushuLocal : TariffTableId::JrKyushuTrunk;
    case Company::Common:
      break;
  }
  // Common leaves the switch by its break and lands here, on the tables shared by all lines.
  return localTable ? TariffTableId::Local : TariffTableId::Trunk;
}

std::optional<TariffTableId> additionTableOf(Company company) {
  switch (company) {
    case Company::JrEast:
      return TariffTableId::JrEastAddition;
    case Company::JrKyushu:
      return TariffTableId::JrKyushuAddition;
    case Company::Common:
      break;
  }
  return std::nullopt;
}

std::optional<FareArea> loopAreaOfZoneKind(std::int16_t zoneKind) {
  if (zoneKind == TokyoZone) return FareArea::Tokyo;
  if (zoneKind == OsakaZone) return FareArea::Osaka;
  return std::nullopt;
}

TariffTable TariffTable::wrap(std::span<const FareRow> rows, std::span<const std::int16_t> fares) {
  TariffTable table;
  table.rows_ = rows;
  table.fares_ = fares;
  // Index 0 is distance 0, so the last index is the limit: 101 fares price up to km10 100.
  table.limitKm10_ = static_cast<std::int16_t>(fares.size() - 1);
  return table;
}

// Returns an absent table for no rows, and throws when marks are given but do not match the rows
// one to one.
TariffTable TariffTable::make(std::vector<FareRow> rows, std::vector<RowMark> marks) {
  if (rows.empty()) return {};
  if (!marks.empty() && marks.size() != rows.size()) throw std::invalid_argument("a mark for every row");
  auto owned = std::make_shared<Owned>();
  owned->marks = std::move(marks);
  const int limit = rows.back().km * 10;
  // Each row's fare over its km10, one run a row: 0 and the first row's
  // distances take the first row's fare.
  owned->fares.reserve(static_cast<std::size_t>(limit) + 1);
  // Each run fills up to index km * 10, so its length is what is still missing. Rows ending at 3
  // and 6 km first add 31 fares (km10 0 to 30), then 61 - 31 = 30 more (31 to 60). This is why the
  // km must ascend: a smaller km would make the unsigned count wrap.
  for (const FareRow& row : rows) {
    owned->fares.insert(owned->fares.end(), static_cast<std::size_t>(row.km) * 10 + 1 - owned->fares.size(), row.fare);
  }
  owned->rows = std::move(rows);
  TariffTable table;
  // The spans view the heap arrays in `owned`, so they are set after the rows have moved in and
  // before `owned` itself is moved away. Copies of the table share that block, which keeps their
  // spans valid.
  table.rows_ = owned->rows;
  table.fares_ = owned->fares;
  table.marks_ = owned->marks;
  table.limitKm10_ = static_cast<std::int16_t>(limit);
  table.owned_ = std::move(owned);
  return table;
}

std::size_t TariffTable::rowAt(std::int16_t km10) const {
  const int km = kmAbove(km10);
  // Finds the first row whose km is not below the distance; past the last row this yields the row
  // count, which markAt and provenanceAt clamp to the last entry.
  auto row = std::lower_bound(rows_.begin(), rows_.end(), km, [](const FareRow& r, int value) { return r.km < value; });
  return static_cast<std::size_t>(row - rows_.begin());
}

RowMark TariffTable::markAt(std::int16_t km10) const {
  if (marks_.empty()) return {};
  return marks_[std::min(rowAt(km10), marks_.size() - 1)];
}

FareProvenance TariffTable::provenanceAt(TariffTableId id, std::int16_t km10) const {
  const std::size_t found = rowAt(km10);
  const std::size_t row = std::min(found, rows_.size() - 1);
  const RowMark mark = marks_.empty() ? RowMark{} : marks_[std::min(found, marks_.size() - 1)];
  return FareProvenance{mark, id, lowerKmOf(row), rows_[row].km};
}

std::array<int, 3> TariffTable::rowsByMark() const {
  std::array<int, 3> counts{};
  // A table without marks counts wholly as Published, index 0, in step with the default mark that
  // markAt returns.
  if (marks_.empty()) counts[0] = static_cast<int>(rows_.size());
  for (const RowMark& mark : marks_) ++counts[static_cast<std::size_t>(mark.provenance)];
  return counts;
}

namespace {

bool inferred(const RowMark& mark) { return mark.provenance == Provenance::Inferred; }

}  // namespace

// Tariffs made from outside are never flagged built-in; that flag is set through the private
// constructor, which builtIn() calls.
Tariff::Tariff(Parts parts) : Tariff(std::move(parts), false) {}

Tariff::Tariff(Parts parts, bool builtIn) : parts_(std::move(parts)), builtIn_(builtIn) {
  if (!has(TariffTableId::Trunk) || !has(TariffTableId::Local)) {
    throw std::invalid_argument("a tariff needs its trunk and local tables");
  }
  specialRulesLimitKm10_ = 1000;  // a special section's 100.0 km
  for (FareArea area : {FareArea::Tokyo, FareArea::Osaka}) {
    // An absent table reports -1, so it cannot pull the limit below the special sections' 1000.
    specialRulesLimitKm10_ = std::max({specialRulesLimitKm10_, trainZoneLimitKm10(area), loopLimitKm10(area)});
  }
  hasInferred_ = std::ranges::any_of(parts_.sectionMarks, inferred) ||
                 std::ranges::any_of(parts_.tables, [](const TariffTable& t) {
                   return t.rowsByMark()[static_cast<std::size_t>(Provenance::Inferred)] > 0;
                 });
  if (parts_.trainZoneStations) {
    for (int area = 0; area < FareAreaCount; ++area) {
      for (const std::string& station : (*parts_.trainZoneStations)[static_cast<std::size_t>(area)]) {
        // emplace keeps the first entry, so a station listed in both areas stays with Tokyo, which
        // is read first.
        trainZoneAreas_.emplace(station, static_cast<FareArea>(area));
      }
    }
  }
}

const Tariff& Tariff::builtIn() {
  // Built on the first call and kept for the life of the program, so references to it stay good.
  static const Tariff tariff = [] {
    Parts parts;
    parts.info.name = std::string(BuiltInEraName);
    auto set = [&parts](TariffTableId id, TariffTable table) { parts.tables[static_cast<std::size_t>(id)] = table; };
    set(TariffTableId::Trunk, TariffTable::wrap(trunkFareRows, trunkFares));
    set(TariffTableId::Local, TariffTable::wrap(localFareRows, localFares));
    const TariffTable trainZone = TariffTable::wrap(trainZoneFareRows, trainZoneFares);
    const TariffTable loop = TariffTable::wrap(loopFareRows, loopFares);
    // Both areas receive copies of the same two tables, which view the same arrays.
    for (FareArea area : {FareArea::Tokyo, FareArea::Osaka}) {
      set(trainZoneTableOf(area), trainZone);
      set(loopTableOf(area), loop);
    }
    return Tariff(std::move(parts), true);
  }();
  return tariff;
}

bool Tariff::hasAddition(Company company) const {
  auto id = additionTableOf(company);
  return id && has(*id);
}

// Example: 100 of 250 km10 inside one company, with 250 priced, gives the common fare at 250 plus
// that company's addition at 100. With all 250 inside, the company's own table prices the ticket
// alone.
std::optional<std::int16_t> Tariff::companyRuleFare(const std::array<int, CompanyCount>& companyKm10, int operatingKm10,
                                                    std::int16_t distanceKm10, bool localTable) const {
  int additions = 0;
  for (int c = 1; c < CompanyCount; ++c) {
    const auto company = static_cast<Company>(c);
    const int inside = companyKm10[static_cast<std::size_t>(c)];
    if (inside <= 0) continue;
    // Returning here drops any additions summed so far, as the company's table already gives the
    // full fare.
    if (inside >= operatingKm10 || inside >= distanceKm10)
      return fareWithin(companyTableOf(company, localTable), distanceKm10);
    auto addition = additionTableOf(company);
    if (!addition || !has(*addition)) continue;
    // Narrowing is sound because `inside` is below distanceKm10 here, itself a 16-bit value.
    auto fare = fareWithin(*addition, static_cast<std::int16_t>(inside));
    // An addition table that exists but ends too early refuses the whole fare, unlike an absent
    // one, which adds nothing.
    if (!fare) return std::nullopt;
    additions += *fare;
  }
  auto common = fareWithin(localTable ? TariffTableId::Local : TariffTableId::Trunk, distanceKm10);
  // The sum is taken in int, so it can be tested before it is narrowed.
  if (!common || *common + additions > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(*common + additions);
}

std::optional<FareArea> Tariff::trainZoneArea(const std::string& station, const RuleTables& ruleFiles) const {
  if (!parts_.trainZoneStations) {
    return ruleFiles.inTrainZone(station) ? std::optional(FareArea::Tokyo) : std::nullopt;
  }
  auto found = trainZoneAreas_.find(station);
  if (found == trainZoneAreas_.end()) return std::nullopt;
  return found->second;
}

// An empty result can also mean that the era's own list is empty; specialSectionsFromRuleFile
// tells the two apart.
std::span<const SpecialSection> Tariff::specialSections() const {
  if (!parts_.specialSections) return {};
  return *parts_.specialSections;
}

std::span<const std::string> Tariff::trainZoneStations(FareArea area) const {
  if (!parts_.trainZoneStations) return {};
  return (*parts_.trainZoneStations)[static_cast<std::size_t>(area)];
}

RuleTables Tariff::ruleTables(const RuleTables& ruleFiles) const {
  RuleTables tables;
  // Takes each row by value, so the source lists stay intact, and turns a refused row into an
  // exception rather than pricing with an incomplete table.
  auto add = [&tables](auto row) {
    if (!tables.add(std::move(row))) throw std::length_error("an era's rule table overflows");
  };
  if (parts_.specialSections) {
    for (const SpecialSection& row : *parts_.specialSections) add(row);
  } else {
    for (const SpecialSection& row : ruleFiles.specialSections()) add(row);
  }
  for (const CityZone& row : ruleFiles.cityZones()) add(CityZone{row.station, row.zone});
  if (parts_.trainZoneStations) {
    for (std::size_t area = 0; area < parts_.trainZoneStations->size(); ++area) {
      for (const std::string& station : (*parts_.trainZoneStations)[area]) {
        // The list's index is the FareArea value, 0 for Tokyo and 1 for Osaka.
        add(TrainZoneStation{station, static_cast<std::int8_t>(area)});
      }
    }
  } else {
    for (const TrainZoneStation& row : ruleFiles.trainZoneStations()) add(row);
  }
  return tables;
}

namespace {

// Where the track of `line` between two of its stations (both empty: the
// whole line) lies, as station numbers; none when the line does not hold it.
std::optional<CompanySpan> spanOn(const LineData& line, Company company, const std::string& lineName,
                                  const std::string& from, const std::string& to) {
  if (lineName != line.lineName || line.stationCount() == 0) return std::nullopt;
  // An empty `from` alone selects the whole line; `to` is not looked at.
  if (from.empty()) return CompanySpan{company, 1, line.stationCount()};
  int a = line.find(from);
  int b = line.find(to);
  // Station numbers start at 1, and 0 means the name was not found.
  if (a == 0 || b == 0) return std::nullopt;
  // A part may name its ends against the line's order: stations 7 and 3 become the span 3 to 7.
  if (a > b) std::swap(a, b);
  return CompanySpan{company, a, b};
}

}  // namespace

// Parts that do not lie on the line are skipped, so an index here need not match one in
// companyParts().
std::vector<CompanySpan> Tariff::companySpans(const LineData& line) const {
  std::vector<CompanySpan> spans;
  for (const CompanyPart& part : parts_.companyParts) {
    if (auto span = spanOn(line, part.company, part.line, part.from, part.to)) spans.push_back(*span);
  }
  return spans;
}

std::vector<std::pair<CompanySpan, std::int16_t>> Tariff::surchargeSpans(const LineData& line) const {
  std::vector<std::pair<CompanySpan, std::int16_t>> spans;
  for (const SurchargePart& part : parts_.surcharges) {
    // Common only fills the span's company field; the amount travels beside the span.
    if (auto span = spanOn(line, Company::Common, part.line, part.from, part.to))
      spans.emplace_back(*span, part.amount);
  }
  return spans;
}

RowMark Tariff::sectionMark(const std::string& a, const std::string& b) const {
  if (!parts_.specialSections) return {};
  const std::vector<SpecialSection>& sections = *parts_.specialSections;
  // Marks pair with sections by position, so the scan stops at the shorter list; a section without
  // a mark gets the default one.
  for (std::size_t i = 0; i < sections.size() && i < parts_.sectionMarks.size(); ++i) {
    const SpecialSection& s = sections[i];
    if ((s.stationA == a && s.stationB == b) || (s.stationA == b && s.stationB == a)) return parts_.sectionMarks[i];
  }
  return {};
}

}  // namespace mizor
