/*
 * Draws the fares surveyed from one station as an SVG map of the network. networkLayout works out
 * positions in degrees from the station index, and estimates others from the distances along the
 * lines. writeNetworkPicture then picks the lines to show, fits them into a frame of pixels and
 * writes lines, dots, departure and legend in that order, later shapes covering earlier ones.
 * Layout, survey and setting are all indexed by the name ids of one network, so the three must
 * come from the same network.
 */
#include "journey/network_picture.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

#include "journey/data_index.hpp"
#include "journey/era_text.hpp"
#include "journey/survey_report.hpp"
#include "journey/svg.hpp"

namespace mizor::journey {

namespace {

// The longer side of the map gets this many pixels; the other side follows at the same scale.
constexpr double Width = 1600;  // of the drawing, before the legend
constexpr int Margin = 24;
constexpr int TitleBlock = 60;
constexpr int LegendWidth = 170;
// NaN compares unequal even to itself, so a place is tested with std::isnan in placed(), not with
// ==.
constexpr double Unplaced = std::numeric_limits<double>::quiet_NaN();

// The result is cut at 511 bytes, so names, titles and point lists of unknown length are joined on
// outside this call. Strings must be passed as c_str(), since the values go to a C variadic
// function.
std::string format(const char* pattern, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

// The whole text must be a number: an empty field, or one with anything after the number such as
// "35.6N", gives nothing.
std::optional<double> degrees(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool placed(const NetworkLayout& layout, int name) { return !std::isnan(layout.x[static_cast<std::size_t>(name)]); }

// The stations of one line without a place, from those of it that have one.
void placeAlong(const Network& network, const LineData& line, NetworkLayout& layout, double& nextRow) {
  auto nameAt = [&](int station) { return network.nameId(line.station(station).name); };
  auto km = [&](int station) { return line.station(station).km10 / 10.0; };
  // Station numbers, from 1, in rising order, which the binary search below relies on. The list is
  // not extended as stations are placed, so the estimates rest on the places known at the start.
  std::vector<int> known;
  for (int s = 1; s <= line.stationCount(); ++s) {
    if (placed(layout, nameAt(s))) known.push_back(s);
  }
  // A degree of latitude is about 111 km: a schematic step keeps that scale.
  constexpr double PerKm = 1.0 / 111.0;
  // With nothing to hang from, the line becomes a level row that starts at x 0, and a station 55.5
  // km along it lies at 0.5. The row is then moved on by 0.2 for the next such line.
  if (known.empty()) {
    for (int s = 1; s <= line.stationCount(); ++s) {
      layout.x[static_cast<std::size_t>(nameAt(s))] = (km(s) - km(1)) * PerKm;
      layout.y[static_cast<std::size_t>(nameAt(s))] = nextRow;
    }
    nextRow += 0.2;
    return;
  }
  for (int s = 1; s <= line.stationCount(); ++s) {
    auto name = static_cast<std::size_t>(nameAt(s));
    if (placed(layout, nameAt(s))) continue;
    // Station s has no place and so is not in the list; the entry found is the next placed station
    // after it, and the one before that entry is the last placed station ahead of it.
    auto after = std::upper_bound(known.begin(), known.end(), s);
    if (after != known.begin() && after != known.end()) {
      int a = *(after - 1), b = *after;
      // The share of the way from a to b by distance: 12.5 km between stations at 10 km and 20 km
      // gives 0.25. Two ends at the same distance would divide by zero, so the midpoint is taken.
      double t = km(b) == km(a) ? 0.5 : (km(s) - km(a)) / (km(b) - km(a));
      auto na = static_cast<std::size_t>(nameAt(a)), nb = static_cast<std::size_t>(nameAt(b));
      layout.x[name] = layout.x[na] + (layout.x[nb] - layout.x[na]) * t;
      layout.y[name] = layout.y[na] + (layout.y[nb] - layout.y[na]) * t;
    } else {
      // Past the first or last placed station there is one neighbour to go by. The station is set
      // to the right of it and slightly down: 11.1 km away gives 0.1 across and 0.03 down.
      int end = after == known.end() ? known.back() : known.front();
      auto ne = static_cast<std::size_t>(nameAt(end));
      layout.x[name] = layout.x[ne] + std::abs(km(s) - km(end)) * PerKm;
      layout.y[name] = layout.y[ne] + std::abs(km(s) - km(end)) * PerKm * 0.3;
    }
  }
}

// Maps layout positions to pixels. Both axes share one scale, which keeps the shape, and y needs
// no flip because the layout already grows downwards as SVG does.
struct Frame {
  double minX = 0, minY = 0, scale = 1;
  int width = 0, height = 0;  // of the drawing
  double x(double at) const { return Margin + (at - minX) * scale; }
  double y(double at) const { return TitleBlock + Margin + (at - minY) * scale; }
};

// The lines that hold a station the survey reaches (or the departure).
std::vector<const LineData*> drawnLines(const Network& network, const std::vector<char>& reached) {
  std::vector<const LineData*> lines;
  // One reached station is enough for a line to be drawn, and the break keeps it from being added
  // twice. The pointers belong to the network, which must outlive them.
  for (const SharedLine& line : network.lines()) {
    for (int s = 1; s <= line->stationCount(); ++s) {
      if (reached[static_cast<std::size_t>(network.nameId(line->station(s).name))]) {
        lines.push_back(line.get());
        break;
      }
    }
  }
  return lines;
}

// Measures all the stations of the drawn lines, reached or not, because the polylines run through
// all of them.
Frame frameOf(const Network& network, const NetworkLayout& layout, const std::vector<const LineData*>& lines) {
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const LineData* line : lines) {
    for (int s = 1; s <= line->stationCount(); ++s) {
      auto name = static_cast<std::size_t>(network.nameId(line->station(s).name));
      minX = std::min(minX, layout.x[name]);
      maxX = std::max(maxX, layout.x[name]);
      minY = std::min(minY, layout.y[name]);
      maxY = std::max(maxY, layout.y[name]);
    }
  }
  Frame frame;
  frame.minX = minX;
  frame.minY = minY;
  // A map 2 degrees wide and 1 high gets scale 800 and becomes 1600 by 800 pixels. The 1e-6
  // prevents a division by zero when all the stations share one point.
  frame.scale = Width / std::max({maxX - minX, maxY - minY, 1e-6});
  frame.width = static_cast<int>(std::ceil((maxX - minX) * frame.scale));
  frame.height = static_cast<int>(std::ceil((maxY - minY) * frame.scale));
  return frame;
}

double scaleTop(const StationSurvey& survey) {
  double largest = 0;
  for (const StationJourney& j : survey.journeys) largest = std::max(largest, j.savingPercent());
  double step = largest <= 20 ? 5 : 10;
  return std::max(step, std::ceil(largest / step) * step);
}

// The unpriced case comes first, as a journey without a fare has no saving to judge. The top must
// be the one given to legend, or the dots and the scale would disagree.
std::string dotColour(const StationJourney& j, double top) {
  if (!j.priced) return BeyondTableColour;
  if (!j.saves()) return NoSavingColour;
  return savingColour(j.savingPercent() / top);
}

std::string legend(int x, int y, double top) {
  constexpr int Bar = 160;
  std::string svg = "<defs><linearGradient id=\"scale\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">\n";
  for (int i = 0; i <= 8; ++i)
    svg += format("<stop offset=\"%.3f\" stop-color=\"%s\"/>\n", i / 8.0, savingColour(i / 8.0).c_str());
  svg += "</linearGradient></defs>\n<g font-size=\"12\" fill=\"#222\">\n";
  svg += format("<text x=\"%d\" y=\"%d\" font-size=\"13\" font-weight=\"bold\">節約率</text>\n", x, y);
  svg += format(
      "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"%d\" fill=\"url(#scale)\" stroke=\"#666\" "
      "stroke-width=\"0.5\"/>\n",
      x, y + 10, Bar);
  // The same rule as in scaleTop, so the last tick falls on the top of the bar. With a top of 20,
  // the 5 % tick sits 40 of the 160 pixels above the foot.
  double step = top <= 20 ? 5 : 10;
  for (double tick = 0; tick <= top + 1e-9; tick += step) {
    int at = y + 10 + Bar - static_cast<int>(std::lround(Bar * tick / top));
    svg += format("<text x=\"%d\" y=\"%d\">%.0f %%</text>\n", x + 22, at + 4, tick);
  }
  int below = y + Bar + 34;
  // The row places the label alone; the mark carries its own position, 20 pixels lower for each
  // row, and the two have to be changed together.
  auto swatch = [&](int row, const std::string& mark, const char* label) {
    svg += mark + format("<text x=\"%d\" y=\"%d\">%s</text>\n", x + 22, below + row * 20 + 4, label);
  };
  swatch(0, format("<circle cx=\"%d\" cy=\"%d\" r=\"5\" fill=\"%s\"/>\n", x + 8, below, NoSavingColour), "節約なし");
  swatch(1, format("<circle cx=\"%d\" cy=\"%d\" r=\"5\" fill=\"%s\"/>\n", x + 8, below + 20, BeyondTableColour),
         "運賃表を超える");
  swatch(2,
         format("<circle cx=\"%d\" cy=\"%d\" r=\"7\" fill=\"none\" stroke=\"#000\" stroke-width=\"2.5\"/>\n", x + 8,
                below + 40),
         "発駅");
  return svg + "</g>\n";
}

}  // namespace

NetworkLayout networkLayout(DataSet& data) {
  const Network& network = data.network();
  NetworkLayout layout;
  layout.x.assign(static_cast<std::size_t>(network.nameCount()), Unplaced);
  layout.y.assign(static_cast<std::size_t>(network.nameCount()), Unplaced);
  std::map<std::string, std::pair<double, double>> coordinates;
  // An entry counts when both of its coordinates can be read. Of several entries with one name,
  // the last one read stands.
  for (const StationEntry& entry : readStationIndex(data.directory())) {
    std::optional<double> lat = degrees(entry.lat), lon = degrees(entry.lon);
    if (lat && lon) coordinates[entry.name] = {*lat, *lon};
  }
  double latitudes = 0;
  for (const auto& [name, at] : coordinates) latitudes += at.first;
  // A degree of longitude is shorter than one of latitude away from the equator, so x is narrowed
  // by the cosine of the mean latitude: about 0.82 at 35 degrees.
  const double narrowing =
      coordinates.empty() ? 1.0
                          : std::cos(latitudes / static_cast<double>(coordinates.size()) * 3.14159265358979 / 180.0);
  double lowest = 0;
  for (int name = 0; name < network.nameCount(); ++name) {
    // The index is keyed in UTF-8 and the network's names are Shift-JIS, so the name is converted
    // before the lookup.
    auto at = coordinates.find(data.toUtf8(network.stationNames()[static_cast<std::size_t>(name)]));
    if (at == coordinates.end()) continue;
    layout.x[static_cast<std::size_t>(name)] = at->second.second * narrowing;
    // Latitude is negated because SVG's y grows downwards; this puts north at the top.
    layout.y[static_cast<std::size_t>(name)] = -at->second.first;
    lowest = std::max(lowest, -at->second.first);
  }
  double nextRow = coordinates.empty() ? 0 : lowest + 0.2;
  // Lines with a placed station first, so that a line's schematic row hangs
  // from the places of the lines it meets where it can.
  for (int pass = 0; pass < 2; ++pass) {
    for (const SharedLine& line : network.lines()) {
      bool any = false;
      for (int s = 1; s <= line->stationCount(); ++s)
        any = any || placed(layout, network.nameId(line->station(s).name));
      if (any == (pass == 0)) placeAlong(network, *line, layout, nextRow);
    }
  }
  return layout;
}

// Builds the text in stages and returns as soon as the rest does not apply: distance alone beyond
// the fare table, then the through fare, then the cheapest way with its split stations.
std::string journeyLine(const StationSurvey& survey, const StationJourney& j, const StationSurveySetting& setting) {
  std::string line = setting.names[static_cast<std::size_t>(survey.departure)] + "→" +
                     setting.names[static_cast<std::size_t>(j.arrival)] + " ";
  appendKm(line, j.km10);
  line += " km";
  if (!j.priced) return line + " 運賃表を超える";
  line += " 通し " + std::to_string(j.through) + " 円";
  if (j.provenance != Provenance::Published) line += "（" + provenanceText(j.provenance) + "の運賃を含む）";
  if (!j.saves()) return line + "、節約なし";
  line += "、最安 " + std::to_string(j.cheapest) + " 円（" + std::to_string(j.saving()) + " 円、";
  appendPercent(line, j.savingPercent());
  line += " % 安い）" + std::to_string(j.tickets) + " 枚、分割: ";
  bool first = true;
  for (int name : survey.splits(j)) {
    if (!first) line += SplitSeparator;
    line += setting.names[static_cast<std::size_t>(name)];
    first = false;
  }
  return line;
}

void writeNetworkPicture(const Network& network, const NetworkLayout& layout, const StationSurvey& survey,
                         const StationSurveySetting& setting, Output& out) {
  std::vector<char> reached(static_cast<std::size_t>(network.nameCount()), 0);
  // The departure is marked as well, so its line is drawn even when the survey holds no journeys.
  reached[static_cast<std::size_t>(survey.departure)] = 1;
  for (const StationJourney& j : survey.journeys) reached[static_cast<std::size_t>(j.arrival)] = 1;
  const std::vector<const LineData*> lines = drawnLines(network, reached);
  const Frame frame = frameOf(network, layout, lines);
  const int width = frame.width + 2 * Margin + LegendWidth;
  // The floor of 300 makes room for the legend beside a flat map: its last mark is centred at y
  // 328, and the picture is at least 408 high.
  const int height = std::max(frame.height, 300) + TitleBlock + 2 * Margin;
  const double top = scaleTop(survey);
  const std::string& from = setting.names[static_cast<std::size_t>(survey.departure)];
  out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  out.write(
      format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
             "font-family=\"%s\">\n",
             width, height, width, height, FontFamily));
  const std::string title = from + " からの全区間の分割運賃";
  out.write("<title>" + xmlEscaped(title + "（" + eraTitle(setting.era) + "）") + "</title>\n");
  out.write(format("<rect width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n", width, height));
  out.write(format("<text x=\"%d\" y=\"%d\" font-size=\"20\" font-weight=\"bold\">", Margin, Margin + 18) +
            xmlEscaped(title) + "</text>\n");
  out.write(format("<text x=\"%d\" y=\"%d\" font-size=\"14\">", Margin, Margin + 42) +
            xmlEscaped(conditionsTitle(setting.options) + "　" + eraTitle(setting.era)) + "</text>\n");
  auto at = [&](const LineData& line, int s) {
    auto name = static_cast<std::size_t>(network.nameId(line.station(s).name));
    return std::pair(frame.x(layout.x[name]), frame.y(layout.y[name]));
  };
  out.write("<g fill=\"none\" stroke=\"#9aa5b1\" stroke-width=\"1.5\" stroke-linejoin=\"round\">\n");
  for (const LineData* line : lines) {
    std::string points;
    for (int s = 1; s <= line->stationCount(); ++s) {
      auto [x, y] = at(*line, s);
      points += format("%s%.1f,%.1f", s == 1 ? "" : " ", x, y);
    }
    // Names are looked up by the line's pointer, so the setting must hold one for every line drawn
    // from this network.
    out.write("<polyline points=\"" + points + "\"><title>" + xmlEscaped(setting.lineNames.at(line)) +
              "</title></polyline>\n");
  }
  out.write("</g>\n<g stroke=\"#555\" stroke-width=\"0.4\">\n");
  for (const StationJourney& j : survey.journeys) {
    auto name = static_cast<std::size_t>(j.arrival);
    out.write(format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.2\" fill=\"%s\"><title>", frame.x(layout.x[name]),
                     frame.y(layout.y[name]), dotColour(j, top).c_str()) +
              xmlEscaped(journeyLine(survey, j, setting)) + "</title></circle>\n");
  }
  // Drawn after the dots so that neighbouring stations do not cover the departure.
  auto origin = static_cast<std::size_t>(survey.departure);
  const double ox = frame.x(layout.x[origin]), oy = frame.y(layout.y[origin]);
  out.write(format("</g>\n<circle cx=\"%.1f\" cy=\"%.1f\" r=\"7\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"2.5\">"
                   "<title>",
                   ox, oy) +
            xmlEscaped(from + "（発駅）") + "</title></circle>\n");
  // The white outline is painted under the letters, which keeps the name readable across lines and
  // dots.
  out.write(format("<text x=\"%.1f\" y=\"%.1f\" font-size=\"15\" font-weight=\"bold\" stroke=\"#fff\" "
                   "stroke-width=\"3\" paint-order=\"stroke\">",
                   ox + 10, oy - 8) +
            xmlEscaped(from) + "</text>\n");
  out.write(legend(frame.width + 2 * Margin, TitleBlock + Margin + 10, top));
  out.write("</svg>\n");
}

}  // namespace mizor::journey
