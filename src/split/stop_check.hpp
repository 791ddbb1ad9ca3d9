// A computation whose asker may leave before its answer (the server's, whose
// client can go): the engine's long passes ask it once a row (a row of
// prices, an arrival or a departure of a survey, a stop of a station's
// survey), and it throws Stopped once its stop has been requested. The
// default one is never stopped (the command line's): a test of an empty token.
#pragma once

#include <exception>
#include <stop_token>
#include <utility>

namespace mizor {

// The computation was given up: nobody will read its answer.
class Stopped : public std::exception {
 public:
  const char* what() const noexcept override { return "the computation was stopped"; }
};

class StopCheck {
 public:
  StopCheck() = default;
  explicit StopCheck(std::stop_token token) : token_(std::move(token)) {}

  // Throws Stopped once the stop is requested.
  void operator()() const {
    if (token_.stop_requested()) throw Stopped();
  }

 private:
  std::stop_token token_;
};

}  // namespace mizor
