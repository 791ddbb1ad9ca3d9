/*
 * Runs the dialogue and the console on ordinary file descriptors in place of a terminal. The typed
 * input is written in full to a temporary file before anything starts, and the screen log is read
 * back from a second one. The descriptors must outlive the back end built on them, and the back
 * end must outlive the session or console that holds it. The text helpers convert between the
 * UTF-8 of the tests and the program's Shift-JIS.
 */
#include "support/test_support.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "dialogue/program.hpp"
#include "dialogue/session.hpp"
#include "headless/headless.hpp"
#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor::test {

const std::string* lasting(const std::string& text) {
  // Set nodes never move, so pointers handed out earlier stay valid as texts are added; a vector
  // would relocate them.
  static std::set<std::string> texts;
  return &*texts.insert(text).first;
}

std::string sj(std::string_view utf8) { return sjis::literal(utf8); }

std::string utf8(std::string_view text) {
  sjis::Cp932 cp932;
  return cp932.display(text);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mizor-test-XXXXXX").string();
  // mkdtemp replaces the six X's in the string's own buffer, so path_ can be taken only
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, std::string_view bytes) const {
  std::filesystem::path file = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::writeEmptyRuleFiles() const {
  for (const char* name : {"特定.MZR", "市内.MZR", "電特.MZR"}) write(name, "");
}

namespace {

// A temporary file holding `bytes`, open for reading and writing at its start.
int temporaryFile(std::string_view bytes) {
  std::FILE* file = std::tmpfile();
  if (!file) throw std::runtime_error("tmpfile failed");
  // The duplicate descriptor keeps the file alive once fclose has closed the stream's own.
  int fd = dup(fileno(file));
  std::fclose(file);
  if (!bytes.empty() && ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("write failed");
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string readAll(int fd) {
  lseek(fd, 0, SEEK_SET);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

}  // namespace

DialogueRun runDialogue(const std::string& directory, std::string_view input, const Tariff& era) {
  int in = temporaryFile(input);
  int out = temporaryFile("");
  auto backend = openHeadless(in, out);
  Session session(*backend, directory, era);
  runProgram(session);
  DialogueRun run{readAll(out), session.console.screen()};
  close(in);
  close(out);
  return run;
}

ScriptedConsole::ScriptedConsole(std::string_view input)
    : in_(temporaryFile(input)),
      out_(temporaryFile("")),
      backend_(openHeadless(in_, out_)),
      console_(std::make_unique<Console>(*backend_)) {}

ScriptedConsole::~ScriptedConsole() {
  // The console uses the back end and the back end uses the descriptors, so they go in that order.
  console_.reset();
  backend_.reset();
  close(in_);
  close(out_);
}

std::string ScriptedConsole::log() {
  backend_->finish(console_->screen());
  return readAll(out_);
}

int errorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.number();
  }
  return 0;
}

std::string rowUtf8(const Screen& screen, int row) {
  // Only ASCII blanks are stripped; a full-width blank at the end stays.
  std::string text = utf8(screen.rowText(row));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace mizor::test
