#include "split/survey_tree.hpp"

#include <algorithm>
#include <unordered_map>

#include "route/route_rules.hpp"
#include "split/route_pricing.hpp"

namespace mizor {

namespace {

// What a ticket's price reads of the whole route beyond its own legs.
struct RouteContext {
  bool allOperating = false;          // a line of neither trunk nor local kind, over two or more legs
  Company company = Company::Common;  // the first company of the era with tables of its own on the route

  friend bool operator==(const RouteContext&, const RouteContext&) = default;
};

RouteContext contextOf(const LegRoute& route, const Tariff& tariff) {
  RouteContext context;
  for (const Leg& leg : route.legs) {
    bool other = leg.line->kind != trunkKind() && leg.line->kind != localKind();
    context.allOperating = context.allOperating || (other && route.legCount() > 1);
    if (context.company == Company::Common && !tariff.companyParts().empty()) {
      std::vector<CompanySpan> spans = tariff.companySpans(*leg.line);
      if (!spans.empty()) context.company = spans.front().company;
    }
  }
  return context;
}

// A stop of a route as the tree of stops tells it from its siblings: the
// stop before it, and its line and station (a junction on the earlier leg).
struct StopKey {
  int parent;
  const LineData* line;
  int station;

  friend bool operator==(const StopKey&, const StopKey&) = default;
};

struct StopKeyHash {
  std::size_t operator()(const StopKey& key) const {
    std::size_t h = std::hash<const void*>()(key.line);
    h = h * 1000003u ^ static_cast<std::size_t>(key.parent);
    return h * 1000003u ^ static_cast<std::size_t>(key.station);
  }
};

// The route priced: `route` with its sections charged; a route with no leg
// on a section's longer line is kept as it is without asking.
LegRoute pricedRoute(LegRoute route, const std::vector<FixedSection>& sections) {
  for (const Leg& leg : route.legs) {
    for (const FixedSection& section : sections) {
      if (leg.line == section.longer) return chargedRoute(route, sections);
    }
  }
  return route;
}

class TreePass {
 public:
  TreePass(const RouteTree& tree, const std::vector<FixedSection>& sections, const RuleTables& rules,
           const Tariff& tariff, const CheapestOptions& options, const StopCheck& stop)
      : tree_(tree),
        sections_(sections),
        rules_(rules),
        tariff_(tariff),
        options_(options),
        stop_(stop),
        layers_(options.maxTickets > 0 ? options.maxTickets + 1 : 1) {
    children_.reserve(static_cast<std::size_t>(tree.network().placeCount()) * 2);
    nodes_.reserve(static_cast<std::size_t>(tree.network().placeCount()) * 2);
  }

  StationSurvey run();

 private:
  // The best way to a stop: without a limit, of any number of tickets
  // (layer 0); with one, of exactly `layer` tickets.
  struct Label {
    int total = -1;  // -1: none
    int tickets = 0;
    int from = -1;                                  // the stop (a node) where the last ticket starts
    Provenance provenance = Provenance::Published;  // the weakest of its tickets' fares
  };
  struct Node {
    int stopIndex = 0;
    int name = -1;  // name id
  };
  struct Answer {
    bool priced = false;
    int through = 0;
    int km10 = 0;
    int context = 0;
    int node = -1;
    int layer = 0;
  };

  Label& label(int context, int node, int layer) {
    return labels_[static_cast<std::size_t>(context)][static_cast<std::size_t>(node * layers_ + layer)];
  }
  bool known(int context, int node) const {
    const std::vector<char>& known = known_[static_cast<std::size_t>(context)];
    return static_cast<std::size_t>(node) < known.size() && known[static_cast<std::size_t>(node)] != 0;
  }
  bool limited() const { return layers_ > 1; }
  int contextIndex(const RouteContext& context);
  void makeRoom(int context);
  std::vector<int> nodesOf(const LegRoute& route);
  int fare(const RoutePricer& pricer, int from, int to) const;
  bool nearerFirst(int context, int layer, int a, int b);
  bool better(int context, const Label& best, const Label& candidate, int layer);
  void settle(int context, const std::vector<int>& nodes, int position, const RoutePricer& pricer);
  void markProvenance(int context, const std::vector<int>& nodes, int position, const RoutePricer& pricer);
  int bestLayer(int context, int node);
  Answer answerOver(const LegRoute& route);
  StationJourney journeyTo(int name, int place, LegRoute route, int stops, StationSurvey& survey);

  const RouteTree& tree_;
  const std::vector<FixedSection>& sections_;
  const RuleTables& rules_;
  const Tariff& tariff_;
  CheapestOptions options_;
  const StopCheck& stop_;
  int layers_;
  std::vector<Node> nodes_;
  std::unordered_map<StopKey, int, StopKeyHash> children_;
  std::vector<RouteContext> contexts_;
  std::vector<std::vector<Label>> labels_;  // by context: node * layers + layer
  std::vector<std::vector<char>> known_;    // by context, by node: labels settled
  // By context, by node: the through ticket's fare (-1: beyond the tables),
  // distance and provenance.
  std::vector<std::vector<int>> throughs_, throughKm10_;
  std::vector<std::vector<Provenance>> throughProvenance_;
};

int TreePass::contextIndex(const RouteContext& context) {
  for (std::size_t i = 0; i < contexts_.size(); ++i) {
    if (contexts_[i] == context) return static_cast<int>(i);
  }
  contexts_.push_back(context);
  labels_.emplace_back();
  known_.emplace_back();
  throughs_.emplace_back();
  throughKm10_.emplace_back();
  throughProvenance_.emplace_back();
  return static_cast<int>(contexts_.size()) - 1;
}

void TreePass::makeRoom(int context) {
  labels_[static_cast<std::size_t>(context)].resize(nodes_.size() * static_cast<std::size_t>(layers_));
  known_[static_cast<std::size_t>(context)].resize(nodes_.size(), char{0});
  throughs_[static_cast<std::size_t>(context)].resize(nodes_.size(), -1);
  throughKm10_[static_cast<std::size_t>(context)].resize(nodes_.size(), 0);
  throughProvenance_[static_cast<std::size_t>(context)].resize(nodes_.size(), Provenance::Published);
}

// The nodes of a route's stops, the departure first, made where new.
std::vector<int> TreePass::nodesOf(const LegRoute& route) {
  std::vector<int> nodes;
  int parent = -1;
  for (const RouteStop& stop : route.stops()) {
    const LineData* line = route.legs[static_cast<std::size_t>(stop.leg)].line.get();
    auto [at, added] = children_.try_emplace(StopKey{parent, line, stop.station}, static_cast<int>(nodes_.size()));
    if (added) {
      nodes_.push_back(Node{static_cast<int>(nodes.size()), tree_.network().nameId(line->station(stop.station).name)});
    }
    parent = at->second;
    nodes.push_back(parent);
  }
  return nodes;
}

int TreePass::fare(const RoutePricer& pricer, int from, int to) const {
  StandAlonePrice price = pricer.price(from, to);
  return price.forSale() ? discountedFare(price.fare(), price.operatingKm10(), options_.discount) : -1;
}

// Of two ways of one number of tickets whose last tickets start at stops a
// and b, whether a's first differing split station lies nearer the
// departure: walked back in step, the stops before the ways join.
bool TreePass::nearerFirst(int context, int layer, int a, int b) {
  while (label(context, a, layer).from != label(context, b, layer).from) {
    a = label(context, a, layer).from;
    b = label(context, b, layer).from;
    if (limited()) --layer;
  }
  return nodes_[static_cast<std::size_t>(a)].stopIndex < nodes_[static_cast<std::size_t>(b)].stopIndex;
}

// `layer`: that of the labels the two ways' last tickets start from.
bool TreePass::better(int context, const Label& best, const Label& candidate, int layer) {
  if (best.total < 0 || candidate.total < best.total) return true;
  if (candidate.total > best.total) return false;
  if (candidate.tickets != best.tickets) return candidate.tickets < best.tickets;
  return nearerFirst(context, layer, candidate.from, best.from);
}

// The labels of the stop at `position` of a route, from those before it.
void TreePass::settle(int context, const std::vector<int>& nodes, int position, const RoutePricer& pricer) {
  int node = nodes[static_cast<std::size_t>(position)];
  known_[static_cast<std::size_t>(context)][static_cast<std::size_t>(node)] = 1;
  throughs_[static_cast<std::size_t>(context)][static_cast<std::size_t>(node)] =
      position > 0 ? fare(pricer, 0, position) : 0;
  throughKm10_[static_cast<std::size_t>(context)][static_cast<std::size_t>(node)] =
      position > 0 ? pricer.distanceKm10(0, position) : 0;
  if (position == 0) {
    label(context, node, 0) = Label{0, 0, -1};
    return;
  }
  for (int i = 0; i < position; ++i) {
    int ticket = fare(pricer, i, position);
    if (ticket < 0) continue;
    int from = nodes[static_cast<std::size_t>(i)];
    for (int layer = limited() ? 1 : 0; layer < layers_; ++layer) {
      int fromLayer = limited() ? layer - 1 : 0;
      const Label& before = label(context, from, fromLayer);
      if (before.total < 0) continue;
      Label candidate{before.total + ticket, before.tickets + 1, from};
      Label& best = label(context, node, layer);
      if (better(context, best, candidate, fromLayer)) best = candidate;
    }
  }
  markProvenance(context, nodes, position, pricer);
}

// The provenance of the stop's best ways and of its through ticket, each
// last ticket priced whole once.
void TreePass::markProvenance(int context, const std::vector<int>& nodes, int position, const RoutePricer& pricer) {
  int node = nodes[static_cast<std::size_t>(position)];
  auto at = static_cast<std::size_t>(context);
  if (throughs_[at][static_cast<std::size_t>(node)] >= 0) {
    throughProvenance_[at][static_cast<std::size_t>(node)] = pricer.ticket(0, position).provenance.mark.provenance;
  }
  for (int layer = limited() ? 1 : 0; layer < layers_; ++layer) {
    Label& best = label(context, node, layer);
    if (best.total < 0) continue;
    const Label& before = label(context, best.from, limited() ? layer - 1 : 0);
    Provenance last =
        pricer.ticket(nodes_[static_cast<std::size_t>(best.from)].stopIndex, position).provenance.mark.provenance;
    best.provenance = std::max(before.provenance, last);
  }
}

int TreePass::bestLayer(int context, int node) {
  int chosen = 0;
  for (int layer = 1; layer < layers_; ++layer) {
    int total = label(context, node, layer).total;
    int chosenTotal = label(context, node, chosen).total;
    if (total >= 0 && (chosenTotal < 0 || total < chosenTotal)) chosen = layer;
  }
  return chosen;
}

// The answer over one route: the stops not yet settled as a route of its
// kind prices them settled on it, in route order (its pricer made only then).
TreePass::Answer TreePass::answerOver(const LegRoute& route) {
  std::vector<int> nodes = nodesOf(route);
  Answer answer;
  answer.context = contextIndex(contextOf(route, tariff_));
  answer.node = nodes.back();
  makeRoom(answer.context);
  if (!known(answer.context, answer.node)) {
    RoutePricer pricer(route, rules_, tariff_);
    for (int position = 0; position < static_cast<int>(nodes.size()); ++position) {
      if (!known(answer.context, nodes[static_cast<std::size_t>(position)])) {
        stop_();
        settle(answer.context, nodes, position, pricer);
      }
    }
  }
  answer.through = throughs_[static_cast<std::size_t>(answer.context)][static_cast<std::size_t>(answer.node)];
  answer.km10 = throughKm10_[static_cast<std::size_t>(answer.context)][static_cast<std::size_t>(answer.node)];
  answer.priced = answer.through >= 0;
  answer.layer = bestLayer(answer.context, answer.node);
  return answer;
}

StationJourney TreePass::journeyTo(int name, int place, LegRoute route, int stops, StationSurvey& survey) {
  StationJourney journey;
  journey.arrival = name;
  journey.place = place;
  journey.route = std::move(route);
  journey.stops = stops;
  journey.firstSplit = static_cast<int>(survey.splitNames.size());
  Answer answer = answerOver(journey.route);
  journey.km10 = answer.km10;
  journey.priced = answer.priced;
  if (!answer.priced) return journey;
  const Label best = label(answer.context, answer.node, answer.layer);
  journey.through = answer.through;
  journey.cheapest = best.total;
  journey.tickets = best.tickets;
  journey.provenance =
      std::max(best.provenance,
               throughProvenance_[static_cast<std::size_t>(answer.context)][static_cast<std::size_t>(answer.node)]);
  std::vector<int> splits;
  int layer = answer.layer;
  for (int at = best.from; nodes_[static_cast<std::size_t>(at)].stopIndex > 0;) {
    splits.push_back(nodes_[static_cast<std::size_t>(at)].name);
    if (limited()) --layer;
    at = label(answer.context, at, layer).from;
  }
  survey.splitNames.insert(survey.splitNames.end(), splits.rbegin(), splits.rend());
  journey.splitCount = static_cast<int>(splits.size());
  return journey;
}

// The routes the longest first, so that one pricer settles the stops of
// every shorter route within a longer one; the journeys by arrival.
StationSurvey TreePass::run() {
  struct Arrival {
    int name;
    int place;
    LegRoute route;
    int stops;
  };
  std::vector<Arrival> arrivals;
  for (int name = 0; name < tree_.network().nameCount(); ++name) {
    int place = tree_.arrivalPlace(name);
    if (place < 0 || tree_.stopIndex(place) + 1 > MaxRouteStops) continue;
    LegRoute route = pricedRoute(tree_.routeTo(place), sections_);
    int stops = route.stopCount();
    arrivals.push_back({name, place, std::move(route), stops});
  }
  std::vector<std::size_t> longestFirst(arrivals.size());
  for (std::size_t i = 0; i < arrivals.size(); ++i) longestFirst[i] = i;
  std::stable_sort(longestFirst.begin(), longestFirst.end(),
                   [&](std::size_t a, std::size_t b) { return arrivals[a].stops > arrivals[b].stops; });
  std::vector<StationJourney> journeys(arrivals.size());
  StationSurvey survey;
  survey.departure = tree_.departure();
  for (std::size_t i : longestFirst) {
    stop_();
    Arrival& arrival = arrivals[i];
    journeys[i] = journeyTo(arrival.name, arrival.place, std::move(arrival.route), arrival.stops, survey);
  }
  survey.journeys = std::move(journeys);
  return survey;
}

}  // namespace

StationSurvey surveyFromStation(const RouteTree& tree, const std::vector<FixedSection>& sections,
                                const RuleTables& rules, const Tariff& tariff, const CheapestOptions& options,
                                const StopCheck& stop) {
  return TreePass(tree, sections, rules, tariff, options, stop).run();
}

}  // namespace mizor
