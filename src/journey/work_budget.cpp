/*
 * Compares the size of a question with its bound and throws when it is exceeded; a count equal to
 * the bound passes.
 */
#include "journey/work_budget.hpp"

#include <string>

namespace mizor::journey {

void checkRouteStops(int stops, const WorkBudget& budget) {
  if (budget.maxRouteStops > 0 && stops > budget.maxRouteStops) {
    throw OverBudget("経路の駅が " + std::to_string(stops) + " あり、上限の " + std::to_string(budget.maxRouteStops) +
                     " 駅を超えます");
  }
}

void checkSurveyCells(int stops, const WorkBudget& budget) {
  // One cell per pair of stops: 5 stops give 5 * 4 / 2 = 10. Widening first keeps the product from
  // overflowing int.
  const std::int64_t cells = static_cast<std::int64_t>(stops) * (stops - 1) / 2;
  if (budget.maxSurveyCells > 0 && cells > budget.maxSurveyCells) {
    throw OverBudget("経路の駅が " + std::to_string(stops) + " あり、一覧の区間 " + std::to_string(cells) +
                     " が上限の " + std::to_string(budget.maxSurveyCells) + " を超えます");
  }
}

}  // namespace mizor::journey
