/*
 * Turns a network's consecutive stations into an undirected graph of names, then decides by
 * maximum flow whether two paths can leave one name for two others without meeting. The
 * constructor fills the neighbour lists once, and each query builds its own flow graph from them,
 * so queries change nothing in the object.
 */
#include "route/name_graph.hpp"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/edmonds_karp_max_flow.hpp>

#include <algorithm>

namespace mizor {

namespace {

using FlowTraits = boost::adjacency_list_traits<boost::vecS, boost::vecS, boost::directedS>;
using FlowGraph = boost::adjacency_list<
    boost::vecS, boost::vecS, boost::directedS, boost::no_property,
    boost::property<boost::edge_capacity_t, int,
                    boost::property<boost::edge_residual_capacity_t, int,
                                    boost::property<boost::edge_reverse_t, FlowTraits::edge_descriptor>>>>;

// An arc of `capacity` and its reverse, as the flow algorithm needs them.
void addArc(FlowGraph& graph, int from, int to, int capacity) {
  auto forward = boost::add_edge(static_cast<std::size_t>(from), static_cast<std::size_t>(to), graph).first;
  auto backward = boost::add_edge(static_cast<std::size_t>(to), static_cast<std::size_t>(from), graph).first;
  boost::get(boost::edge_capacity, graph)[forward] = capacity;
  // Capacity 0 lets this arc carry only flow that is being taken back from the forward one.
  boost::get(boost::edge_capacity, graph)[backward] = 0;
  boost::get(boost::edge_reverse, graph)[forward] = backward;
  boost::get(boost::edge_reverse, graph)[backward] = forward;
}

}  // namespace

NameGraph::NameGraph(const Network& network) : neighbours_(static_cast<std::size_t>(network.nameCount())) {
  for (int place = 0; place + 1 < network.placeCount(); ++place) {
    // Places are numbered line by line, so a following station 1 begins another line and is not
    // joined to this place.
    if (network.placeAt(place + 1).station == 1) continue;
    int a = network.nameIdAt(place);
    int b = network.nameIdAt(place + 1);
    if (a == b) continue;
    std::vector<int>& ofA = neighbours_[static_cast<std::size_t>(a)];
    // A join goes into both lists at once, so searching a's list also catches the pair met earlier
    // as b, a.
    if (std::find(ofA.begin(), ofA.end(), b) != ofA.end()) continue;
    ofA.push_back(b);
    neighbours_[static_cast<std::size_t>(b)].push_back(a);
    ++joins_;
  }
}

// A flow of two from `centre` to `first` and `second` where every name
// carries one: name n enters at 2n and leaves at 2n + 1.
bool NameGraph::twoSeparatePaths(int centre, int first, int second, const std::vector<bool>& closed) const {
  // With 3 names, the name nodes are 0 to 5 and the sink is 6, hence sink + 1 nodes.
  const int sink = 2 * nameCount();
  FlowGraph graph(static_cast<std::size_t>(sink) + 1);
  // The three names stay open even where `closed` marks them, so a caller may mark a whole
  // sequence of names once.
  auto open = [&](int name) {
    return name == centre || name == first || name == second || !closed[static_cast<std::size_t>(name)];
  };
  for (int name = 0; name < nameCount(); ++name) {
    if (!open(name)) continue;
    // The inner arc of capacity 1 is what keeps two paths from sharing a name. The centre needs
    // none, as the flow starts at its leaving node.
    if (name != centre && name != first && name != second) addArc(graph, 2 * name, 2 * name + 1, 1);
    if (name == first || name == second) continue;  // a path ends there
    for (int next : neighbours(name)) {
      if (open(next) && next != centre) addArc(graph, 2 * name + 1, 2 * next, 1);
    }
  }
  // One unit from each end means a flow of two has to reach both, not one of them twice.
  addArc(graph, 2 * first, sink, 1);
  addArc(graph, 2 * second, sink, 1);
  return boost::edmonds_karp_max_flow(graph, static_cast<std::size_t>(2 * centre + 1),
                                      static_cast<std::size_t>(sink)) >= 2;
}

}  // namespace mizor
