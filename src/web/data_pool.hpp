// The data of the server, loaded once at start-up and shared by its threads:
// the lines and the eras offered are those of the directory then.
//
// A DataSet converts names through converters of its own and loads lines as
// they are asked for, so one is never used by two requests at once: the pool
// holds one for each request answered at the same time, each with every line
// file of the directory and the network already loaded, and a request borrows one for as long as
// it needs it (waiting while all are lent). The rule tables and lines inside
// are never changed after start-up.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "journey/data_set.hpp"

namespace mizor::web {

// The work one request may ask: a journey of up to 1,000 stops (priced in
// about 10 ms), a survey of up to 125,000 journeys (a route of 500 stops,
// whose picture is some 20 MB).
inline constexpr journey::WorkBudget ServerBudget{1000, 125000};

class DataPool {
 public:
  // `size` DataSets of `directory`, each with every line file, the network
  // and every era loaded (a line, or a network, that does not load keeps its
  // message for the request that needs it; an era that does not load is not
  // offered). Their messages name the data directory without its path; each
  // request has ServerBudget. Throws JourneyError as DataSet does when the
  // rule files do not load.
  DataPool(const std::string& directory, int size);

  // Why an era of the directory is not offered, one message an era.
  const std::vector<std::string>& eraRefusals() const { return eraRefusals_; }

  // A DataSet lent to one request, given back when the lease ends.
  class Lease {
   public:
    Lease(DataPool& pool, journey::DataSet& data) : pool_(&pool), data_(&data) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { pool_->giveBack(*data_); }
    journey::DataSet& operator*() const { return *data_; }
    journey::DataSet* operator->() const { return data_; }

   private:
    DataPool* pool_;
    journey::DataSet* data_;
  };

  Lease borrow();

 private:
  void giveBack(journey::DataSet& data);

  std::vector<std::unique_ptr<journey::DataSet>> sets_;
  std::vector<std::string> eraRefusals_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<journey::DataSet*> free_;  // guarded by mutex_
};

}  // namespace mizor::web
