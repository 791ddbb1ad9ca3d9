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
  NoSuchEra,           // no folder of that name under eras/, or it holds no era.txt
  MissingFile,         // a table era.txt lists has no file
  NotRegularFile,      // the name is a directory or a device
  FileTooLarge,        // more than FileSizeLimit bytes
  Unreadable,          // the device failed while the file was read
  NotUtf8,             // a row that is not UTF-8
  UnknownKey,          // a key of era.txt, a table name, a rule or a company the loader does not know
  DuplicateKey,        // a key, table or rule given twice
  MissingKey,          // era.txt without name or from, or (with no base) tables or city_zones; `detail` names it
  BadValue,            // a value a key does not take (city_zones other than 市内.MZR, an empty name)
  BadDate,             // a date that is not a day of the calendar written YYYY-MM-DD
  EndBeforeStart,      // `to` before `from`
  MissingTable,        // trunk or local not listed, or a train zone without its stations (or stations without it)
  BadRow,              // a row without its fields, or with fields too many
  BadNumber,           // a km or fare that is not a whole number in range
  ZeroFare,            // a fare of 0 yen
  UnknownMark,         // a mark other than published, derived or inferred:KIND (`detail`: the mark)
  KmNotIncreasing,     // a row's km not above the previous row's
  FareDecreasing,      // a row's fare below the previous row's
  BandMissing,         // a row that does not start at the km after the previous row's (a band left out)
  TableCutShort,       // the last row ends before the km the table's `bands` row gives
  NoBands,             // a fare table whose first row is not `bands 1-KM`
  EmptyTable,          // a table without a row
  NameNotShiftJis,     // a station or line name CP932 cannot hold
  DuplicateStation,    // a station listed twice, or in both areas
  TooManyRows,         // more rows than the rule tables (or MaxCompanyParts) hold
  LoneCarriageReturn,  // a line ended by CR alone: the line ends are not understood
  UnknownBase,         // `base` names no era (`detail`: the base)
  BaseLoop,            // the bases lead back to the era (`detail`: the era where the loop closes)
  BaseDates,           // the era starts on or before its base does (`detail`: the base)
  NotInherited,        // `drop` names a table the base does not have
  Overlap,             // two eras in force on one day (`detail`: the other era)
  NameNotFolder,       // era.txt's name is not the name of the era's folder
};

// Where and why a load failed. `file` is the file's name inside the era's
// folder (era.txt, trunk.txt, ...), `table` the table it holds (empty for
// era.txt), `row` the line number from 1 (0: the file as a whole). `era` is
// the era whose folder holds the file (an era's base, when the base's file
// failed).
struct EraLoadError {
  std::string era;
  std::string file;
  std::string table;
  int row = 0;
  EraLoadReason reason = EraLoadReason::BadRow;
  std::string detail;  // what the reason names: a key, a mark, another era, the name era.txt gives
};

class EraLoadFailure : public std::exception {
 public:
  explicit EraLoadFailure(EraLoadError error) : error_(std::move(error)) {}
  const EraLoadError& error() const { return error_; }
  const char* what() const noexcept override { return "an era's files do not load"; }

 private:
  EraLoadError error_;
};

// The name of a fare table in the era files ("trunk", "jr_east_local", ...).
std::string_view tableName(TariffTableId id);

// Whether `text` is a day of the (proleptic Gregorian) calendar written
// YYYY-MM-DD.
bool isCalendarDate(std::string_view text);

// The files of one era by name: their bytes, or nothing when the era has no
// such file. May throw EraLoadFailure (too large, unreadable).
using EraFileReader = std::function<std::optional<std::string>(const std::string& fileName)>;

// The reader of the era folder `directory`, with FileSizeLimit and the
// errors of a file that is no regular file or cannot be read.
EraFileReader eraDirectoryReader(const std::string& directory, const std::string& era);

// The reader of each era's folder by the era's name; nothing when there is
// no such era.
using EraFolders = std::function<std::optional<EraFileReader>(const std::string& era)>;

// Loads an era from its files and those of the eras it builds on: each
// table from the nearest era that gives it, the rule switches of them all;
// throws EraLoadFailure.
Tariff loadEraFiles(const std::string& era, const EraFolders& folders);
// An era of one folder that builds on no other.
Tariff loadEraFiles(const std::string& era, const EraFileReader& files);

// The days an era is in force, as its era.txt says (YYYY-MM-DD; `to` empty:
// to date).
struct EraDates {
  std::string name;
  std::string from;
  std::string to;
};

// The eras of a data directory by their first day, each era.txt read and
// checked; throws EraLoadFailure for an era.txt that does not load, or two
// eras whose days overlap (naming both).
std::vector<EraDates> eraCalendar(const std::string& dataDirectory);
// The era in force on `date` (YYYY-MM-DD); none when no era covers it.
std::optional<std::string> eraOn(const std::vector<EraDates>& calendar, std::string_view date);

// The eras of a data directory: the folders under DIR/eras that hold an
// era.txt, in name order (the built-in era is not among them).
std::vector<std::string> eraNames(const std::string& dataDirectory);

// The era `name` of a data directory: the built-in era for "内蔵", else the
// folder DIR/eras/NAME, whose era.txt must give NAME as its name. Throws
// EraLoadFailure (NoSuchEra when there is none).
Tariff loadEra(const std::string& dataDirectory, const std::string& name);

}  // namespace mizor
