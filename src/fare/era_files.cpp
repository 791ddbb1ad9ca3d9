/*
 * Reads a fare era from text files into a Tariff, and lists the eras found under a data directory.
 * An EraReader reads era.txt of the wanted era and of each base below it, settles which of them
 * supplies each table, reads those tables into one shared set of Tariff parts and builds the
 * Tariff last. Its failures carry the era, file and table held in its members at that moment, so
 * these must be set before a check can fail. The calendar functions use the heads alone:
 * eraCalendar collects and checks the date ranges, and eraOn picks an era from them.
 */
#include "fare/era_files.hpp"

#include <boost/container/small_vector.hpp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "files/directory_entries.hpp"
#include "files/file_input.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

constexpr std::string_view FileSuffix = ".txt";
// The one value the city_zones key accepts; readHead compares the name and does not open the file.
constexpr std::string_view CityZoneFile = "市内.MZR";

// What each file an era may list holds.
enum class FileKind : std::uint8_t { FareTable, Stations, SpecialSections, Companies, Surcharges };

// A name that era.txt may list under tables or drop; its file is the name with FileSuffix added.
// Test kind before using id or area, since rows of other kinds merely carry the defaults.
struct TableName {
  std::string_view name;
  FileKind kind;
  TariffTableId id = TariffTableId::Trunk;  // of a fare table
  FareArea area = FareArea::Tokyo;          // of a station list
};

// read() goes through the tables in this order, whatever order era.txt lists them in, so the order
// also decides which of two faulty files is reported.
constexpr std::array<TableName, 17> TableNames{{
    {"trunk", FileKind::FareTable, TariffTableId::Trunk},
    {"local", FileKind::FareTable, TariffTableId::Local},
    {"tokyo_train_zone", FileKind::FareTable, TariffTableId::TokyoTrainZone},
    {"tokyo_loop", FileKind::FareTable, TariffTableId::TokyoLoop},
    {"osaka_train_zone", FileKind::FareTable, TariffTableId::OsakaTrainZone},
    {"osaka_loop", FileKind::FareTable, TariffTableId::OsakaLoop},
    {"jr_east_trunk", FileKind::FareTable, TariffTableId::JrEastTrunk},
    {"jr_east_local", FileKind::FareTable, TariffTableId::JrEastLocal},
    {"jr_east_addition", FileKind::FareTable, TariffTableId::JrEastAddition},
    {"jr_kyushu_trunk", FileKind::FareTable, TariffTableId::JrKyushuTrunk},
    {"jr_kyushu_local", FileKind::FareTable, TariffTableId::JrKyushuLocal},
    {"jr_kyushu_addition", FileKind::FareTable, TariffTableId::JrKyushuAddition},
    {"tokyo_train_zone_stations", FileKind::Stations, {}, FareArea::Tokyo},
    {"osaka_train_zone_stations", FileKind::Stations, {}, FareArea::Osaka},
    {"special_sections", FileKind::SpecialSections},
    {"companies", FileKind::Companies},
    {"surcharges", FileKind::Surcharges},
}};

// Null for an unknown name, which readHead turns into UnknownKey.
const TableName* tableNamed(std::string_view name) {
  for (const TableName& table : TableNames) {
    if (table.name == name) return &table;
  }
  return nullptr;
}

std::string_view nameOf(TariffTableId id) {
  for (const TableName& table : TableNames) {
    if (table.kind == FileKind::FareTable && table.id == id) return table.name;
  }
  return {};
}

// Both names must stay equal to the station rows of TableNames, because checkTablesGoTogether
// looks them up among the listed tables.
std::string_view stationsNameOf(FareArea area) {
  return area == FareArea::Tokyo ? "tokyo_train_zone_stations" : "osaka_train_zone_stations";
}

constexpr std::array<std::pair<std::string_view, Company>, 2> CompanyNames{{
    {"jr_east", Company::JrEast},
    {"jr_kyushu", Company::JrKyushu},
}};

// The words allowed after InferredPrefix: the mark "inferred:gap" gives Inference::Gap.
constexpr std::array<std::pair<std::string_view, Inference>, 4> InferenceNames{{
    {"fitted", Inference::Fitted},
    {"candidate", Inference::Candidate},
    {"gap", Inference::Gap},
    {"assumed", Inference::Assumed},
}};
constexpr std::string_view InferredPrefix = "inferred:";
// The UTF-8 byte order mark. Left in place, it would become part of the first key or hide a
// leading '#'.
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Whether the 8 bytes at `at` are all ASCII.
bool asciiWord(std::string_view text, std::size_t at) {
  std::uint64_t word;
  // Copied rather than read through a cast pointer, as `at` need not be aligned for a 64-bit word.
  // The caller makes sure that 8 bytes remain.
  std::memcpy(&word, text.data() + at, sizeof word);
  // The mask takes the top bit of each byte, so the machine's byte order makes no difference.
  return (word & 0x8080808080808080u) == 0;
}

// Strict check: besides malformed sequences it refuses overlong forms, surrogates and values above
// U+10FFFF.
bool validUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Most of an era file is ASCII: it is skipped a word at a time.
    while (i + 8 <= text.size() && asciiWord(text, i)) i += 8;
    // The word loop can stop exactly at the end, where text[i] would lie outside the view.
    if (i == text.size()) break;
    const auto b = static_cast<unsigned char>(text[i]);
    // Handles the ASCII bytes the word loop leaves: those sharing a word with a non-ASCII byte,
    // and a tail shorter than 8.
    if (b < 0x80) {
      ++i;
      continue;
    }
    // The high bits of the lead byte give the length: 0xE5 >> 4 is 0xE, so 3 bytes. A continuation
    // byte such as 0x80 matches no pattern and gives 0.
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // Must come before the loop below, which reads length - 1 further bytes.
    if (length == 0 || i + length > text.size()) return false;
    char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. The bytes C0 80 decode to
    // 0, which is below 0x80, so they are refused as overlong.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A row's blank-separated fields; the rows of era files have few of them.
using Fields = boost::container::small_vector<std::string_view, 8>;

// Splits at runs of blanks and tabs, so no field is empty. The fields are views into `text` and
// last no longer than its bytes.
Fields fieldsOf(std::string_view text) {
  Fields fields;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

// A whole number in 0..most, digits only.
std::optional<int> wholeNumber(std::string_view text, int most) {
  // Five digits at most keep value within 99999, so the sum below cannot overflow. Longer text is
  // refused even when it only has leading zeros.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

// The mark of a row: published, derived or inferred:KIND.
std::optional<RowMark> markNamed(std::string_view mark) {
  if (mark == "published") return RowMark{Provenance::Published, Inference::None};
  if (mark == "derived") return RowMark{Provenance::Derived, Inference::None};
  if (!mark.starts_with(InferredPrefix)) return std::nullopt;
  mark.remove_prefix(InferredPrefix.size());
  for (const auto& [name, kind] : InferenceNames) {
    if (name == mark) return RowMark{Provenance::Inferred, kind};
  }
  return std::nullopt;
}

// One row of a file that holds something: its line number and text.
struct Row {
  int number;
  // A view into EraReader::text_: the next rowsOf call overwrites those bytes, so rows must be
  // used up before another file is read.
  std::string_view text;
};

// What one era.txt says.
struct EraHead {
  EraInfo info;
  std::vector<std::string> tables;  // as era.txt lists them
  // Inherited tables this era gives up; read() removes them before it adds the era's own tables.
  std::vector<std::string> drops;
  TariffRules rules;
  bool cityZones = false;
  // These row numbers serve failures found after the rows have been read. 0 means the key was
  // absent, and for tables it is also the test of presence.
  int tablesRow = 0;
  int baseRow = 0;
  int fromRow = 0;
  int dropRow = 0;
};

// The reading of one era and the eras it builds on: the file being read,
// its rows, and the converter of names.
class EraReader {
 public:
  EraReader(std::string era, EraFolders folders) : era_(std::move(era)), folders_(std::move(folders)) {}

  // Call it once on a reader: parts_ and the station members gather across the whole call, and
  // parts_ is moved out at the end.
  Tariff read();
  // era.txt of the era `name` in `files`.
  EraHead readHead(const std::string& name, const EraFileReader& files);

 private:
  [[noreturn]] void fail(EraLoadReason reason, int row = 0, std::string detail = {}) const {
    // The place is taken from the members as they stand, so code that turns back to another era
    // has to reset them first, as chainOf does.
    throw EraLoadFailure(EraLoadError{era_, file_, table_, row, reason, std::move(detail)});
  }

  // The rows of `table`'s file that are neither blank nor comments.
  std::vector<Row> rowsOf(const EraFileReader& files, std::string_view table, std::string fileName);
  // The era and the eras it builds on, the era first, with their names and
  // readers (names_, readers_).
  std::vector<EraHead> chainOf(const EraFileReader& files);
  void readTable(const TableName& table, const EraFileReader& files);
  TariffTable fareTable(const std::vector<Row>& rows);
  void readStations(FareArea area, const std::vector<Row>& rows);
  void readSpecialSections(const std::vector<Row>& rows);
  void readCompanies(const std::vector<Row>& rows);
  void readSurcharges(const std::vector<Row>& rows);
  void checkTablesGoTogether(const std::map<std::string, std::size_t>& sources);
  std::string sjisName(std::string_view utf8, int row);
  RowMark checkMark(std::string_view mark, int row) const {
    std::optional<RowMark> named = markNamed(mark);
    if (!named) fail(EraLoadReason::UnknownMark, row, std::string(mark));
    return *named;
  }
  void readDates(EraHead& head, std::string_view key, std::string_view value, int row) const;

  // The era being worked on at the moment, which may be a base; read() and chainOf keep the
  // requested name in `top`.
  std::string era_;
  EraFolders folders_;
  // names_[i] and readers_[i] belong to element i of the chain that chainOf returns.
  std::vector<std::string> names_;
  std::vector<EraFileReader> readers_;
  std::string file_;
  // Empty while era.txt itself is being read; rowsOf relies on this to choose its failure.
  std::string table_;
  std::string text_;  // the bytes of the file being read
  Tariff::Parts parts_;
  // Filled by area, but copied into parts_ only when a train zone table is listed.
  std::array<std::vector<std::string>, FareAreaCount> stations_;
  // Shared by both areas, so a name listed for Tokyo and again for Osaka is a duplicate, and
  // MaxTrainZoneStations limits the two lists together.
  std::set<std::string> stationsSeen_;
  std::optional<sjis::Cp932> cp932_;  // opened at the first name converted: a head alone needs none
};

std::vector<Row> EraReader::rowsOf(const EraFileReader& files, std::string_view table, std::string fileName) {
  file_ = std::move(fileName);
  table_ = std::string(table);
  std::optional<std::string> bytes;
  try {
    bytes = files(file_);
  } catch (const EraLoadFailure& failure) {
    fail(failure.error().reason);  // named with this era's table
  }
  // A reader returns no value when the file does not exist. A missing era.txt means there is no
  // such era; any other missing file was listed by an era but not supplied.
  if (!bytes) fail(table_.empty() ? EraLoadReason::NoSuchEra : EraLoadReason::MissingFile);
  // The bytes move into the member before any row is cut, because the rows point into it.
  text_ = std::move(*bytes);
  std::vector<Row> rows;
  std::string_view text = text_;
  if (text.starts_with(Bom)) text.remove_prefix(Bom.size());
  // A file without CR that is UTF-8 as a whole is so row by row (no
  // character holds the byte of LF): its rows need no checks of their own.
  const bool clean = text.find('\r') == std::string_view::npos && validUtf8(text);
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines are counted too, so a reported number matches the line in the file.
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without LF gives npos and uses up all that is left; a final LF leaves nothing
    // behind and so adds no row.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!clean) {
      // Accepts CRLF line ends by dropping one CR. It has to go before trimming, which removes
      // only blanks and tabs.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.find('\r') != std::string_view::npos) fail(EraLoadReason::LoneCarriageReturn, number);
      // Checked again by line because a file may be unclean only through its CRs, and because the
      // failure needs the row number.
      if (!validUtf8(line)) fail(EraLoadReason::NotUtf8, number);
    }
    line = trimmed(line);
    // A '#' opens a comment only as the first character after blanks; later in a row it belongs to
    // a field.
    if (line.empty() || line.front() == '#') continue;
    rows.push_back({number, line});
  }
  return rows;
}

void EraReader::readDates(EraHead& head, std::string_view key, std::string_view value, int row) const {
  // An impossible date is refused here, so later code can compare dates as plain text.
  if (!isCalendarDate(value)) fail(EraLoadReason::BadDate, row, std::string(key));
  if (key == "from") {
    head.info.from = std::string(value);
    head.fromRow = row;
  } else {
    head.info.to = std::string(value);
  }
}

EraHead EraReader::readHead(const std::string& name, const EraFileReader& files) {
  // Failures from here on name this era, which may be a base of the one requested. The caller gets
  // era_ back changed.
  era_ = name;
  EraHead head;
  std::set<std::string, std::less<>> keys;
  // The rule key may occur on several rows, so its values are checked for repeats separately from
  // the once-only keys.
  std::set<std::string, std::less<>> rules;
  for (const Row& row : rowsOf(files, "", std::string(EraFileName))) {
    std::string_view text = row.text;
    std::size_t split = std::find_if(text.begin(), text.end(), isBlank) - text.begin();
    std::string_view key = text.substr(0, split);
    // Empty when the key stands alone on its row.
    std::string_view value = trimmed(text.substr(split));
    constexpr std::array<std::string_view, 8> onceKeys{"name", "from",   "to",   "covers",
                                                       "base", "tables", "drop", "city_zones"};
    const bool once = std::find(onceKeys.begin(), onceKeys.end(), key) != onceKeys.end();
    if (!once && key != "rule") fail(EraLoadReason::UnknownKey, row.number, std::string(key));
    if (once && !keys.insert(std::string(key)).second) fail(EraLoadReason::DuplicateKey, row.number, std::string(key));
    if (key == "name" || key == "covers" || key == "base") {
      // A base is a folder name and must be a single field; name and covers may contain blanks.
      if (value.empty() || (key == "base" && fieldsOf(value).size() != 1)) fail(EraLoadReason::BadValue, row.number);
      (key == "name" ? head.info.name : key == "covers" ? head.info.covers : head.info.base) = std::string(value);
      if (key == "base") head.baseRow = row.number;
    } else if (key == "from" || key == "to") {
      readDates(head, key, value, row.number);
    } else if (key == "city_zones") {
      if (value != CityZoneFile) fail(EraLoadReason::BadValue, row.number);
      head.cityZones = true;
    } else if (key == "rule") {
      if (value != "short_mixed_on_local") fail(EraLoadReason::UnknownKey, row.number, std::string(value));
      if (!rules.insert(std::string(value)).second) fail(EraLoadReason::DuplicateKey, row.number, std::string(value));
      head.rules.shortMixedOnLocal = true;
    } else {  // tables, drop
      std::vector<std::string>& names = key == "tables" ? head.tables : head.drops;
      (key == "tables" ? head.tablesRow : head.dropRow) = row.number;
      // An empty value adds no table, yet the row number set above still marks the key as given.
      for (std::string_view table : fieldsOf(value)) {
        if (!tableNamed(table)) fail(EraLoadReason::UnknownKey, row.number, std::string(table));
        if (std::find(names.begin(), names.end(), table) != names.end()) {
          fail(EraLoadReason::DuplicateKey, row.number, std::string(table));
        }
        names.emplace_back(table);
      }
    }
  }
  // An era with a base inherits tables and city zones, so only name and from remain compulsory for
  // it.
  const bool based = !head.info.base.empty();
  for (const auto& [key, given] :
       {std::pair{"name", !head.info.name.empty()}, std::pair{"from", !head.info.from.empty()},
        std::pair{"tables", based || head.tablesRow > 0}, std::pair{"city_zones", based || head.cityZones}}) {
    if (!given) fail(EraLoadReason::MissingKey, 0, key);
  }
  // Without a base there is nothing to give up.
  if (!based && !head.drops.empty()) fail(EraLoadReason::NotInherited, head.dropRow, head.drops.front());
  // Both dates have the form YYYY-MM-DD, so text order is date order. An era of a single day, with
  // equal dates, passes.
  if (!head.info.to.empty() && head.info.to < head.info.from) fail(EraLoadReason::EndBeforeStart);
  return head;
}

// The era and the eras it builds on, the era first; each base must exist,
// start before the era written on it and not lead back to it.
std::vector<EraHead> EraReader::chainOf(const EraFileReader& files) {
  // Copied because readHead overwrites era_.
  const std::string top = era_;
  std::vector<EraHead> chain{readHead(top, files)};
  std::vector<std::string>& names = names_;
  names = {top};
  readers_ = {files};
  while (!chain.back().info.base.empty()) {
    const std::string base = chain.back().info.base;
    // The checks that follow concern the base row of the newest chain element, so the place is set
    // to that era's own era.txt.
    era_ = names.back();
    file_ = std::string(EraFileName);
    table_.clear();
    const int row = chain.back().baseRow;
    // Tested before the base is opened, which ends the loop for circular bases. If X builds on Y
    // and Y on X, names holds X and Y when X comes up again; an era based on itself is caught in
    // the first round.
    if (std::find(names.begin(), names.end(), base) != names.end()) fail(EraLoadReason::BaseLoop, row, base);
    std::optional<EraFileReader> folder = folders_(base);
    if (!folder) fail(EraLoadReason::UnknownBase, row, base);
    EraHead head = readHead(base, *folder);
    // Covers the bases only; loadEra makes the same check on the requested era.
    if (head.info.name != base) fail(EraLoadReason::NameNotFolder, 0, head.info.name);
    if (head.info.from >= chain.back().info.from) {
      // readHead has moved the place to the base, but the fault is reported at the from row of the
      // era built on it.
      era_ = names.back();
      file_ = std::string(EraFileName);
      table_.clear();
      fail(EraLoadReason::BaseDates, chain.back().fromRow, base);
    }
    chain.push_back(std::move(head));
    names.push_back(base);
    readers_.push_back(*std::move(folder));
  }
  return chain;
}

void EraReader::readTable(const TableName& table, const EraFileReader& files) {
  std::vector<Row> rows = rowsOf(files, table.name, std::string(table.name) + std::string(FileSuffix));
  // Also guarantees fareTable a first row to read its bands from.
  if (rows.empty()) fail(EraLoadReason::EmptyTable);
  switch (table.kind) {
    case FileKind::FareTable:
      parts_.tables[static_cast<std::size_t>(table.id)] = fareTable(rows);
      break;
    case FileKind::Stations:
      readStations(table.area, rows);
      break;
    case FileKind::SpecialSections:
      readSpecialSections(rows);
      break;
    case FileKind::Companies:
      readCompanies(rows);
      break;
    case FileKind::Surcharges:
      readSurcharges(rows);
      break;
  }
}

// `bands 1-KM`, then one row a band: `lower upper fare mark [sources]`, the
// bands running on from 1 km to KM without a gap.
TariffTable EraReader::fareTable(const std::vector<Row>& rows) {
  Fields bands = fieldsOf(rows.front().text);
  std::optional<int> lastKm;
  if (bands.size() == 2 && bands[0] == "bands" && bands[1].starts_with("1-")) {
    // 32767 / 10 is 3276, the largest km whose tenfold fits a signed 16-bit value: 32760, where
    // 3277 would give 32770.
    lastKm = wholeNumber(bands[1].substr(2), 32767 / 10);
  }
  if (!lastKm || *lastKm == 0) fail(EraLoadReason::NoBands, rows.front().number);
  std::vector<FareRow> fareRows;
  std::vector<RowMark> marks;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Row& row = rows[i];
    Fields fields = fieldsOf(row.text);
    // Fields after the mark are the optional sources and are not looked at.
    if (fields.size() < 4) fail(EraLoadReason::BadRow, row.number);
    auto lower = wholeNumber(fields[0], 32767 / 10);
    auto km = wholeNumber(fields[1], 32767 / 10);
    auto fare = wholeNumber(fields[2], 32767);
    if (!lower || !km || *km == 0 || !fare) fail(EraLoadReason::BadNumber, row.number);
    if (*fare == 0) fail(EraLoadReason::ZeroFare, row.number);
    marks.push_back(checkMark(fields[3], row.number));
    // The upper km of the band before, 0 at the first row, so the first band has to start at 1.
    const int previous = fareRows.empty() ? 0 : fareRows.back().km;
    // After a band ending at 3, a row `3 6` overlaps it and fails here, `5 6` skips km 4 and fails
    // at the next check, and `4 6` passes both.
    if (*km <= previous || *lower > *km || *lower <= previous) fail(EraLoadReason::KmNotIncreasing, row.number);
    if (*lower != previous + 1) fail(EraLoadReason::BandMissing, row.number);
    // Equal fares in neighbouring bands are allowed; only a fall is refused.
    if (!fareRows.empty() && *fare < fareRows.back().fare) fail(EraLoadReason::FareDecreasing, row.number);
    // Only the upper km is kept, since the lower one follows from the row before. The limits given
    // to wholeNumber make both casts lossless.
    fareRows.push_back({static_cast<std::int16_t>(*km), static_cast<std::int16_t>(*fare)});
  }
  if (fareRows.empty()) fail(EraLoadReason::EmptyTable);
  // Catches lost rows at the end: with `bands 1-300`, a last row ending at 280 fails. A table
  // running past 300 fails as well.
  if (fareRows.back().km != *lastKm) fail(EraLoadReason::TableCutShort, rows.front().number);
  // Each accepted row added one element to both vectors, so a mark and its fare share an index.
  return TariffTable::make(std::move(fareRows), std::move(marks));
}

std::string EraReader::sjisName(std::string_view utf8, int row) {
  // One converter serves all names of this reader.
  if (!cp932_) cp932_.emplace();
  sjis::Cp932::Conversion conversion = cp932_->encodeUtf8(utf8);
  if (!conversion.converted) fail(EraLoadReason::NameNotShiftJis, row);
  return *std::move(conversion.converted);
}

void EraReader::readStations(FareArea area, const std::vector<Row>& rows) {
  std::vector<std::string>& stations = stations_[static_cast<std::size_t>(area)];
  for (const Row& row : rows) {
    // One field means no blanks inside, so the trimmed row as a whole is the station name.
    if (fieldsOf(row.text).size() != 1) fail(EraLoadReason::BadRow, row.number);
    std::string name = sjisName(row.text, row.number);
    if (!stationsSeen_.insert(name).second) fail(EraLoadReason::DuplicateStation, row.number);
    // Tested after the insertion, so exactly MaxTrainZoneStations names still pass.
    if (static_cast<int>(stationsSeen_.size()) > MaxTrainZoneStations) fail(EraLoadReason::TooManyRows, row.number);
    stations.push_back(std::move(name));
  }
}

void EraReader::readSpecialSections(const std::vector<Row>& rows) {
  std::vector<SpecialSection> sections;
  for (const Row& row : rows) {
    Fields fields = fieldsOf(row.text);
    if (fields.size() < 4) fail(EraLoadReason::BadRow, row.number);
    auto fare = wholeNumber(fields[2], 32767);
    if (!fare) fail(EraLoadReason::BadNumber, row.number);
    if (*fare == 0) fail(EraLoadReason::ZeroFare, row.number);
    // Pushed in step with sections: a failure on the way leaves by exception, so the two lists are
    // handed on with matching indexes.
    parts_.sectionMarks.push_back(checkMark(fields[3], row.number));
    if (static_cast<int>(sections.size()) == MaxSpecialSections) fail(EraLoadReason::TooManyRows, row.number);
    sections.push_back(
        {sjisName(fields[0], row.number), sjisName(fields[1], row.number), static_cast<std::int16_t>(*fare)});
  }
  parts_.specialSections = std::move(sections);
}

void EraReader::readCompanies(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    Fields fields = fieldsOf(row.text);
    // Two fields are a company and a line; four add the two end stations.
    if (fields.size() != 2 && fields.size() != 4) fail(EraLoadReason::BadRow, row.number);
    auto named = std::find_if(CompanyNames.begin(), CompanyNames.end(),
                              [&](const auto& entry) { return entry.first == fields[0]; });
    if (named == CompanyNames.end()) fail(EraLoadReason::UnknownKey, row.number, std::string(fields[0]));
    if (static_cast<int>(parts_.companyParts.size()) == MaxCompanyParts) {
      fail(EraLoadReason::TooManyRows, row.number);
    }
    // With two fields, from and to stay empty, and no ends are checked.
    CompanyPart part{named->second, sjisName(fields[1], row.number), {}, {}};
    if (fields.size() == 4) {
      part.from = sjisName(fields[2], row.number);
      part.to = sjisName(fields[3], row.number);
      if (part.from == part.to) fail(EraLoadReason::BadRow, row.number);
    }
    parts_.companyParts.push_back(std::move(part));
  }
}

// `amount line from to mark [sources]`.
void EraReader::readSurcharges(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    Fields fields = fieldsOf(row.text);
    if (fields.size() < 5) fail(EraLoadReason::BadRow, row.number);
    auto amount = wholeNumber(fields[0], 1000);
    if (!amount) fail(EraLoadReason::BadNumber, row.number);
    if (*amount == 0) fail(EraLoadReason::ZeroFare, row.number);
    // The mark must be a valid one, but it is not stored, unlike the marks of fares and special
    // sections.
    checkMark(fields[4], row.number);
    // The limit is the one for company parts, but surcharges are counted on their own.
    if (static_cast<int>(parts_.surcharges.size()) == MaxCompanyParts) fail(EraLoadReason::TooManyRows, row.number);
    SurchargePart part{static_cast<std::int16_t>(*amount), sjisName(fields[1], row.number),
                       sjisName(fields[2], row.number), sjisName(fields[3], row.number)};
    if (part.from == part.to) fail(EraLoadReason::BadRow, row.number);
    parts_.surcharges.push_back(std::move(part));
  }
}

// A train zone needs its stations and they it; a company part needs a table
// of the company.
void EraReader::checkTablesGoTogether(const std::map<std::string, std::size_t>& sources) {
  file_ = std::string(EraFileName);
  auto listed = [&sources](std::string_view name) { return sources.count(std::string(name)) > 0; };
  for (FareArea area : {FareArea::Tokyo, FareArea::Osaka}) {
    const std::string_view zone = nameOf(trainZoneTableOf(area));
    const std::string_view stations = stationsNameOf(area);
    // Passes when both are listed or neither is; otherwise the failure names the one that is
    // absent.
    if (listed(zone) != listed(stations)) {
      table_ = std::string(listed(zone) ? stations : zone);
      fail(EraLoadReason::MissingTable);
    }
  }
  // One listed zone is enough to hand over the lists of both areas; the other area's list is then
  // empty.
  if (listed(nameOf(TariffTableId::TokyoTrainZone)) || listed(nameOf(TariffTableId::OsakaTrainZone))) {
    parts_.trainZoneStations = stations_;
  }
  for (const CompanyPart& part : parts_.companyParts) {
    const auto addition = additionTableOf(part.company);
    // Any one of the company's three tables will do. A company without an addition table is judged
    // on the other two.
    if (!parts_.tables[static_cast<std::size_t>(companyTableOf(part.company, false))].present() &&
        !parts_.tables[static_cast<std::size_t>(companyTableOf(part.company, true))].present() &&
        !(addition && parts_.tables[static_cast<std::size_t>(*addition)].present())) {
      table_ = std::string(nameOf(companyTableOf(part.company, false)));
      fail(EraLoadReason::MissingTable);
    }
  }
}

Tariff EraReader::read() {
  // era_ moves along the chain below and is set back from this copy.
  const std::string top = era_;
  std::optional<EraFileReader> files = folders_(top);
  if (!files) {
    file_ = std::string(EraFileName);
    fail(EraLoadReason::NoSuchEra);
  }
  std::vector<EraHead> chain = chainOf(*files);
  // Each table from the nearest era that lists it; the oldest era first.
  std::map<std::string, std::size_t> sources;
  // Counts down to 0 without the unsigned index wrapping. Newer eras come later and overwrite: if
  // the base lists trunk and local and the requested era only trunk, trunk ends at 0 and local at
  // 1.
  for (std::size_t i = chain.size(); i-- > 0;) {
    const EraHead& head = chain[i];
    era_ = names_[i];
    file_ = std::string(EraFileName);
    table_.clear();
    for (const std::string& drop : head.drops) {
      // Drops come before this era's own tables, so they can only hit inherited ones, and an era
      // may drop a table and list it anew.
      if (sources.erase(drop) == 0) fail(EraLoadReason::NotInherited, head.dropRow, drop);
    }
    for (const std::string& table : head.tables) sources[table] = i;
    // A rule set by any era of the chain holds for the result; a newer era cannot switch it off.
    parts_.rules.shortMixedOnLocal |= head.rules.shortMixedOnLocal;
  }
  era_ = top;
  // Tested on the finished map, so dropping one of these without a replacement is caught too.
  for (std::string_view required : {"trunk", "local"}) {
    if (sources.count(std::string(required)) == 0) {
      table_ = std::string(required);
      fail(EraLoadReason::MissingTable, chain.front().tablesRow);
    }
  }
  for (const TableName& table : TableNames) {
    auto source = sources.find(std::string(table.name));
    if (source == sources.end()) continue;
    // A fault inside a table file is reported under the era that supplies the file, not the one
    // requested.
    era_ = names_[source->second];
    readTable(table, readers_[source->second]);
  }
  era_ = top;
  checkTablesGoTogether(sources);
  // Name, dates and the rest come from the requested era alone and are not inherited.
  parts_.info = chain.front().info;
  return Tariff(std::move(parts_));
}

// Accepts a single path component only, so the name cannot lead out of the eras folder. A NUL
// would cut the path short when it is passed as a C string.
bool plainFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

EraFileReader eraDirectoryReader(const std::string& directory, const std::string& era) {
  // The strings are captured by copy, so the reader may outlive the arguments.
  return [directory, era](const std::string& fileName) -> std::optional<std::string> {
    auto failure = [&](EraLoadReason reason) { return EraLoadFailure(EraLoadError{era, fileName, {}, 0, reason, {}}); };
    const std::string path = pathInside(directory, fileName);
    // O_NONBLOCK keeps open from waiting for a writer when the path is a named pipe; the file type
    // check then refuses the pipe.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      // Absence is an answer, not a failure: the caller decides what a missing file means.
      if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
      throw failure(EraLoadReason::Unreadable);
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the answer is about the very file that is
    // read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      throw failure(EraLoadReason::NotRegularFile);
    }
    if (info.st_size > FileSizeLimit) {
      ::close(fd);
      throw failure(EraLoadReason::FileTooLarge);
    }
    // Read straight into the file's text: a file is small, and the size is
    // checked again as it is read (a file may grow meanwhile).
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16384];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      // A signal interrupted the read before any data came, so it is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ::close(fd);
        throw failure(EraLoadReason::Unreadable);
      }
      if (n == 0) break;
      // Tested before appending, so the text never grows past the limit; a file of exactly
      // FileSizeLimit bytes is accepted.
      if (bytes.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(FileSizeLimit)) {
        ::close(fd);
        throw failure(EraLoadReason::FileTooLarge);
      }
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
  };
}

Tariff loadEraFiles(const std::string& era, const EraFolders& folders) { return EraReader(era, folders).read(); }

// With a single reader no other folder can be found, so an era that names a base fails with
// UnknownBase. The lambda holds references, which last for the call.
Tariff loadEraFiles(const std::string& era, const EraFileReader& files) {
  return loadEraFiles(era, [&era, &files](const std::string& name) -> std::optional<EraFileReader> {
    if (name != era) return std::nullopt;
    return files;
  });
}

std::string_view tableName(TariffTableId id) { return nameOf(id); }

bool isCalendarDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  auto number = [&text](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  // The month must be in range before it indexes days below.
  if (month < 1 || month > 12 || day < 1) return false;
  // 1900 divides by 100 but not by 400 and is no leap year; 2000 divides by 400 and is one.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

namespace {

std::string folderOf(const std::string& dataDirectory, const std::string& name) {
  return pathInside(pathInside(dataDirectory, ErasFolder), name);
}

EraFolders foldersOf(const std::string& dataDirectory) {
  return [dataDirectory](const std::string& name) -> std::optional<EraFileReader> {
    // The built-in era's name is refused even if such a folder exists, so no era file can take it
    // as its base.
    if (!plainFolderName(name) || name == BuiltInEraName || !isDirectoryPath(folderOf(dataDirectory, name))) {
      return std::nullopt;
    }
    return eraDirectoryReader(folderOf(dataDirectory, name), name);
  };
}

}  // namespace

std::vector<EraDates> eraCalendar(const std::string& dataDirectory) {
  std::vector<EraDates> calendar;
  for (const std::string& name : eraNames(dataDirectory)) {
    // No folders are needed, because readHead does not follow the base. A faulty era.txt in any
    // listed folder makes the whole calendar fail.
    EraHead head = EraReader(name, {}).readHead(name, eraDirectoryReader(folderOf(dataDirectory, name), name));
    calendar.push_back({name, head.info.from, head.info.to});
  }
  // Once sorted by start, comparing neighbours is enough to prove that no two eras overlap.
  std::sort(calendar.begin(), calendar.end(), [](const EraDates& a, const EraDates& b) { return a.from < b.from; });
  for (std::size_t i = 1; i < calendar.size(); ++i) {
    const EraDates& before = calendar[i - 1];
    // An era without an end must be the last one. The end day belongs to the era, so a successor
    // starting that same day overlaps; gaps between eras are allowed.
    if (before.to.empty() || before.to >= calendar[i].from) {
      throw EraLoadFailure(
          EraLoadError{calendar[i].name, std::string(EraFileName), {}, 0, EraLoadReason::Overlap, before.name});
    }
  }
  return calendar;
}

std::optional<std::string> eraOn(const std::vector<EraDates>& calendar, std::string_view date) {
  for (const EraDates& era : calendar) {
    // Both end days count. The comparison is on text, so `date` must have the form YYYY-MM-DD; a
    // date in a gap or before the first era gives no name.
    if (era.from <= date && (era.to.empty() || date <= era.to)) return era.name;
  }
  return std::nullopt;
}

std::vector<std::string> eraNames(const std::string& dataDirectory) {
  std::vector<std::string> names;
  const std::string eras = pathInside(dataDirectory, ErasFolder);
  for (std::string& name : directoryEntries(eras)) {
    // Only a folder holds a file: era.txt of anything else is no regular file.
    if (isRegularFilePath(pathInside(pathInside(eras, name), EraFileName))) names.push_back(std::move(name));
  }
  // Gives a fixed order, as directory entries come in no promised one.
  std::sort(names.begin(), names.end());
  return names;
}

Tariff loadEra(const std::string& dataDirectory, const std::string& name) {
  // Answered before any path is built, so the built-in era needs no data directory.
  if (name == BuiltInEraName) return Tariff::builtIn();
  if (!plainFolderName(name)) {
    throw EraLoadFailure(EraLoadError{name, std::string(EraFileName), {}, 0, EraLoadReason::NoSuchEra, {}});
  }
  Tariff era = loadEraFiles(name, foldersOf(dataDirectory));
  // An answer names its era by era.txt's name: two folders must not both be one era.
  if (era.info().name != name) {
    throw EraLoadFailure(
        EraLoadError{name, std::string(EraFileName), {}, 0, EraLoadReason::NameNotFolder, era.info().name});
  }
  return era;
}

}  // namespace mizor
