// The engine's work apart from the connections: a fixed number of threads
// and a bounded number of jobs waiting or running; a job beyond the bound is
// refused at once (the caller answers 503), never queued.
#pragma once

#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <functional>

namespace mizor::web {

class WorkPool {
 public:
  WorkPool(int threads, int maxJobs);
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;
  ~WorkPool();

  // Runs `job` on one of the threads; false (and `job` dropped) when maxJobs are waiting or running.
  bool tryPost(std::function<void()> job);
  // Waits for every job posted, then ends the threads.
  void join();

 private:
  boost::asio::thread_pool threads_;
  std::atomic<int> jobs_{0};
  const int maxJobs_;
};

}  // namespace mizor::web
