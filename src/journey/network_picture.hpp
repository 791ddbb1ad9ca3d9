// The picture of a survey from one station as an SVG that opens in any
// browser: the network drawn as its lines (each line's stations in order),
// every station a dot coloured by the saving of the journey to it on the
// survey's scale (svg.hpp), the departure ringed, a legend, and each dot's
// <title> the journey's answer in a line, which a browser shows on hover.
// Only the lines the departure's routes reach are drawn.
#pragma once

#include <vector>

#include "journey/data_set.hpp"
#include "journey/output.hpp"
#include "journey/station_survey.hpp"

namespace mizor::journey {

// Where each station (by name id) stands, in units of the picture before
// scaling, y downwards.
struct NetworkLayout {
  std::vector<double> x;
  std::vector<double> y;
};

// From the coordinates of stations.csv where it holds them (longitude
// across, latitude up, the degrees of longitude narrowed for the latitude);
// a station without them between two of its line's stations that have them,
// by km; the rest of a line without them beyond the last placed station of
// it, and a line with none placed in a row of its own below the others, by km.
NetworkLayout networkLayout(DataSet& data);

// The survey's answer to one arrival in a line (the title of its dot).
std::string journeyLine(const StationSurvey& survey, const StationJourney& journey,
                        const StationSurveySetting& setting);

void writeNetworkPicture(const Network& network, const NetworkLayout& layout, const StationSurvey& survey,
                         const StationSurveySetting& setting, Output& out);

}  // namespace mizor::journey
