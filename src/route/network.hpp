// The network of loaded lines: every station of one name is one place to
// change lines, and consecutive stations of a line are joined, |km10(b) -
// km10(a)| apart (operating km, as stored). Names are Shift-JIS, as the data
// holds them, and match byte for byte.
//
// A station is a Place: a line of the network (by its index, in the order
// the lines were given) and a station number on it. A name's places are in
// (line, station number) order. The network's names are in the order they
// first appear: the lines in order, each line's stations in order.
//
// The distances of every line must rise from station to station (checked by
// refusedLine before the network is made): a step of no length, or one that
// falls, is refused rather than measured otherwise than a leg is.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "route/legs.hpp"
#include "route/route_refusal.hpp"

namespace mizor {

struct Place {
  int line = 0;     // index into Network::lines()
  int station = 0;  // station number on that line, from 1

  friend bool operator==(const Place&, const Place&) = default;
  friend auto operator<=>(const Place&, const Place&) = default;
};

// The first line of `lines` whose distances do not rise at some station
// (RouteRefusalCode::DistanceNotRising, naming the line and the station), or
// nothing when every line may join a network.
std::optional<RouteRefusal> refusedLine(const std::vector<SharedLine>& lines);

class Network {
 public:
  Network() = default;
  // Throws std::invalid_argument when refusedLine(lines) refuses one.
  explicit Network(std::vector<SharedLine> lines);

  const std::vector<SharedLine>& lines() const { return lines_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  const LineData& line(int index) const { return *lines_[static_cast<std::size_t>(index)]; }

  // Every name of the network, each once, in first-appearance order; a
  // name's id is its index here.
  const std::vector<std::string>& stationNames() const { return names_; }
  int nameCount() const { return static_cast<int>(names_.size()); }
  // The id of a name, or -1 when no line holds it.
  int nameId(const std::string& sjisName) const;
  // The places of a name id, or of a name (none when no line holds it).
  std::span<const Place> places(int nameId) const {
    const auto id = static_cast<std::size_t>(nameId);
    return std::span<const Place>(placesByName_)
        .subspan(static_cast<std::size_t>(firstOfName_[id]),
                 static_cast<std::size_t>(firstOfName_[id + 1] - firstOfName_[id]));
  }
  std::span<const Place> placesOf(const std::string& sjisName) const;

  // Every station of every line is one place, numbered from 0 line by line.
  int placeCount() const { return static_cast<int>(placeName_.size()); }
  int placeIndex(Place place) const { return firstPlace_[static_cast<std::size_t>(place.line)] + place.station - 1; }
  Place placeAt(int index) const { return placeOf_[static_cast<std::size_t>(index)]; }
  int nameIdAt(int placeIndex) const { return placeName_[static_cast<std::size_t>(placeIndex)]; }
  int nameIdAt(Place place) const { return nameIdAt(placeIndex(place)); }
  const std::string& nameAt(Place place) const { return names_[static_cast<std::size_t>(nameIdAt(place))]; }
  int km10At(Place place) const { return line(place.line).station(place.station).km10; }
  // A leg of the network's line from `entry` to `exit` (the same line).
  Leg leg(Place entry, Place exit) const {
    return Leg{lines_[static_cast<std::size_t>(entry.line)], entry.station, exit.station};
  }

 private:
  void groupPlacesByName();

  std::vector<SharedLine> lines_;
  std::vector<int> firstPlace_;  // by line: the index of its station 1
  std::vector<Place> placeOf_;   // by place index
  std::vector<int> placeName_;   // by place index: its name id
  std::vector<std::string> names_;
  std::vector<Place> placesByName_;  // every name's places, name by name, each in network order
  std::vector<int> firstOfName_;     // by name id: where its places start; one more at the end
  std::unordered_map<std::string, int> nameIds_;
};

}  // namespace mizor
