// `mizor eras [-d DIR]`: the fare eras of the data directory, the built-in
// one first, each with its dates and what it covers. An era that does not
// load, and a folder that cannot name one, is named on standard error and the
// exit status is 1.
#include "cli/journey_names.hpp"
#include "journey/data_directory.hpp"
#include "journey/era_listing.hpp"
#include "journey/era_text.hpp"
#include "journey/shown_text.hpp"
#include "cli/subcommand.hpp"
#include "journey/text_table.hpp"

namespace mizor::cli {

namespace {

const std::string BuiltInCovers =
    std::string(BuiltInEraTables) + "（既定。特定区間・電車特定区間の駅は規則ファイルから）";

int runErasCommand(const std::string& directory, const Streams& io) {
  TextTable table({Align::Left, Align::Left, Align::Left});
  table.add({"名前", "期間", "内容"});
  table.add({std::string(BuiltInEraName), eraPeriod(Tariff::builtIn().info()), BuiltInCovers});
  int status = ExitSuccess;
  const EraListing listing = listEras(directory);
  for (const std::string& name : listing.names) {
    try {
      const Tariff era = loadEra(directory, name);
      table.add({messageText(name), eraPeriod(era.info()), messageText(era.info().covers)});
    } catch (const EraLoadFailure& failure) {
      io.err << "mizor: " << eraLoadMessage(failure.error()) << "\n";
      status = ExitJourneyError;
    }
  }
  for (const std::string& refusal : listing.refusals) {
    io.err << "mizor: " << refusal << "\n";
    status = ExitJourneyError;
  }
  io.out << table.lines();
  return status;
}

}  // namespace

Subcommand addErasCommand(CLI::App& program, const GlobalOptions& global) {
  auto data = std::make_shared<std::string>();
  CLI::App* eras = program.add_subcommand("eras", "運賃の時代（運賃表の版）を一覧にします");
  CLI::Option* dataOption = eras->add_option("-d,--data", *data, "データのディレクトリ")->type_name("DIR");
  return {eras, [data, dataOption, &global](const Streams& io) {
            const std::string directory =
                resolveDataDirectory(dataOption->count() > 0 ? std::optional(*data) : global.dataDirectory());
            return runErasCommand(directory, io);
          }};
}

}  // namespace mizor::cli
