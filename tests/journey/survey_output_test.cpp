// The pieces of mizor survey's outputs that the whole runs do not pin down:
// the summary's medians and largest savings, the order of the top table on
// ties, XML escaping and the colour scale.
#include <gtest/gtest.h>

#include "journey/survey_report.hpp"
#include "journey/svg.hpp"

namespace mizor::journey {
namespace {

SurveyJourney journey(int from, int to, int through, int cheapest) {
  SurveyJourney j;
  j.from = from;
  j.to = to;
  j.priced = through > 0;
  j.through = through;
  j.cheapest = cheapest;
  j.tickets = through == cheapest ? 1 : 2;
  return j;
}

// Four stops A B C D; savings 100 of 1000 (10 %), 100 of 500 (20 %), 50 of
// 200 (25 %), none, and one journey beyond the tables.
Survey fourStops() {
  Survey survey;
  survey.stopCount = 4;
  survey.journeys = {journey(0, 1, 1000, 900), journey(0, 2, 500, 400), journey(0, 3, 200, 150),
                     journey(1, 2, 300, 300),  journey(1, 3, 0, 0),     journey(2, 3, 300, 300)};
  for (SurveyJourney& j : survey.journeys) {  // each split of two tickets at the stop after its departure
    j.firstSplit = static_cast<int>(survey.splitStops.size());
    if (j.tickets == 2) survey.splitStops.push_back(j.from + 1);
  }
  return survey;
}

TEST(SurveySummary, CountsTheLargestSavingsAndTheMedians) {
  Survey survey = fourStops();
  SurveySummary summary = summarise(survey);
  EXPECT_EQ(summary.journeys, 6);
  EXPECT_EQ(summary.priced, 5);
  EXPECT_EQ(summary.saving, 3);
  EXPECT_EQ(summary.largestSaving, &survey.journeys[0]);  // 100 yen twice: the first in route order
  EXPECT_EQ(summary.largestPercent, &survey.journeys[2]);
  EXPECT_EQ(summary.medianSaving, 100);
  EXPECT_DOUBLE_EQ(summary.medianPercent, 20);

  survey.journeys[0].cheapest = 1000;  // two left: the mean of the middle two
  summary = summarise(survey);
  EXPECT_EQ(summary.medianSaving, 75);
  EXPECT_DOUBLE_EQ(summary.medianPercent, 22.5);
}

TEST(SurveyText, RanksBySavingThenPerCentAndLeavesOutWhatSavesNothing) {
  Survey survey = fourStops();
  SurveyView view{&survey, {"A", "B", "C", "D"}, {"線"}, {}, {}, {}, {}};
  std::string text = surveyText(view, summarise(survey), 10);
  std::size_t ab = text.find("A     B ");
  std::size_t ac = text.find("A     C ");
  std::size_t ad = text.find("A     D ");
  ASSERT_NE(ab, std::string::npos) << text;
  EXPECT_LT(ac, ab);  // 100 yen at 20 % before 100 yen at 10 %
  EXPECT_LT(ab, ad);
  EXPECT_EQ(text.find("  B     C"), std::string::npos);
  EXPECT_NE(surveyText(view, summarise(survey), 1).find("（上位 1）"), std::string::npos);

  Survey none;
  none.stopCount = 2;
  none.journeys = {journey(0, 1, 300, 300)};
  SurveyView noneView{&none, {"A", "B"}, {"線"}, {}, {}, {}, {}};
  EXPECT_NE(surveyText(noneView, summarise(none), 10).find("分割で安くなる区間はありません\n"), std::string::npos);
}

TEST(Svg, EscapesTextForXml) {
  EXPECT_EQ(xmlEscaped("東京"), "東京");
  EXPECT_EQ(xmlEscaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
}

TEST(Svg, ScaleRunsFromPaleToDarkAndStaysInside) {
  EXPECT_EQ(savingColour(0), "#ffffcc");
  EXPECT_EQ(savingColour(1), "#800026");
  EXPECT_EQ(savingColour(-1), savingColour(0));
  EXPECT_EQ(savingColour(2), savingColour(1));
  EXPECT_EQ(savingColour(0.5), "#fd8d3c");
}

}  // namespace
}  // namespace mizor::journey
