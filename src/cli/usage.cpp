/*
 * Supplies the Japanese help and error messages around a CLI11 parse. A formatter attached to each
 * command lays out its help, and validators check option values while the parse runs. After a
 * failed parse, parseErrorMessage() picks a wording by the type of the error, then looks for the
 * culprit in the state the parse left behind or in the raw arguments. The program and its
 * arguments must therefore still be as the failed parse left them.
 */
#include "cli/usage.hpp"

#include <charconv>
#include <memory>
#include <system_error>

#include "cli/journey_names.hpp"
#include "cli/subcommand.hpp"
#include "journey/shown_text.hpp"

namespace mizor::cli {

namespace {

// The help of one command: CLI11's layout (description, options, sub-commands)
// with the command's own usages and examples, and each option with its value's
// name alone (no validator names, no "Excludes:").
class HelpFormatter : public CLI::Formatter {
 public:
  explicit HelpFormatter(CommandHelp help) : help_(std::move(help)) {
    label("Positionals", "引数");
    label("SUBCOMMAND", "サブコマンド");
    label("SUBCOMMANDS", "サブコマンド");
    column_width(30);
  }

  std::string make_usage(const CLI::App*, std::string) const override {
    std::string out;
    // The eight spaces match the width of the label on a terminal, where its three Japanese
    // characters take two columns each, so further usages line up under the first.
    for (const std::string& usage : help_.usages) out += (out.empty() ? "使い方: " : "        ") + usage + "\n";
    return out;
  }

  std::string make_option_opts(const CLI::Option* option) const override {
    // An option whose expected maximum is 0 is a flag and takes no value, so nothing is shown
    // after its name.
    if (option->get_expected_max() == 0 || option->get_type_name().empty()) return {};
    std::string out = " " + option->get_type_name();
    if (option->get_expected_max() == CLI::detail::expected_max_vector_size) out += " ...";
    return out;
  }

  std::string make_footer(const CLI::App*) const override {
    std::string out;
    if (!help_.examples.empty()) out += "例:\n";
    for (const std::string& example : help_.examples) out += "  " + example + "\n";
    if (!help_.note.empty()) out += help_.note + "\n";
    return out;
  }

 private:
  CommandHelp help_;
};

// The sub-command being parsed, else the program.
const CLI::App& appBeingParsed(const CLI::App& program) {
  // The parsed list holds the sub-commands met on the command line, not all those defined.
  std::vector<CLI::App*> parsed = program.get_subcommands();
  return parsed.empty() ? program : *parsed.front();
}

bool looksLikeOption(const std::string& argument) {
  // A lone "-" and a negative number such as "-5" count as values, so "--csv -" is not taken for
  // an option without its value.
  return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

// An argument that neither the program nor its sub-command takes.
std::string extraArgumentMessage(const CLI::App& program) {
  std::vector<std::string> left = program.remaining(true);
  if (left.empty()) return "引数が正しくありません";
  const std::string& first = left.front();
  // Only the name is shown: "--foo=3" is reported as "--foo". Without an equals sign, find gives
  // npos and the whole argument is kept.
  if (looksLikeOption(first)) return "オプション " + messageText(first.substr(0, first.find('='))) + " はありません";
  // With no sub-command recognised, the first word left over is taken as a mistyped one; otherwise
  // it is a surplus argument.
  if (program.get_subcommands().empty()) return "サブコマンド " + messageText(first) + " はありません";
  return "余分な引数 " + messageText(first) + " があります";
}

// Two options given together that exclude each other.
std::string excludedOptionsMessage(const CLI::App& app) {
  // Reports the first pair found in the order the options were defined, not the order they were
  // typed.
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() == 0) continue;
    for (const CLI::Option* other : option->get_excludes()) {
      if (other->count() > 0) return option->get_name() + " と " + other->get_name() + " は同時に指定できません";
    }
  }
  return "同時に指定できないオプションが指定されています";
}

const CLI::Option* optionNamed(const CLI::App& program, const CLI::App& app, const std::string& name) {
  // The sub-command's own option comes before one of the same name on the program.
  if (const CLI::Option* option = app.get_option_no_throw(name)) return option;
  return program.get_option_no_throw(name);
}

// An option that takes a value, given last or followed by another option.
std::string missingValueMessage(const CLI::App& program, const CLI::App& app,
                                const std::vector<std::string>& arguments) {
  std::string missing;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!looksLikeOption(arguments[i]) || arguments[i].find('=') != std::string::npos) continue;
    const CLI::Option* option = optionNamed(program, app, arguments[i]);
    if (option == nullptr || option->get_expected_max() == 0) continue;
    // Later matches replace earlier ones, so the last option without a value is named. In "--csv
    // --top 5", "--csv" is followed by an option and is kept, while "--top" has its value.
    if (i + 1 == arguments.size() || looksLikeOption(arguments[i + 1])) missing = arguments[i];
  }
  if (missing.empty()) return "オプションの値が足りません";
  return "オプション " + messageText(missing) + " には値を指定してください";
}

// A flag given a value ("--child=1"); empty when there is none.
std::string flagWithValueMessage(const CLI::App& program, const CLI::App& app,
                                 const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    std::size_t equals = argument.find('=');
    if (!looksLikeOption(argument) || equals == std::string::npos) continue;
    const CLI::Option* option = optionNamed(program, app, argument.substr(0, equals));
    if (option != nullptr && option->get_expected_max() == 0) {
      return "オプション " + messageText(argument.substr(0, equals)) + " には値を付けられません";
    }
  }
  // An empty result tells parseErrorMessage() to go on to its other explanations.
  return {};
}

}  // namespace

// The formatter holds its own copy of `help`, so the caller's may go away.
void setHelp(CLI::App& app, const CommandHelp& help) { app.formatter(std::make_shared<HelpFormatter>(help)); }

std::string helpText(const CLI::App& app) {
  return app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
}

CLI::Validator wholeNumberAtLeast(int least, const std::string& message) {
  return CLI::Validator(
      [least, message](std::string& value) -> std::string {
        int number = 0;
        const char* end = value.data() + value.size();
        auto [stop, error] = std::from_chars(value.data(), end, number);
        // Stopping before the end refuses "12x", and the error code refuses an empty value or one
        // too large for an int. from_chars also takes no leading space or plus sign. Throwing,
        // rather than returning a text, keeps CLI11 from wrapping the message in its own error.
        if (error != std::errc() || stop != end || number < least) throw UsageError(message);
        return {};
      },
      "");
}

CLI::Validator oneOf(std::vector<std::string> values, const std::string& message) {
  return CLI::Validator(
      [values = std::move(values), message](std::string& value) -> std::string {
        // The match is exact, including upper and lower case.
        for (const std::string& allowed : values) {
          if (value == allowed) return {};
        }
        throw UsageError(message);
      },
      "");
}

std::string commandBeingParsed(const CLI::App& program) {
  const CLI::App& app = appBeingParsed(program);
  // Addresses are compared because appBeingParsed() returns the program itself when no sub-command
  // was parsed.
  return &app == &program ? "mizor" : "mizor " + app.get_name();
}

std::string usageErrorLines(const std::string& message, const std::string& command) {
  return "mizor: " + messageText(message) + "\n" + "mizor: 使い方は " + command + " --help で表示します\n";
}

std::string parseErrorMessage(const CLI::App& program, const CLI::Error& error,
                              const std::vector<std::string>& arguments) {
  const CLI::App& app = appBeingParsed(program);
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) return extraArgumentMessage(program);
  if (dynamic_cast<const CLI::ExcludesError*>(&error)) return excludedOptionsMessage(app);
  const bool mismatch = dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr;
  const bool conversion = dynamic_cast<const CLI::ConversionError*>(&error) != nullptr;
  if (mismatch || conversion) {
    // Tried before the general messages, since a flag given a value can surface as either kind of
    // error, and "missing value" would mislead for "--json=1".
    if (std::string message = flagWithValueMessage(program, app, arguments); !message.empty()) return message;
  }
  if (mismatch) return missingValueMessage(program, app, arguments);
  if (conversion) return "オプションの値が正しくありません";
  return "引数が正しくありません";
}

}  // namespace mizor::cli
