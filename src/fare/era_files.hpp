// The era files: one folder an era under the data directory's eras/, holding
// era.txt and one file a table it lists (the format: data/README.md, "Fare
// eras"). Files are UTF-8 text of at most FileSizeLimit bytes; station and
// line names are converted to Shift-JIS as they load, to match the line files.
//
// A load either makes the whole Tariff or throws EraLoadFailure naming the
// file, the table and the row that failed, with a reason code; nothing of a
// failed era is kept. The engine gives codes only: the front end writes the
// words.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fare/tariff.hpp"

namespace mizor {

inline constexpr std::string_view ErasFolder = "eras";
inline constexpr std::string_view EraFileName = "era.txt";
// The most rows of a company-part list; the special sections and the
// train-zone stations (of both areas together) hold what the rule tables hold.
inline constexpr int MaxCompanyParts = 100;

enum class EraLoadReason : std::uint8_t {
  NoSuchEra,         // no folder of that name under eras/, or it holds no era.txt
  MissingFile,       // a table era.txt lists has no file
  NotRegularFile,    // the name is a directory or a device
  FileTooLarge,      // more than FileSizeLimit bytes
  Unreadable,        // the device failed while the file was read
  NotUtf8,           // a row that is not UTF-8
  UnknownKey,        // a key of era.txt, a table name, a rule or a company the loader does not know
  DuplicateKey,      // a key, table or rule given twice
  MissingKey,        // era.txt without name, from, tables or city_zones
  BadValue,          // a value a key does not take (a date, city_zones other than 市内.MZR, an empty name)
  MissingTable,      // trunk or local not listed, or a train zone without its stations (or stations without it)
  BadRow,            // a row without its fields, or with fields too many
  BadNumber,         // a km or fare that is not a whole number in range
  UnknownMark,       // a mark other than published or derived (an UNVERIFIED row is refused)
  KmNotIncreasing,   // a row's km not above the previous row's
  FareDecreasing,    // a row's fare below the previous row's
  EmptyTable,        // a table without a row
  NameNotShiftJis,   // a station or line name CP932 cannot hold
  DuplicateStation,  // a station listed twice, or in both areas
  TooManyRows,       // more rows than the rule tables (or MaxCompanyParts) hold
  NameNotFolder,     // era.txt's name is not the name of the era's folder
};

// Where and why a load failed. `file` is the file's name inside the era's
// folder (era.txt, trunk.txt, ...), `table` the table it holds (empty for
// era.txt), `row` the line number from 1 (0: the file as a whole).
struct EraLoadError {
  std::string era;
  std::string file;
  std::string table;
  int row = 0;
  EraLoadReason reason = EraLoadReason::BadRow;
  std::string named = {};  // NameNotFolder: the name era.txt gives
};

class EraLoadFailure : public std::exception {
 public:
  explicit EraLoadFailure(EraLoadError error) : error_(std::move(error)) {}
  const EraLoadError& error() const { return error_; }
  const char* what() const noexcept override { return "an era's files do not load"; }

 private:
  EraLoadError error_;
};

// The files of one era by name: their bytes, or nothing when the era has no
// such file. May throw EraLoadFailure (too large, unreadable).
using EraFileReader = std::function<std::optional<std::string>(const std::string& fileName)>;

// The reader of the era folder `directory`, with FileSizeLimit and the
// errors of a file that is no regular file or cannot be read.
EraFileReader eraDirectoryReader(const std::string& directory, const std::string& era);

// Loads an era from its files; throws EraLoadFailure.
Tariff loadEraFiles(const std::string& era, const EraFileReader& files);

// The eras of a data directory: the folders under DIR/eras that hold an
// era.txt, in name order (the built-in era is not among them).
std::vector<std::string> eraNames(const std::string& dataDirectory);

// The era `name` of a data directory: the built-in era for "内蔵", else the
// folder DIR/eras/NAME, whose era.txt must give NAME as its name. Throws
// EraLoadFailure (NoSuchEra when there is none).
Tariff loadEra(const std::string& dataDirectory, const std::string& name);

}  // namespace mizor
