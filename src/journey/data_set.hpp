// The data of one data directory as the command line uses it: the rule
// tables, loaded and checked once as at the dialogue's start-up, the line
// files, listed once and each loaded once however many journeys name it, and
// the fare eras, each loaded once with the rule tables it prices with. Names cross here
// between UTF-8 (the command line) and Shift-JIS (the data).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "fare/rule_tables.hpp"
#include "fare/tariff.hpp"
#include "files/file_input.hpp"
#include "journey/data_index.hpp"
#include "journey/work_budget.hpp"
#include "route/fixed_sections.hpp"
#include "route/legs.hpp"
#include "route/line_data.hpp"
#include "route/network.hpp"
#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor::journey {

class StationNames;

// A fare era as journeys are priced in it: its tariff and the rule tables
// to price it with (Tariff::ruleTables of the rule files).
struct EraTables {
  Tariff tariff;
  RuleTables rules;
};

// How a data set is used by its front end: whether its messages name the
// data directory by its path (the command line: the user's own directory)
// or only as "データのディレクトリ" (the server, which answers anyone), and the
// work a question may ask.
struct DataSetUse {
  bool namesDirectoryPath = true;
  WorkBudget budget;
};

class DataSet {
 public:
  // Loads the rule files of `directory` and lists its line files; throws
  // JourneyError when the directory or a rule file is missing, or a rule
  // file does not load.
  explicit DataSet(std::string directory, DataSetUse use = {});

  // The rule files' tables: the built-in era's rule tables.
  const RuleTables& rules() const { return builtIn_.rules; }
  // The data directory, as given.
  const std::string& directory() const { return directory_; }
  const WorkBudget& budget() const { return use_.budget; }
  // The era of that name (UTF-8; empty or 内蔵: the built-in era), loaded
  // from DIR/eras/NAME the first time it is asked when the directory lists
  // it (journey/era_listing.hpp); throws JourneyError with the era's load message
  // when there is none or it does not load. Once the eras are settled, only
  // those loaded then.
  const EraTables& era(const std::string& name);
  // Loads every era the directory lists and settles them: no other is
  // loaded later. Returns the messages of the eras refused or not loaded.
  std::vector<std::string> settleEras();
  // Takes the settled eras of `other` (of the same directory), shared.
  void shareErasOf(const DataSet& other);
  // The eras loaded, by name in name order (the built-in one not among them).
  std::vector<std::string> loadedEras() const;

  // The line of that name (UTF-8): a line file's name, or a line's official
  // name or the name it is known by (lineFileName); throws JourneyError when
  // the name is not that of a line file of the directory (it is never read as
  // a path), or its file does not load (remembered: the file is not read again).
  const LineData& line(const std::string& name) { return *sharedLine(name); }
  // The same line, shared: it is never changed once loaded.
  SharedLine sharedLine(const std::string& name);

  // The file name (UTF-8) of the line `typed` names: itself when it is a
  // line of the index (or the directory has none), else the first line of the index whose official name (with
  // or without 本 in 本線) or known name it is, folded; else `typed`.
  std::string lineFileName(const std::string& typed);
  // Up to three file names of the index's lines nearest `typed` (by the
  // edit distance of the folded names to a file's, official or known name),
  // nearest first.
  std::vector<std::string> lineSuggestions(const std::string& typed);
  // The lines of the index (lines.csv), read once.
  const std::vector<LineEntry>& lineIndex();
  // The station names as people type them (station_names.hpp), read once.
  const StationNames& stationNames();
  // The 経路特定区間 of the index (fixed_routes.csv) whose lines load, read once.
  const std::vector<FixedSection>& fixedSections();

  // The names (UTF-8) of every line the directory holds, in the order of
  // their files' names (bytes of UTF-8): each file NAME.DAT (the extension
  // in any case) that the loader opens when NAME is typed as a line name.
  std::vector<std::string> lineNames();
  // The network of those lines, each loaded by sharedLine. Throws JourneyError
  // naming the first line file that does not load, or a line the network
  // refuses (its distances do not rise); built once (a failure too).
  const Network& network();

  // A name given by the user (`what`: "駅名", "線名") in Shift-JIS; throws
  // JourneyError when it is not UTF-8 or holds a character CP932 cannot hold.
  std::string toSjis(const std::string& utf8, const char* what);
  // A name of the data in UTF-8 (what cannot be shown becomes U+FFFD or 〓).
  std::string toUtf8(const std::string& sjisText) { return cp932_.display(sjisText); }

 private:
  JourneyError loadFailure(const std::string& lineName, const RunTimeError& error);
  std::string ruleFailure(const RunTimeError& error);
  // "データのディレクトリ: DIR", and the installed data when that holds no
  // rule file either.
  std::string directoriesTried() const;
  // Why a line name that is not one of the directory's is refused.
  std::string noSuchLine(const std::string& lineName) const;
  std::string noLineFiles() const;
  const EraTables& loadEra(const std::string& name);

  std::string directory_;
  DataSetUse use_;
  FileInput files_;
  EraTables builtIn_;
  std::map<std::string, std::shared_ptr<const EraTables>> eras_;  // the loaded eras by name
  bool erasSettled_ = false;
  sjis::Cp932 cp932_;
  std::vector<std::string> lineFileEntries_;  // every entry NAME.DAT of the directory, listed once
  std::set<std::string> lineFiles_;           // their NAMEs that name no other place
  std::map<std::string, SharedLine> lines_;
  std::map<std::string, JourneyError> failures_;               // why a line of lineFiles_ did not load
  std::optional<std::variant<Network, std::string>> network_;  // once built: it, or why not
  std::optional<std::vector<LineEntry>> lineIndex_;
  std::optional<std::vector<FixedSection>> fixedSections_;
  std::shared_ptr<const StationNames> stationNames_;
};

}  // namespace mizor::journey
