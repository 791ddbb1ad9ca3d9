// `mizor eras [-d DIR]`: the fare eras of the data directory, the built-in
// one first, each with its dates, the era it is written on and what it
// covers, the era in force today marked; then every fare table of each era
// with its rows by mark. An era that does not load, and a folder that cannot
// name one, is named on standard error and the exit status is 1.
#include "cli/subcommand.hpp"
#include "fare/era_files.hpp"
#include "journey/data_directory.hpp"
#include "journey/era_listing.hpp"
#include "journey/era_text.hpp"
#include "journey/journey.hpp"
#include "journey/shown_text.hpp"
#include "journey/text_table.hpp"

namespace mizor::cli {

namespace {

const std::string BuiltInCovers =
    std::string(BuiltInEraTables) + "（特定区間・電車特定区間の駅は規則ファイルから。--era 内蔵 で選びます）";
constexpr const char* TodayMark = "*";

// The era in force today, or none (no eras, or their days overlap).
std::optional<std::string> todaysEra(const std::string& directory, const std::string& today) {
  try {
    return eraOn(eraCalendar(directory), today);
  } catch (const EraLoadFailure&) {
    return std::nullopt;
  }
}

void addTableRows(TextTable& tables, const std::string& era, const Tariff& tariff) {
  for (int id = 0; id < TariffTableCount; ++id) {
    const TariffTable& table = tariff.table(static_cast<TariffTableId>(id));
    if (!table.present()) continue;
    const std::array<int, 3> counts = table.rowsByMark();
    tables.add({era, std::string(tableName(static_cast<TariffTableId>(id))), std::to_string(counts[0]),
                std::to_string(counts[1]), std::to_string(counts[2]), std::to_string(table.rows().back().km)});
  }
}

int runErasCommand(const std::string& directory, const std::string& today, const Streams& io) {
  TextTable list({Align::Left, Align::Left, Align::Left, Align::Left, Align::Left});
  list.add({"", "名前", "期間", "元", "内容"});
  list.add({"", std::string(BuiltInEraName), eraPeriod(Tariff::builtIn().info()), "-", BuiltInCovers});
  TextTable tables({Align::Left, Align::Left, Align::Right, Align::Right, Align::Right, Align::Right});
  tables.add({"時代", "表", "公表", "導出", "推定", "km"});
  const std::optional<std::string> current = todaysEra(directory, today);
  int status = ExitSuccess;
  const EraListing listing = listEras(directory);
  for (const std::string& name : listing.names) {
    try {
      const Tariff era = loadEra(directory, name);
      const std::string base = era.info().base.empty() ? "-" : messageText(era.info().base);
      list.add({current == name ? TodayMark : "", messageText(name), eraPeriod(era.info()), base,
                messageText(era.info().covers)});
      addTableRows(tables, messageText(name), era);
    } catch (const EraLoadFailure& failure) {
      io.err << "mizor: " << eraLoadMessage(failure.error()) << "\n";
      status = ExitJourneyError;
    }
  }
  for (const std::string& refusal : listing.refusals) {
    io.err << "mizor: " << refusal << "\n";
    status = ExitJourneyError;
  }
  io.out << list.lines();
  if (current)
    io.out << TodayMark << " 今日 (" << today << ") の運賃の時代。--era も --date もなければこの時代で計算します\n";
  io.out << "\n" << tables.lines();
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
            return runErasCommand(directory, global.today, io);
          }};
}

}  // namespace mizor::cli
