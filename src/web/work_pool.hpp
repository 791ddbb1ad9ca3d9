// The engine's work apart from the connections: a fixed number of threads
// and a bounded number of jobs waiting or running, and an account of the
// bytes of answers made and not yet sent; a job beyond the bound of either is
// refused at once (the caller answers 503), never queued.
#pragma once

#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <cstddef>
#include <functional>

namespace mizor::web {

class WorkPool {
 public:
  WorkPool(int threads, int maxJobs, std::size_t maxHeldBytes);
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;
  ~WorkPool();

  // Runs `job` on one of the threads; false (and `job` dropped) when maxJobs are waiting or running.
  bool tryPost(std::function<void()> job);
  // Bytes of an answer made (held) and sent or dropped (released).
  void hold(std::size_t bytes) { held_.fetch_add(bytes, std::memory_order_relaxed); }
  void release(std::size_t bytes) { held_.fetch_sub(bytes, std::memory_order_relaxed); }
  // Waits for every job posted, then ends the threads.
  void join();

 private:
  boost::asio::thread_pool threads_;
  std::atomic<int> jobs_{0};
  std::atomic<std::size_t> held_{0};
  const int maxJobs_;
  const std::size_t maxHeldBytes_;
};

}  // namespace mizor::web
