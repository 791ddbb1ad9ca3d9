/*
 * Admits a job by two relaxed atomic counters, bytes held and jobs outstanding, before posting it
 * to the threads, which give the job's place back once it has run.
 */
#include "web/work_pool.hpp"

#include <boost/asio/post.hpp>

#include <utility>

namespace mizor::web {

WorkPool::WorkPool(int threads, int maxJobs, std::size_t maxHeldBytes)
    : threads_(static_cast<std::size_t>(threads)), maxJobs_(maxJobs), maxHeldBytes_(maxHeldBytes) {}

WorkPool::~WorkPool() { join(); }

bool WorkPool::tryPost(std::function<void()> job) {
  if (held_.load(std::memory_order_relaxed) >= maxHeldBytes_) return false;
  // The place is claimed before the test, so concurrent callers cannot share the last one.
  if (jobs_.fetch_add(1, std::memory_order_relaxed) >= maxJobs_) {
    jobs_.fetch_sub(1, std::memory_order_relaxed);
    return false;
  }
  boost::asio::post(threads_, [this, job = std::move(job)] {
    job();
    jobs_.fetch_sub(1, std::memory_order_relaxed);
  });
  return true;
}

void WorkPool::join() { threads_.join(); }

}  // namespace mizor::web
