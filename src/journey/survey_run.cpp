/*
 * Plans a route from the question, prices it, surveys its journeys and gathers the result with its
 * display names in one heap object. Planning comes first, then the size check, the pricer, the
 * survey, the marks for inferred fares and last the names, as the later steps read what the
 * earlier ones made. Pricer, survey and view live together in the run, and the view points at the
 * survey beside it. Run-time errors from the survey or the marking leave as JourneyError with a
 * UTF-8 message.
 */
#include "journey/survey_run.hpp"

#include "journey/route_plan.hpp"
#include "text/run_time_error.hpp"

namespace mizor::journey {

namespace {

LegRoute surveyedRoute(DataSet& data, const SurveyQuestion& question) {
  // One given end is enough to plan between stations, so a question with a single empty end goes
  // to planJourney too.
  if (!question.from.empty() || !question.to.empty()) {
    return planJourney(data, JourneyRequest{question.from, question.to, question.lines, question.vias, question.era})
        .route;
  }
  return plannedRoute(data, question.lines, question.vias.empty() ? "" : question.vias.front());
}

// Whether the ticket between two stops rests on an inferred row, each pair
// priced once: a split ticket is often another journey's through ticket.
class InferredTickets {
 public:
  InferredTickets(const RoutePricer& pricer, const Survey& survey)
      : pricer_(pricer), survey_(survey), known_(survey.journeys.size(), Unknown) {}

  bool operator()(int from, int to) {
    // The position comes from the address of the returned element, so journey() must hand back a
    // reference into survey.journeys and that vector must not change meanwhile.
    const auto index = static_cast<std::size_t>(&survey_.journey(from, to) - survey_.journeys.data());
    if (known_[index] == Unknown) {
      known_[index] = pricer_.ticket(from, to).provenance.mark.provenance == Provenance::Inferred ? Yes : No;
    }
    return known_[index] == Yes;
  }

 private:
  enum State : char { Unknown, No, Yes };
  const RoutePricer& pricer_;
  const Survey& survey_;
  std::vector<State> known_;
};

// Which journeys' fares rest on an inferred row: the through ticket's, or one
// of the cheapest way's tickets between its split stations. None at all in an
// era without inferred rows. `stop` is asked once a departure.
std::vector<char> inferredJourneys(const RoutePricer& pricer, const Survey& survey, const StopCheck& stop) {
  if (!pricer.tariff().hasInferredRows()) return {};
  std::vector<char> inferred(survey.journeys.size(), 0);
  InferredTickets inferredTicket(pricer, survey);
  bool any = false;
  for (std::size_t i = 0; i < survey.journeys.size(); ++i) {
    const SurveyJourney& j = survey.journeys[i];
    // The first arrival after a departure is the next stop, so this holds once for a departure and
    // keeps the check out of the other iterations.
    if (j.to == j.from + 1) stop();
    if (!j.priced) continue;
    bool found = inferredTicket(j.from, j.to);
    int start = j.from;
    if (j.saves()) {
      // Splits 3 and 5 on a journey from 0 to 8 give the tickets 0-3, 3-5 and 5-8; the last is
      // tested after the loop. Once one is found the rest are not priced, but start still moves
      // on.
      for (int split : survey.splits(j)) {
        found = found || inferredTicket(start, split);
        start = split;
      }
      found = found || inferredTicket(start, j.to);
    }
    inferred[i] = found;
    any = any || found;
  }
  // An empty vector is how the view says that no journey is marked, so all zeros are not kept.
  if (!any) inferred.clear();
  return inferred;
}

}  // namespace

std::unique_ptr<SurveyRun> runSurvey(DataSet& data, const SurveyQuestion& question, const SurveyProgress& progress,
                                     const StopCheck& stopCheck) {
  auto run = std::make_unique<SurveyRun>();
  const EraTables& era = data.era(question.era);
  LegRoute route = surveyedRoute(data, question);
  // Must come before the pricer, which takes the route by move and leaves nothing here to count.
  checkSurveyCells(route.stopCount(), data.budget());
  run->pricer = std::make_unique<RoutePricer>(std::move(route), era.rules, era.tariff);
  const RoutePricer& pricer = *run->pricer;
  try {
    run->survey = surveyRoute(pricer, {question.options, {}}, progress, stopCheck);
  } catch (const RunTimeError& error) {
    throw JourneyError("計算できません: " + data.toUtf8(error.message()));
  }
  SurveyView& view = run->view;
  // The address stays valid when the caller moves the unique_ptr, because the run itself stays
  // where it is on the heap.
  view.survey = &run->survey;
  try {
    view.inferred = inferredJourneys(pricer, run->survey, stopCheck);
  } catch (const RunTimeError& error) {
    throw JourneyError("計算できません: " + data.toUtf8(error.message()));
  }
  view.options = question.options;
  view.era = era.tariff.info();
  for (int stop = 0; stop < pricer.stopCount(); ++stop) view.stations.push_back(data.toUtf8(pricer.station(stop).name));
  for (const Leg& leg : pricer.route().legs) view.lines.push_back(data.toUtf8(leg.line->lineName));
  // Junctions are stop indices, so the station names above must be filled in first.
  for (int junction : run->survey.junctions)
    view.junctions.push_back(view.stations[static_cast<std::size_t>(junction)]);
  return run;
}

}  // namespace mizor::journey
