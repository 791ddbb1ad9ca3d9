#include "fare/era_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "files/file_input.hpp"
#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

constexpr int OutOfMemory = 7;  // RunTimeError of a file over FileSizeLimit
constexpr std::string_view FileSuffix = ".txt";
constexpr std::string_view CityZoneFile = "市内.MZR";

// What each file an era may list holds.
enum class FileKind : std::uint8_t { FareTable, Stations, SpecialSections, Companies };

struct TableName {
  std::string_view name;
  FileKind kind;
  TariffTableId id = TariffTableId::Trunk;       // of a fare table
  FareArea area = FareArea::Tokyo;               // of a station list
};

constexpr std::array<TableName, 16> TableNames{{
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
}};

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

std::string_view stationsNameOf(FareArea area) {
  return area == FareArea::Tokyo ? "tokyo_train_zone_stations" : "osaka_train_zone_stations";
}

constexpr std::array<std::pair<std::string_view, Company>, 2> CompanyNames{{
    {"jr_east", Company::JrEast},
    {"jr_kyushu", Company::JrKyushu},
}};

bool validUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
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

std::vector<std::string_view> fieldsOf(std::string_view text) {
  std::vector<std::string_view> fields;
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
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

bool validDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const int month = (text[5] - '0') * 10 + (text[6] - '0');
  const int day = (text[8] - '0') * 10 + (text[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// One row of a file that holds something: its line number and text.
struct Row {
  int number;
  std::string_view text;
};

// The reading of one era: the file being read, its rows, and the converter
// of names.
class EraReader {
 public:
  EraReader(std::string era, const EraFileReader& files) : era_(std::move(era)), files_(files) {}

  Tariff read();

 private:
  [[noreturn]] void fail(EraLoadReason reason, int row = 0) const {
    throw EraLoadFailure(EraLoadError{era_, file_, table_, row, reason});
  }

  // The rows of `table`'s file that are neither blank nor comments.
  std::vector<Row> rowsOf(std::string_view table, std::string fileName);
  void readEraFile();
  void readTable(const TableName& table);
  TariffTable fareTable(const std::vector<Row>& rows);
  void readStations(FareArea area, const std::vector<Row>& rows);
  void readSpecialSections(const std::vector<Row>& rows);
  void readCompanies(const std::vector<Row>& rows);
  void checkTablesGoTogether();
  std::string sjisName(std::string_view utf8, int row);
  void checkMark(std::string_view mark, int row) const {
    if (mark != "published" && mark != "derived") fail(EraLoadReason::UnknownMark, row);
  }

  std::string era_;
  const EraFileReader& files_;
  std::string file_;
  std::string table_;
  std::string text_;  // the bytes of the file being read
  std::vector<std::string> tables_;  // as era.txt lists them
  int tablesRow_ = 0;
  Tariff::Parts parts_;
  std::array<std::vector<std::string>, FareAreaCount> stations_;
  std::set<std::string> stationsSeen_;
  sjis::Cp932 cp932_;
};

std::vector<Row> EraReader::rowsOf(std::string_view table, std::string fileName) {
  file_ = std::move(fileName);
  table_ = std::string(table);
  std::optional<std::string> bytes;
  try {
    bytes = files_(file_);
  } catch (const EraLoadFailure& failure) {
    fail(failure.error().reason);  // named with this era's table
  }
  if (!bytes) fail(table_.empty() ? EraLoadReason::NoSuchEra : EraLoadReason::MissingFile);
  text_ = std::move(*bytes);
  std::vector<Row> rows;
  std::string_view text = text_;
  int number = 0;
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!validUtf8(line)) fail(EraLoadReason::NotUtf8, number);
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    rows.push_back({number, line});
  }
  return rows;
}

void EraReader::readEraFile() {
  std::set<std::string, std::less<>> keys;
  std::set<std::string, std::less<>> rules;
  std::optional<int> cityZonesRow;
  for (const Row& row : rowsOf("", std::string(EraFileName))) {
    std::string_view text = row.text;
    std::size_t split = std::find_if(text.begin(), text.end(), isBlank) - text.begin();
    std::string_view key = text.substr(0, split);
    std::string_view value = trimmed(text.substr(split));
    constexpr std::array<std::string_view, 6> onceKeys{"name", "from", "to", "covers", "tables", "city_zones"};
    const bool once = std::find(onceKeys.begin(), onceKeys.end(), key) != onceKeys.end();
    if (!once && key != "rule") fail(EraLoadReason::UnknownKey, row.number);
    if (once && !keys.insert(std::string(key)).second) fail(EraLoadReason::DuplicateKey, row.number);
    if (key == "name" || key == "covers") {
      if (value.empty()) fail(EraLoadReason::BadValue, row.number);
      (key == "name" ? parts_.info.name : parts_.info.covers) = std::string(value);
    } else if (key == "from" || key == "to") {
      if (!validDate(value)) fail(EraLoadReason::BadValue, row.number);
      (key == "from" ? parts_.info.from : parts_.info.to) = std::string(value);
    } else if (key == "city_zones") {
      if (value != CityZoneFile) fail(EraLoadReason::BadValue, row.number);
      cityZonesRow = row.number;
    } else if (key == "rule") {
      if (value != "short_mixed_on_local") fail(EraLoadReason::UnknownKey, row.number);
      if (!rules.insert(std::string(value)).second) fail(EraLoadReason::DuplicateKey, row.number);
      parts_.rules.shortMixedOnLocal = true;
    } else if (key == "tables") {
      tablesRow_ = row.number;
      for (std::string_view name : fieldsOf(value)) {
        if (!tableNamed(name)) fail(EraLoadReason::UnknownKey, row.number);
        if (std::find(tables_.begin(), tables_.end(), name) != tables_.end()) {
          fail(EraLoadReason::DuplicateKey, row.number);
        }
        tables_.emplace_back(name);
      }
    }
  }
  if (parts_.info.name.empty() || parts_.info.from.empty() || tablesRow_ == 0 || !cityZonesRow) {
    fail(EraLoadReason::MissingKey);
  }
  if (!parts_.info.to.empty() && parts_.info.to < parts_.info.from) fail(EraLoadReason::BadValue);
  for (std::string_view required : {"trunk", "local"}) {
    if (std::find(tables_.begin(), tables_.end(), required) == tables_.end()) {
      table_ = std::string(required);
      fail(EraLoadReason::MissingTable, tablesRow_);
    }
  }
}

void EraReader::readTable(const TableName& table) {
  std::vector<Row> rows = rowsOf(table.name, std::string(table.name) + std::string(FileSuffix));
  if (rows.empty()) fail(EraLoadReason::EmptyTable);
  switch (table.kind) {
    case FileKind::FareTable: parts_.tables[static_cast<std::size_t>(table.id)] = fareTable(rows); break;
    case FileKind::Stations: readStations(table.area, rows); break;
    case FileKind::SpecialSections: readSpecialSections(rows); break;
    case FileKind::Companies: readCompanies(rows); break;
  }
}

TariffTable EraReader::fareTable(const std::vector<Row>& rows) {
  std::vector<FareRow> fareRows;
  for (const Row& row : rows) {
    std::vector<std::string_view> fields = fieldsOf(row.text);
    if (fields.size() < 3) fail(EraLoadReason::BadRow, row.number);
    auto km = wholeNumber(fields[0], 32767 / 10);
    auto fare = wholeNumber(fields[1], 32767);
    if (!km || *km == 0 || !fare) fail(EraLoadReason::BadNumber, row.number);
    checkMark(fields[2], row.number);
    if (!fareRows.empty() && *km <= fareRows.back().km) fail(EraLoadReason::KmNotIncreasing, row.number);
    if (!fareRows.empty() && *fare < fareRows.back().fare) fail(EraLoadReason::FareDecreasing, row.number);
    fareRows.push_back({static_cast<std::int16_t>(*km), static_cast<std::int16_t>(*fare)});
  }
  return TariffTable::make(std::move(fareRows));
}

std::string EraReader::sjisName(std::string_view utf8, int row) {
  sjis::Cp932::Conversion conversion = cp932_.encodeUtf8(utf8);
  if (!conversion.converted) fail(EraLoadReason::NameNotShiftJis, row);
  return *std::move(conversion.converted);
}

void EraReader::readStations(FareArea area, const std::vector<Row>& rows) {
  std::vector<std::string>& stations = stations_[static_cast<std::size_t>(area)];
  for (const Row& row : rows) {
    if (fieldsOf(row.text).size() != 1) fail(EraLoadReason::BadRow, row.number);
    std::string name = sjisName(row.text, row.number);
    if (!stationsSeen_.insert(name).second) fail(EraLoadReason::DuplicateStation, row.number);
    if (static_cast<int>(stationsSeen_.size()) > MaxTrainZoneStations) fail(EraLoadReason::TooManyRows, row.number);
    stations.push_back(std::move(name));
  }
}

void EraReader::readSpecialSections(const std::vector<Row>& rows) {
  std::vector<SpecialSection> sections;
  for (const Row& row : rows) {
    std::vector<std::string_view> fields = fieldsOf(row.text);
    if (fields.size() < 4) fail(EraLoadReason::BadRow, row.number);
    auto fare = wholeNumber(fields[2], 32767);
    if (!fare) fail(EraLoadReason::BadNumber, row.number);
    checkMark(fields[3], row.number);
    if (static_cast<int>(sections.size()) == MaxSpecialSections) fail(EraLoadReason::TooManyRows, row.number);
    sections.push_back({sjisName(fields[0], row.number), sjisName(fields[1], row.number),
                        static_cast<std::int16_t>(*fare)});
  }
  parts_.specialSections = std::move(sections);
}

void EraReader::readCompanies(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    std::vector<std::string_view> fields = fieldsOf(row.text);
    if (fields.size() != 2 && fields.size() != 4) fail(EraLoadReason::BadRow, row.number);
    auto named = std::find_if(CompanyNames.begin(), CompanyNames.end(),
                              [&](const auto& entry) { return entry.first == fields[0]; });
    if (named == CompanyNames.end()) fail(EraLoadReason::UnknownKey, row.number);
    if (static_cast<int>(parts_.companyParts.size()) == MaxCompanyParts) {
      fail(EraLoadReason::TooManyRows, row.number);
    }
    CompanyPart part{named->second, sjisName(fields[1], row.number), {}, {}};
    if (fields.size() == 4) {
      part.from = sjisName(fields[2], row.number);
      part.to = sjisName(fields[3], row.number);
      if (part.from == part.to) fail(EraLoadReason::BadRow, row.number);
    }
    parts_.companyParts.push_back(std::move(part));
  }
}

// A train zone needs its stations and they it; a company part needs a table
// of the company.
void EraReader::checkTablesGoTogether() {
  file_ = std::string(EraFileName);
  auto listed = [this](std::string_view name) {
    return std::find(tables_.begin(), tables_.end(), name) != tables_.end();
  };
  for (FareArea area : {FareArea::Tokyo, FareArea::Osaka}) {
    const std::string_view zone = nameOf(trainZoneTableOf(area));
    const std::string_view stations = stationsNameOf(area);
    if (listed(zone) != listed(stations)) {
      table_ = std::string(listed(zone) ? stations : zone);
      fail(EraLoadReason::MissingTable, tablesRow_);
    }
  }
  if (listed(nameOf(TariffTableId::TokyoTrainZone)) || listed(nameOf(TariffTableId::OsakaTrainZone))) {
    parts_.trainZoneStations = stations_;
  }
  for (const CompanyPart& part : parts_.companyParts) {
    const auto addition = additionTableOf(part.company);
    if (!parts_.tables[static_cast<std::size_t>(companyTableOf(part.company, false))].present() &&
        !parts_.tables[static_cast<std::size_t>(companyTableOf(part.company, true))].present() &&
        !(addition && parts_.tables[static_cast<std::size_t>(*addition)].present())) {
      table_ = std::string(nameOf(companyTableOf(part.company, false)));
      fail(EraLoadReason::MissingTable, tablesRow_);
    }
  }
}

Tariff EraReader::read() {
  readEraFile();
  const std::vector<std::string> tables = tables_;
  for (const std::string& name : tables) readTable(*tableNamed(name));
  checkTablesGoTogether();
  return Tariff(std::move(parts_));
}

bool plainFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

EraFileReader eraDirectoryReader(const std::string& directory, const std::string& era) {
  return [directory, era](const std::string& fileName) -> std::optional<std::string> {
    auto failure = [&](EraLoadReason reason) {
      return EraLoadFailure(EraLoadError{era, fileName, {}, 0, reason});
    };
    const std::string path = (std::filesystem::path(directory) / fileName).string();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
      throw failure(EraLoadReason::Unreadable);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      throw failure(EraLoadReason::NotRegularFile);
    }
    if (info.st_size > FileSizeLimit) {
      ::close(fd);
      throw failure(EraLoadReason::FileTooLarge);
    }
    std::unique_ptr<ByteSource> source = descriptorSource(fd);
    std::string bytes;
    try {
      for (std::string_view chunk = source->nextChunk(); !chunk.empty(); chunk = source->nextChunk()) {
        bytes.append(chunk);
      }
    } catch (const RunTimeError& error) {
      throw failure(error.number() == OutOfMemory ? EraLoadReason::FileTooLarge : EraLoadReason::Unreadable);
    }
    return bytes;
  };
}

Tariff loadEraFiles(const std::string& era, const EraFileReader& files) {
  return EraReader(era, files).read();
}

std::vector<std::string> eraNames(const std::string& dataDirectory) {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path eras = std::filesystem::path(dataDirectory) / ErasFolder;
  for (const auto& entry : std::filesystem::directory_iterator(eras, error)) {
    std::error_code entryError;
    if (entry.is_directory(entryError) &&
        std::filesystem::is_regular_file(entry.path() / EraFileName, entryError)) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

Tariff loadEra(const std::string& dataDirectory, const std::string& name) {
  if (name == BuiltInEraName) return Tariff::builtIn();
  if (!plainFolderName(name)) {
    throw EraLoadFailure(EraLoadError{name, std::string(EraFileName), {}, 0, EraLoadReason::NoSuchEra});
  }
  const std::string folder = (std::filesystem::path(dataDirectory) / ErasFolder / name).string();
  Tariff era = loadEraFiles(name, eraDirectoryReader(folder, name));
  // An answer names its era by era.txt's name: two folders must not both be one era.
  if (era.info().name != name) {
    throw EraLoadFailure(
        EraLoadError{name, std::string(EraFileName), {}, 0, EraLoadReason::NameNotFolder, era.info().name});
  }
  return era;
}

}  // namespace mizor
