// `mizor help [COMMAND]`: the help of the program, or of one of its
// sub-commands, on standard output: what `mizor --help` and
// `mizor COMMAND --help` print.
#include <memory>
#include <string>
#include <vector>

#include "cli/journey_names.hpp"
#include "cli/subcommand.hpp"
#include "cli/usage.hpp"

namespace mizor::cli {

Subcommand addHelpCommand(CLI::App& program) {
  auto command = std::make_shared<std::string>();
  CLI::App* help = program.add_subcommand("help", "プログラムかサブコマンドの説明を表示します");
  setHelp(*help, {{"mizor help [COMMAND]"}, {"mizor help", "mizor help split"}, ""});
  help->add_option("COMMAND", *command, "説明を表示するサブコマンド（split、survey など）")->type_name("");
  return {help, [command, &program](const Streams& io) {
            if (command->empty()) {
              io.out << helpText(program);
              return ExitSuccess;
            }
            std::vector<CLI::App*> named =
                program.get_subcommands([&command](const CLI::App* sub) { return sub->get_name() == *command; });
            if (named.empty()) {
              io.err << usageErrorLines("サブコマンド " + *command + " はありません", "mizor");
              return ExitUsageError;
            }
            io.out << helpText(*named.front());
            return ExitSuccess;
          }};
}

}  // namespace mizor::cli
