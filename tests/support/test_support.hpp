// Helpers shared by the tests: Shift-JIS from UTF-8, temporary data
// directories, and whole runs of the dialogue on the headless back end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "fare/tariff.hpp"
#include "route/route.hpp"

namespace mizor::test {

// A UTF-8 text as Shift-JIS (the program's own conversion of its texts).
std::string sj(std::string_view utf8);
// A text that lives as long as the test program, for records that point at
// names kept elsewhere (equal texts share one copy).
const std::string* lasting(const std::string& text);
// Shift-JIS as UTF-8, by the display mapping of the screen log.
std::string utf8(std::string_view sjis);

// A temporary directory, removed with everything in it at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file (name in UTF-8, relative to the directory) with these bytes.
  void write(const std::string& name, std::string_view bytes) const;
  // Writes the three rule files, empty.
  void writeEmptyRuleFiles() const;

 private:
  std::string path_;
};

// The outcome of one whole run of the program.
struct DialogueRun {
  std::string log;  // the screen log, UTF-8
  Screen screen;    // the grid as the program left it
};

// Runs the program headless on `input` (UTF-8 typed lines) with its files in
// `directory`, until it ends; in the fare era `era` (by default the built-in one).
DialogueRun runDialogue(const std::string& directory, std::string_view input, const Tariff& era = Tariff::builtIn());

// The number of the RunTimeError that `action` raises, or 0 when it raises none.
int errorNumberOf(const std::function<void()>& action);

// The text of a screen row in UTF-8, trailing blanks removed.
std::string rowUtf8(const Screen& screen, int row);

// Replaces line `number` of `route` (a route's lines are shared and never
// changed) with a copy that `edit` has changed.
template <typename Edit>
void editLine(Route& route, int number, Edit edit) {
  LineData line = route.line(number);
  edit(line);
  route.setLine(number, std::move(line));
}

}  // namespace mizor::test

#include <memory>

#include "console/backend.hpp"
#include "console/console.hpp"

namespace mizor::test {

// A console on the headless back end whose typed lines are `input`.
class ScriptedConsole {
 public:
  explicit ScriptedConsole(std::string_view input);
  ~ScriptedConsole();

  Console& console() { return *console_; }
  Screen& screen() { return console_->screen(); }
  // The screen log so far, with the rows still on the screen as at the end.
  std::string log();

 private:
  int in_;
  int out_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Console> console_;
};

}  // namespace mizor::test
