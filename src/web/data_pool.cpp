#include "web/data_pool.hpp"

#include "journey/journey.hpp"
#include "journey/station_names.hpp"

namespace mizor::web {

DataPool::DataPool(const std::string& directory, int size) {
  for (int i = 0; i < size; ++i) {
    auto data = std::make_unique<journey::DataSet>(directory, journey::DataSetUse{false, ServerBudget});
    if (sets_.empty()) {
      eraRefusals_ = data->settleEras();
    } else {
      data->shareErasOf(*sets_.front());
    }
    for (const std::string& line : data->lineNames()) {
      try {
        data->line(line);
      } catch (const journey::JourneyError&) {
        // remembered by the DataSet, told to the request that names the line
      }
    }
    try {
      data->network();
    } catch (const journey::JourneyError&) {
      // remembered likewise, told to each journey asked without lines
    }
    // The station index read and its names folded (ICU's normalisation data
    // loaded with them) before any request's thread needs them.
    data->stationNames();
    free_.push_back(data.get());
    sets_.push_back(std::move(data));
  }
}

DataPool::Lease DataPool::borrow() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !free_.empty(); });
  journey::DataSet* data = free_.back();
  free_.pop_back();
  return Lease(*this, *data);
}

void DataPool::giveBack(journey::DataSet& data) {
  {
    std::lock_guard lock(mutex_);
    free_.push_back(&data);
  }
  returned_.notify_one();
}

}  // namespace mizor::web
