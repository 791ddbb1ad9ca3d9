// The server's long questions given up once their stop is requested: a
// journey's optimum, a survey along a route and a survey from a station, on
// the bundled network, each end with Stopped; a survey stopped between two
// of its passes ends at the next one. An unrequested stop changes no answer.
#include "split/stop_check.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stop_token>
#include <string>

#include "journey/answer.hpp"
#include "journey/data_set.hpp"
#include "journey/station_survey.hpp"
#include "journey/survey_run.hpp"

namespace mizor::journey {
namespace {

DataSet& bundledData() {
  static DataSet data(MIZOR_BUNDLED_DATA);
  return data;
}

const SurveyQuestion TokaidoSurvey{"", "", {"東海道"}, {}, {}, ""};

TEST(StopCheck, EveryLongQuestionEndsOnceItsStopIsRequested) {
  DataSet& data = bundledData();
  std::stop_source source;
  source.request_stop();
  const StopCheck stopped(source.get_token());
  const JourneyRequest journey{"東京", "御殿場", {"東海道", "御殿場"}, {}, ""};
  const std::vector<std::pair<std::string, std::function<void()>>> questions{
      {"optimum", [&] { answerJourney(data, journey, {}, stopped); }},
      {"survey along a route", [&] { runSurvey(data, TokaidoSurvey, {}, stopped); }},
      {"survey from a station",
       [&] {
         const StationSurveySetting setting = stationSurveySetting(data, {}, "");
         surveyStation(data, departureId(data, "東京"), setting, "", stopped);
       }},
  };
  for (const auto& [name, ask] : questions) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ask(), Stopped);
  }
}

TEST(StopCheck, ASurveyStoppedBetweenItsPassesEndsAtTheNext) {
  std::stop_source source;
  int passes = 0;
  auto progress = [&](int done, int) {
    passes = done;
    if (done == 1) source.request_stop();
  };
  EXPECT_THROW(runSurvey(bundledData(), TokaidoSurvey, progress, StopCheck(source.get_token())), Stopped);
  EXPECT_EQ(passes, 1);
}

TEST(StopCheck, AStopNotRequestedChangesNoAnswer) {
  DataSet& data = bundledData();
  std::stop_source source;
  const JourneyRequest journey{"東京", "御殿場", {"東海道", "御殿場"}, {}, ""};
  const JourneyAnswer asked = answerJourney(data, journey, {}, StopCheck(source.get_token()));
  const JourneyAnswer plain = answerJourney(data, journey, {});
  EXPECT_EQ(asked.total, plain.total);
  EXPECT_EQ(asked.splits(), plain.splits());
  const auto run = runSurvey(data, TokaidoSurvey, {}, StopCheck(source.get_token()));
  EXPECT_EQ(run->survey.journeys.size(), runSurvey(data, TokaidoSurvey)->survey.journeys.size());
}

}  // namespace
}  // namespace mizor::journey
