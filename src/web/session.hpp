// One connection of the server, as a chain of asynchronous operations on its
// own strand: no thread waits for a slow client. It waits IdleTimeout for the
// first byte of a request (once every answer is written), then gives the
// request's header as a whole RequestTimeout (a time-out closes the
// connection); reads pipelined requests already received while earlier ones
// are answered,
// at most MaxQueued waiting for their answers, or answers of MaxQueuedBytes
// waiting to be written (then it reads no more until one is written), and
// writes the answers in the order asked. Refusals and
// assets are answered at once; the API's answers are computed on the work
// pool, one at a time for a connection, and handed back to the strand (503
// with Retry-After when the pool is full); an answer's bytes are held on the
// pool's account until written.
// A request with a body is answered and the connection closed, its body
// unread. While answers are computed or written and no request is being
// read, the connection is still read (a watch without a time-out): the bytes
// of pipelined requests are kept, and the end of the stream or an error
// tells that the client has gone, which closes the connection. When the
// connection ends, the stop of every request it asked is requested.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "web/router.hpp"
#include "web/work_pool.hpp"

namespace mizor::web {

inline constexpr std::chrono::seconds IdleTimeout{5};
inline constexpr std::chrono::seconds RequestTimeout{10};
inline constexpr std::chrono::seconds WriteTimeout{10};
// The request line and header fields in all.
inline constexpr std::size_t MaxHeaderBytes = 16384;
inline constexpr std::size_t MaxQueued = 8;
inline constexpr std::size_t MaxQueuedBytes = 1 << 20;

inline constexpr const char* ContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "object-src 'self'; frame-src 'self'; frame-ancestors 'self'; base-uri 'none'; form-action 'self'";

class Session : public std::enable_shared_from_this<Session> {
 public:
  // `ended` is called as the session is destroyed.
  Session(boost::asio::ip::tcp::socket socket, const Router& router, WorkPool& work,
          std::function<void(Session*)> ended);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void start();
  // The server is stopping: an idle connection closes, a request being
  // read is still read and answered, then the connection closes.
  void stop();
  // Closes the connection now.
  void close();

 private:
  using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;
  struct Answer {
    explicit Answer(WorkPool& pool) : work(pool) {}
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;
    ~Answer() { work.release(held); }
    void set(HttpResponse message);

    WorkPool& work;
    std::optional<HttpResponse> response;  // empty while it is waiting or computed
    std::optional<Request> asked;          // the API request still to compute
    bool head = false;
    unsigned version = 11;
    bool closes = false;
    std::size_t held = 0;
  };

  bool queueFull() const;
  void readNext();
  void onFirstBytes(boost::beast::error_code error, std::size_t bytes);
  void readHeader();
  void onHeader(boost::beast::error_code error);
  void refuseMalformed(boost::beast::error_code error);
  void watch();
  void onWatched(boost::beast::error_code error, std::size_t bytes);
  void endWatch();
  void take(const boost::beast::http::request<boost::beast::http::empty_body>& message);
  void computeNext();
  void computed(const std::shared_ptr<Answer>& answer, Response response);
  void writeNext();
  void onWritten(boost::beast::error_code error);
  void endQuietly();
  void finish();
  void drain(std::size_t left);
  void closeNow();
  static HttpResponse httpResponse(Response response, unsigned version, bool head, bool keepAlive);

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
  std::deque<std::shared_ptr<Answer>> answers_;
  const Router& router_;
  WorkPool& work_;
  std::function<void(Session*)> ended_;
  std::stop_source stop_;
  bool reading_ = false;         // a read of a request is pending
  bool watching_ = false;        // a read while answers are pending (watch)
  bool finishing_ = false;       // the last answer is sent: the watch's end begins the drain
  bool idle_ = false;            // it waits for a request's first byte
  bool noMoreRequests_ = false;  // the last request has been read
  bool writing_ = false;
  bool computing_ = false;
  bool stopping_ = false;
  bool closed_ = false;
};

}  // namespace mizor::web
