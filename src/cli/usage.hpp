// The command line's own words around CLI11: each command's help in Japanese
// (its usages, its options, its examples), the check of a whole-number
// option with its message, and the message of every parse error CLI11
// reports, made from what the parse left (the command being parsed, its
// options, the arguments it did not take) rather than from CLI11's text.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/journey_names.hpp"

namespace mizor::cli {

// What a command's help shows above and below its options.
struct CommandHelp {
  std::vector<std::string> usages;    // whole command lines: "mizor split FROM TO -l LINE …"
  std::vector<std::string> examples;  // the same
  std::string note;                   // a closing paragraph; may be empty
};

// Gives `app` a help of its own in Japanese; sub-commands added later
// inherit the labels, and set their own usages and examples.
void setHelp(CLI::App& app, const CommandHelp& help);

// The help of `app` as `mizor help` shows it (what `--help` prints), however
// the arguments were parsed.
std::string helpText(const CLI::App& app);

// A check of an option's value: a whole number of at least `least` that an
// int holds. Any other value is refused with UsageError(message), which
// leaves the parse as it is.
CLI::Validator wholeNumberAtLeast(int least, const std::string& message);

// A check of an option's value: one of `values`; any other is refused with
// UsageError(message).
CLI::Validator oneOf(std::vector<std::string> values, const std::string& message);

// The command whose help a usage error points to: "mizor split" while that
// sub-command was being parsed, else "mizor".
std::string commandBeingParsed(const CLI::App& program);

// The lines written for a usage error: the message, then where the help is.
std::string usageErrorLines(const std::string& message, const std::string& command);

// The message of a parse error of `program` on `arguments` (argv without the
// program's name), without the hint.
std::string parseErrorMessage(const CLI::App& program, const CLI::Error& error,
                              const std::vector<std::string>& arguments);

}  // namespace mizor::cli
