// The heat map of a survey as an SVG picture that opens in any browser:
// departures down, arrivals across (the upper triangle), each journey a cell
// coloured by its saving in per cent on one sequential scale (a legend
// beside it), journeys that save nothing in a neutral tint and those beyond
// the fare tables in a darker one. Station names stand on both axes (every
// station when they fit, else every k-th, the junction always); a thin line
// marks the junction. Each cell carries a <title> with its journey and
// figures, which a browser shows on hover.
#pragma once

#include <string>
#include <string_view>

#include "journey/survey_report.hpp"

namespace mizor::journey {

// Text for XML character data or an attribute value: & < > " ' escaped.
std::string xmlEscaped(std::string_view text);

// The fonts of every picture, and the tints of journeys that save nothing
// and of those beyond the fare tables.
inline constexpr const char* FontFamily =
    "'Noto Sans CJK JP','Source Han Sans JP','IPAexGothic','IPAGothic','Hiragino Sans','Yu Gothic',Meiryo,sans-serif";
inline constexpr const char* NoSavingColour = "#d9d9d9";
inline constexpr const char* BeyondTableColour = "#8c8c8c";

// A colour of the sequential scale for `fraction` from 0 (the least saving)
// to 1 (the scale's top), as "#rrggbb".
std::string savingColour(double fraction);

// The picture, written to `out` as it is made.
void writeSurveyHeatMap(const SurveyView& view, const SurveySummary& summary, Output& out);

}  // namespace mizor::journey
