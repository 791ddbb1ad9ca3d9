/*
 * Turns a refusal into one Japanese sentence chosen by its code. The station, both lines and the
 * number are converted to text first, even where the code's sentence leaves them out; the other
 * station is converted only for a missing route.
 */
#include "journey/route_messages.hpp"

#include "route/route_rules.hpp"

namespace mizor::journey {

std::string routeRefusalMessage(DataSet& data, const RouteRefusal& refusal) {
  const std::string station = data.toUtf8(refusal.station);
  const std::string line = data.toUtf8(refusal.line);
  const std::string lines = line + " と " + data.toUtf8(refusal.otherLine);
  // What the number counts depends on the code: a station's position on its line, the vias wanted,
  // or the stops of a route.
  const std::string count = std::to_string(refusal.number);
  switch (refusal.code) {
    case RouteRefusalCode::None:
      return {};
    case RouteRefusalCode::DistanceNotRising:
      return line + ".DAT の " + count + " 番目の駅 " + station + " のキロ程が前の駅より大きくありません";
    case RouteRefusalCode::StationUnknown:
      return "駅 " + station + " はどの線にもありません";
    case RouteRefusalCode::StationNotOnLine:
      return "駅 " + station + " は " + line + " にありません";
    case RouteRefusalCode::StationNotOnLines:
      // Each line needs its own particle here, so the joined pair in lines does not fit.
      return "駅 " + station + " は " + line + " にも " + data.toUtf8(refusal.otherLine) + " にもありません";
    case RouteRefusalCode::SameStation:
      return "発駅と着駅が同じ駅 " + station + " です";
    case RouteRefusalCode::NoRoute:
      return station + " と " + data.toUtf8(refusal.otherStation) + " を結ぶ経路がありません";
    case RouteRefusalCode::ViaNotPassable:
      return "経由駅 " + station + " を順に通り、同じ駅を二度通らない経路がありません";
    case RouteRefusalCode::ViaSearchTooLong:
      return "経由駅を順に通り、同じ駅を二度通らない経路を探しきれません（経由駅を減らすか、-l "
             "で線を指定してください）";
    case RouteRefusalCode::SameLineTwice:
      return "同じ線 " + line + " が続けて指定されています";
    case RouteRefusalCode::ZeroLengthLeg:
      return line + " に乗る区間の長さが 0 になります";
    case RouteRefusalCode::NoJunction:
      return lines + " には接続駅がありません";
    case RouteRefusalCode::ViaNotJunction:
      return "駅 " + station + " は " + lines + " の接続駅ではありません";
    case RouteRefusalCode::ViaCount:
      // Zero means no via is allowed at all; 2, say, asks for two, one per junction.
      if (refusal.number == 0) return "経由駅 (--via) は線名が 2 つ以上のときだけ指定できます";
      return "経由駅 (--via) は接続駅ごとに 1 つ、" + count + " 個指定してください（指定しなければ最短の接続駅）";
    case RouteRefusalCode::StationTwice:
      return "経路が駅 " + station + " を二度通ります（--via で別の接続駅を指定してください）";
    case RouteRefusalCode::TooManyStops:
      return "経路の駅が " + count + " あり、多すぎます（" + std::to_string(MaxRouteStops) + " 駅まで）";
  }
  // The switch has no default, so compilers that warn of unhandled enumerators can point out a new
  // code. A value outside the enumerators ends here with an empty message.
  return {};
}

}  // namespace mizor::journey
