/*
 * Draws the survey as SVG by settling all positions and the colour scale first, then writing
 * elements in the order they are painted. Layout and ScaleTop are computed once and shared by the
 * drawing functions, so labels, cells and junction lines meet on the same grid and the legend
 * matches the cells. Cells go to the output one at a time, while the smaller parts are built as
 * strings. Names and headings pass through xmlEscaped before they enter the markup.
 */
#include "journey/svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "journey/era_text.hpp"
#include "text/sjis.hpp"

namespace mizor::journey {

namespace {

constexpr int Margin = 16;
// Used both to measure the names and as the font size of the axis labels, so the reserved space
// follows a change here.
constexpr int LabelFont = 11;
constexpr int TitleBlock = 54;  // the title and the conditions line

// The sequential scale (yellow, orange, red), evenly spaced from 0 to 1.
constexpr std::array<std::array<int, 3>, 9> Scale{{{255, 255, 204},
                                                   {255, 237, 160},
                                                   {254, 217, 118},
                                                   {254, 178, 76},
                                                   {253, 141, 60},
                                                   {252, 78, 42},
                                                   {227, 26, 28},
                                                   {189, 0, 38},
                                                   {128, 0, 38}}};

// The result is cut at 511 bytes, so text of open length, such as station names and titles, is
// joined on outside the call. Arguments go straight to snprintf: they must match the pattern, and
// strings must be passed as C strings.
std::string format(const char* pattern, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

// Where everything goes, from the number of stops and the longest name.
struct Layout {
  int rows = 0;  // departures: stops 0 .. n-2; arrivals (columns): stops 1 .. n-1
  int cell = 0;  // px
  // A regular label stands at multiples of this many stops.
  int labelStep = 1;
  int labelWidth = 0;
  // The top left corner of the grid and the length of its side, in px.
  int gridX = 0, gridY = 0, grid = 0;
  int legendX = 0, legendBar = 0;
  int width = 0, height = 0;
};

// One display column takes half the font size, rounded up: 5 columns at size 11 give (55 + 1) / 2
// = 28 px.
int textWidth(const std::string& utf8, int font) { return (sjis::displayWidth(utf8) * font + 1) / 2; }

Layout layoutOf(const SurveyView& view) {
  Layout l;
  // At least one row, so that the division below is defined even for fewer than two stations.
  l.rows = std::max<int>(1, static_cast<int>(view.stations.size()) - 1);
  // The grid aims at 1100 px: 50 rows get cells of 22 px. The lower limit wins on long routes, so
  // 300 rows make a grid of 1800 px.
  l.cell = std::clamp(1100 / l.rows, 6, 28);
  // Division rounded up: cells of 6 px give 20 / 6 = 3, a label every 18 px, and cells of 15 px or
  // more give 1.
  l.labelStep = (LabelFont + 4 + l.cell - 1) / l.cell;  // names at least 4 px apart
  for (const std::string& name : view.stations) l.labelWidth = std::max(l.labelWidth, textWidth(name, LabelFont));
  l.labelWidth = std::max(l.labelWidth + 8, 56);  // room for the axis captions in the corner
  l.grid = l.rows * l.cell;
  l.gridX = Margin + l.labelWidth;
  // The column names are turned upright, so the longest one needs the same room above the grid as
  // it does to the left.
  l.gridY = Margin + TitleBlock + l.labelWidth;
  l.legendX = l.gridX + l.grid + 32;
  l.legendBar = std::clamp(l.grid, 140, 320);
  // The second term keeps room for the title lines when the grid is small.
  l.width = std::max(l.legendX + 150, Margin + 640) + Margin;
  // The 90 px under the bar hold its offset from the grid's top and the two swatches below it.
  l.height = std::max(l.gridY + l.grid, l.gridY + l.legendBar + 90) + Margin;
  return l;
}

// The top of the scale: the largest saving rounded up to a whole step.
struct ScaleTop {
  double top = 5;
  double step = 5;
};

// A largest saving of 17.2 % gives step 5 and top 20; 23 % gives step 10 and top 30. With no
// saving the top is still one step, which matters because the cells and the legend divide by it.
ScaleTop scaleTopOf(const SurveySummary& summary) {
  double largest = summary.largestPercent ? summary.largestPercent->savingPercent() : 0;
  ScaleTop scale;
  scale.step = largest <= 20 ? 5 : 10;
  scale.top = std::max(scale.step, std::ceil(largest / scale.step) * scale.step);
  return scale;
}

// Every station when they fit, else every k-th; the first, the last and the
// junction always, and no regular label within k of those.
bool labelled(int stop, int stops, int junction, int step) {
  // The junction is negative when the route has none; it then matches no stop here and is skipped
  // in the distance test below.
  const int always[] = {0, stops - 1, junction};
  for (int a : always) {
    if (stop == a) return true;
  }
  if (stop % step != 0) return false;
  for (int a : always) {
    // With step 3, 11 stops and the junction at 7, stop 6 gives way to the junction and 9 to the
    // last stop, leaving 0, 3, 7 and 10.
    if (a >= 0 && std::abs(stop - a) < step) return false;
  }
  return true;
}

// A cell's title, its names already escaped for XML (the rest needs none).
void appendCellTitle(std::string& text, const std::vector<std::string>& names, const SurveyView& view,
                     const SurveyJourney& j) {
  text += names[static_cast<std::size_t>(j.from)];
  text += "→";
  text += names[static_cast<std::size_t>(j.to)];
  text += ' ';
  appendKm(text, j.km10);
  text += " km: ";
  // A journey without a through fare has no figures to show, so the title ends after the distance.
  if (!j.priced) {
    text += "運賃表を超えます（運賃なし）";
    return;
  }
  text += "通し ";
  appendNumber(text, j.through);
  text += " 円";
  if (!j.saves()) {
    text += "、分割しても安くなりません";
    return;
  }
  text += "、最安 ";
  appendNumber(text, j.cheapest);
  text += " 円（";
  appendNumber(text, j.tickets);
  text += " 枚、分割: ";
  std::span<const int> splits = view.survey->splits(j);
  for (std::size_t k = 0; k < splits.size(); ++k) {
    if (k > 0) text += SplitSeparator;
    text += names[static_cast<std::size_t>(splits[k])];
  }
  text += "）、節約 ";
  appendNumber(text, j.saving());
  text += " 円 ";
  appendPercent(text, j.savingPercent());
  text += " %";
}

// The unpriced case is tested first, so that a saving is asked of priced journeys alone. A saving
// of 10 % on a scale up to 20 gives fraction 0.5, the middle colour #fd8d3c.
std::string cellColour(const SurveyJourney& j, const ScaleTop& scale) {
  if (!j.priced) return BeyondTableColour;
  if (!j.saves()) return NoSavingColour;
  return savingColour(j.savingPercent() / scale.top);
}

std::string titles(const SurveyView& view, const Layout& l) {
  const Survey& survey = *view.survey;
  std::string title = "分割運賃の調査: " + routeTitle(view) + "（" + std::to_string(survey.stopCount) + " 駅、" +
                      std::to_string(survey.journeys.size()) + " 区間）";
  std::string conditions =
      conditionsTitle(view.options) + "。" + eraTitle(view.era) + "。色: 通し運賃に対する分割の節約率";
  // Both texts hold names from the data, so they are escaped, and they are joined outside format
  // because of its fixed buffer.
  return format("<text x=\"%d\" y=\"%d\" font-size=\"18\" font-weight=\"bold\">", Margin, Margin + 20) +
         xmlEscaped(title) + "</text>\n" + format("<text x=\"%d\" y=\"%d\" font-size=\"13\">", Margin, Margin + 42) +
         xmlEscaped(conditions) + "</text>\n" +
         format("<text x=\"%d\" y=\"%d\" font-size=\"12\" text-anchor=\"end\">着駅 →</text>\n", l.gridX - 6,
                l.gridY - 22) +
         format("<text x=\"%d\" y=\"%d\" font-size=\"12\" text-anchor=\"end\">発駅 ↓</text>\n", l.gridX - 6,
                l.gridY - 6);
}

std::string axisLabels(const SurveyView& view, const Layout& l) {
  const int stops = static_cast<int>(view.stations.size());
  const int junction = view.survey->junction;
  std::string svg = format("<g font-size=\"%d\" fill=\"#222\">\n", LabelFont);
  for (int stop = 0; stop < stops; ++stop) {
    if (!labelled(stop, stops, junction, l.labelStep)) continue;
    const std::string name = xmlEscaped(view.stations[static_cast<std::size_t>(stop)]);
    const std::string weight = stop == junction ? " font-weight=\"bold\"" : "";
    // The last stop has no row and the first no column, as no journey departs from the one or
    // arrives at the other.
    if (stop < stops - 1) {  // a departure: a row
      // SVG places text by its baseline, so it is lowered by about 0.4 of the font size, here 4
      // px, to look centred in the row.
      int y = l.gridY + stop * l.cell + l.cell / 2 + LabelFont * 4 / 10;
      svg +=
          format("<text x=\"%d\" y=\"%d\" text-anchor=\"end\"%s>", l.gridX - 4, y, weight.c_str()) + name + "</text>\n";
    }
    if (stop > 0) {  // an arrival: a column
      // Column 0 belongs to stop 1, hence the minus one. After the turn by -90 degrees the text
      // runs upwards and its baseline shift points right instead of down.
      int x = l.gridX + (stop - 1) * l.cell + l.cell / 2 + LabelFont * 4 / 10;
      svg += format("<text transform=\"translate(%d %d) rotate(-90)\"%s>", x, l.gridY - 4, weight.c_str()) + name +
             "</text>\n";
    }
  }
  return svg + "</g>\n";
}

// Starts with a space because it is put directly behind the closing quote of the fill attribute.
constexpr const char* InferredOutline = " stroke=\"#000000\" stroke-width=\"1\" stroke-dasharray=\"2 1\"";

void writeCells(const SurveyView& view, const Layout& l, const ScaleTop& scale, Output& out) {
  std::vector<std::string> names;
  // Escaped once a station, since a name recurs in the titles of many cells.
  for (const std::string& name : view.stations) names.push_back(xmlEscaped(name));
  // Turns off edge smoothing, which could leave faint seams between neighbouring cells.
  out.write("<g shape-rendering=\"crispEdges\">\n");
  std::string svg;
  // The index is needed besides the journey, because the inferred marks are kept by position in
  // this vector.
  for (std::size_t i = 0; i < view.survey->journeys.size(); ++i) {
    const SurveyJourney& j = view.survey->journeys[i];
    // A cell whose fares rest on an inferred row is outlined, and says so.
    const bool inferred = view.inferredAt(i);
    // The journey from stop 0 to stop 1 lands in row 0, column 0. An arrival lies after its
    // departure, so no cell falls left of the diagonal.
    svg = format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"%s><title>",
                 l.gridX + (j.to - 1) * l.cell, l.gridY + j.from * l.cell, l.cell, l.cell, cellColour(j, scale).c_str(),
                 inferred ? InferredOutline : "");
    appendCellTitle(svg, names, view, j);
    if (inferred) svg += "（推定の運賃によります）";
    svg += "</title></rect>\n";
    out.write(svg);
  }
  out.write("</g>\n");
}

// Dashed lines through the junction's row and column, within the triangle.
std::string junctionLines(const SurveyView& view, const Layout& l) {
  const int junction = view.survey->junction;
  if (junction < 0) return "";
  // The row line starts at the diagonal, where the junction's first journey as a departure lies,
  // and the column line ends at the lower edge of its last journey as an arrival.
  const int rowY = l.gridY + junction * l.cell + l.cell / 2;
  const int columnX = l.gridX + (junction - 1) * l.cell + l.cell / 2;
  const char* style = "stroke=\"#1a1a1a\" stroke-width=\"1\" stroke-dasharray=\"4 3\" fill=\"none\"";
  return format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" %s/>\n", l.gridX + junction * l.cell, rowY,
                l.gridX + l.grid, rowY, style) +
         format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" %s/>\n", columnX, l.gridY, columnX,
                l.gridY + junction * l.cell, style);
}

std::string swatch(int x, int y, const char* colour, const std::string& label) {
  return format(
             "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"12\" fill=\"%s\" stroke=\"#666\" stroke-width=\"0.5\"/>\n",
             x, y, colour) +
         format("<text x=\"%d\" y=\"%d\">", x + 22, y + 10) + xmlEscaped(label) + "</text>\n";
}

std::string legend(const Layout& l, const ScaleTop& scale, const SurveySummary& summary) {
  const int x = l.legendX;
  const int top = l.gridY + 18;
  // The gradient runs from y 1 to y 0, that is upwards, so the least saving is at the foot of the
  // bar.
  std::string svg = "<defs><linearGradient id=\"scale\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">\n";
  // The nine offsets, 0, 0.125 and so on to 1, fall on the entries of Scale. Between them the
  // browser blends linearly as savingColour does, so the bar shows the cells' colours.
  for (std::size_t i = 0; i < Scale.size(); ++i) {
    double offset = static_cast<double>(i) / static_cast<double>(Scale.size() - 1);
    svg += format("<stop offset=\"%.3f\" stop-color=\"%s\"/>\n", offset, savingColour(offset).c_str());
  }
  svg += "</linearGradient></defs>\n<g font-size=\"11\" fill=\"#222\">\n";
  svg += format("<text x=\"%d\" y=\"%d\" font-size=\"12\" font-weight=\"bold\">節約率</text>\n", x, l.gridY + 8);
  svg += format(
      "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"%d\" fill=\"url(#scale)\" stroke=\"#666\" "
      "stroke-width=\"0.5\"/>\n",
      x, top, l.legendBar);
  // The small addition keeps the top tick from being lost to rounding in the running sum.
  for (double tick = 0; tick <= scale.top + 1e-9; tick += scale.step) {
    // SVG's y grows downwards, so the height is subtracted from the foot: with a bar of 320 px and
    // a top of 20, the tick for 5 stands 80 px above it.
    int y = top + l.legendBar - static_cast<int>(std::lround(l.legendBar * tick / scale.top));
    svg += format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#444\"/>\n", x + 16, y, x + 20, y);
    svg += format("<text x=\"%d\" y=\"%d\">%.0f %%</text>\n", x + 23, y + 4, tick);
  }
  int y = top + l.legendBar + 16;
  svg += swatch(x, y, NoSavingColour, "節約なし");
  // The darker tint is explained only when some journey has no through fare.
  if (summary.priced < summary.journeys) svg += swatch(x, y + 18, BeyondTableColour, "運賃表を超える");
  return svg + "</g>\n";
}

}  // namespace

std::string xmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is sound for UTF-8, where the bytes of a multi-byte character are all above
  // the ASCII range. An ampersand is replaced in the same pass as the rest, so the entities
  // written here are not escaped again, but calling this twice on a text would do so.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Blends linearly between two neighbouring entries. A fraction of 0.3 gives position 2.4, so
// entries 2 and 3 are mixed with weight 0.4 to #fec965.
std::string savingColour(double fraction) {
  const double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(Scale.size() - 1);
  // Held to the last but one entry, so that fraction 1 becomes entry 7 with weight 1 and low + 1
  // stays inside the table.
  const std::size_t low = std::min(static_cast<std::size_t>(at), Scale.size() - 2);
  const double t = at - static_cast<double>(low);
  int rgb[3];
  for (int k = 0; k < 3; ++k) {
    rgb[k] = static_cast<int>(std::lround(Scale[low][k] + (Scale[low + 1][k] - Scale[low][k]) * t));
  }
  return format("#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
}

void writeSurveyHeatMap(const SurveyView& view, const SurveySummary& summary, Output& out) {
  const Layout l = layoutOf(view);
  const ScaleTop scale = scaleTopOf(summary);
  out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  out.write(
      format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
             "font-family=\"%s\">\n",
             l.width, l.height, l.width, l.height, FontFamily));
  out.write("<title>" + xmlEscaped("分割運賃の調査: " + routeTitle(view) + "（" + eraTitle(view.era) + "）") +
            "</title>\n");
  // The white background comes before all other shapes, since later elements are painted over
  // earlier ones.
  out.write(format("<rect width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n", l.width, l.height));
  out.write(titles(view, l));
  out.write(axisLabels(view, l));
  writeCells(view, l, scale, out);
  // After the cells, so that the dashed junction lines lie on top of them.
  out.write(junctionLines(view, l) + legend(l, scale, summary) + "</svg>\n");
}

}  // namespace mizor::journey
