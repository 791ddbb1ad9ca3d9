#include "web/session.hpp"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

namespace mizor::web {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {

// The bytes read from a connection after its last answer, while the client
// sees that answer before the connection closes, at most.
constexpr std::size_t MaxDrainBytes = 65536;
constexpr std::chrono::seconds DrainTimeout{1};
// The bytes one read of the watch takes.
constexpr std::size_t WatchBytes = 1024;

// A message the parser refused (not the connection ending or timing out).
bool malformed(beast::error_code error) {
  return error.category() == http::make_error_code(http::error::bad_target).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

Request request(const http::request<http::empty_body>& message, std::stop_token stop) {
  Request request;
  request.method = std::string(message.method_string());
  const std::string_view target(message.target().data(), message.target().size());
  const std::size_t question = target.find('?');
  request.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
  for (const auto& field : message) {
    request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  request.stop = std::move(stop);
  return request;
}

Response refusal(int status, const std::string& message) {
  Reply reply = errorReply(status, message);
  return Response{reply.status, std::move(reply.contentType), std::move(reply.body), {}};
}

}  // namespace

Session::Session(net::ip::tcp::socket socket, const Router& router, WorkPool& work, std::function<void(Session*)> ended)
    : stream_(std::move(socket)), buffer_(MaxHeaderBytes * 4), router_(router), work_(work), ended_(std::move(ended)) {}

Session::~Session() {
  stop_.request_stop();
  ended_(this);
}

void Session::start() {
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readNext(); });
}

void Session::stop() {
  net::post(stream_.get_executor(), [self = shared_from_this()] {
    self->stopping_ = true;
    self->endQuietly();
  });
}

void Session::close() {
  net::post(stream_.get_executor(), [self = shared_from_this()] { self->closeNow(); });
}

bool Session::queueFull() const {
  std::size_t bytes = 0;
  for (const std::shared_ptr<Answer>& answer : answers_) {
    if (answer->response) bytes += answer->response->body().size();
  }
  return answers_.size() >= MaxQueued || bytes >= MaxQueuedBytes;
}

void Session::readNext() {
  if (closed_ || reading_) return;
  if (watching_) {
    // Every answer written: the wait for the next request, with its time-out, follows the watch.
    if (answers_.empty()) endWatch();
    return;
  }
  if (noMoreRequests_ || stopping_ || queueFull()) return watch();
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(MaxHeaderBytes));
  if (buffer_.size() > 0) {
    reading_ = true;
    return readHeader();
  }
  // Waiting for the next request begins once every answer is written: its
  // time-out would close the connection under them. Till then, the watch.
  if (!answers_.empty()) return watch();
  reading_ = true;
  idle_ = true;
  stream_.expires_after(IdleTimeout);
  stream_.async_read_some(
      buffer_.prepare(1024),
      [self = shared_from_this()](beast::error_code error, std::size_t bytes) { self->onFirstBytes(error, bytes); });
}

void Session::onFirstBytes(beast::error_code error, std::size_t bytes) {
  idle_ = false;
  if (error) {
    reading_ = false;
    noMoreRequests_ = true;
    if (answers_.empty()) closeNow();
    return;
  }
  buffer_.commit(bytes);
  readHeader();
}

void Session::readHeader() {
  stream_.expires_after(RequestTimeout);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code error, std::size_t) { self->onHeader(error); });
}

void Session::onHeader(beast::error_code error) {
  reading_ = false;
  if (closed_) return;
  if (malformed(error)) {
    refuseMalformed(error);
  } else if (error) {
    // The end of the stream, an error or a time-out: nobody reads what is still to be answered.
    return closeNow();
  } else {
    take(parser_->get());
  }
  writeNext();
  readNext();
}

// 400, or for a header over MaxHeaderBytes 414 when its request line is the
// longer part (431 otherwise); the connection closes after it.
void Session::refuseMalformed(beast::error_code error) {
  int status = 400;
  std::string message = "要求が正しくありません";
  if (error == http::error::header_limit || error == http::error::buffer_overflow) {
    const std::string_view read(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    const std::size_t lineEnd = read.find("\r\n");
    const bool longLine = lineEnd == std::string_view::npos || lineEnd > MaxHeaderLineBytes;
    status = longLine ? 414 : 431;
    message = longLine ? "要求の URL が長すぎます" : "ヘッダーが多すぎます";
  }
  noMoreRequests_ = true;
  auto answer = std::make_shared<Answer>(work_);
  answer->closes = true;
  answer->set(httpResponse(refusal(status, message), 11, false, false));
  answers_.push_back(std::move(answer));
}

// A read of the socket itself, apart from the stream's time-outs (the
// answers' writes bound the connection meanwhile), while answers are pending
// and no request is read: its bytes are kept for the next request, and the
// end of the stream or an error closes the connection, requesting the stop of
// the work being computed. Not with a header's worth of bytes unread.
void Session::watch() {
  if (watching_ || answers_.empty() || buffer_.size() >= MaxHeaderBytes) return;
  watching_ = true;
  stream_.socket().async_read_some(
      buffer_.prepare(WatchBytes),
      [self = shared_from_this()](beast::error_code error, std::size_t bytes) { self->onWatched(error, bytes); });
}

void Session::onWatched(beast::error_code error, std::size_t bytes) {
  watching_ = false;
  if (closed_) return;
  if (finishing_) return drain(MaxDrainBytes);
  if (error == net::error::operation_aborted) return readNext();  // ended by endWatch
  if (error) return closeNow();
  buffer_.commit(bytes);
  readNext();
}

// Cancels the watch (no write is pending); its handler goes on as the state asks.
void Session::endWatch() {
  beast::error_code ignored;
  stream_.socket().cancel(ignored);
}

void Session::take(const http::request<http::empty_body>& message) {
  Request asked = request(message, stop_.get_token());
  const bool keepAlive = message.keep_alive() && !announcesBody(asked) && !stopping_;
  auto answer = std::make_shared<Answer>(work_);
  answer->head = message.method() == http::verb::head;
  answer->version = message.version();
  answer->closes = !keepAlive;
  answers_.push_back(answer);
  if (!keepAlive) noMoreRequests_ = true;
  if (std::optional<Response> immediate = router_.immediate(asked)) {
    answer->set(httpResponse(std::move(*immediate), answer->version, answer->head, keepAlive));
  } else {
    answer->asked = std::move(asked);
    computeNext();
  }
}

void Session::Answer::set(HttpResponse message) {
  response = std::move(message);
  held = response->body().size();
  work.hold(held);
}

// The first API request waiting, on the work pool; its answer is handed back
// to this strand, and the executor posted to keeps the server running until
// it is back.
void Session::computeNext() {
  if (computing_ || closed_) return;
  auto waiting = std::find_if(answers_.begin(), answers_.end(), [](const auto& a) { return a->asked.has_value(); });
  if (waiting == answers_.end()) return;
  std::shared_ptr<Answer> answer = *waiting;
  auto back = net::prefer(stream_.get_executor(), net::execution::outstanding_work.tracked);
  auto job = [self = shared_from_this(), back, answer, asked = std::move(*answer->asked)]() mutable {
    Response response = self->router_.answer(asked);
    net::post(back, [self, answer, response = std::move(response)]() mutable {
      self->computed(answer, std::move(response));
    });
  };
  answer->asked.reset();
  computing_ = work_.tryPost(std::move(job));
  if (!computing_) {
    Response busy = refusal(503, "混み合っています。しばらくしてからもう一度お試しください");
    busy.headers.emplace_back("Retry-After", "1");
    computed(answer, std::move(busy));
  }
}

void Session::computed(const std::shared_ptr<Answer>& answer, Response response) {
  computing_ = false;
  answer->set(httpResponse(std::move(response), answer->version, answer->head, !answer->closes));
  writeNext();
  computeNext();
}

void Session::writeNext() {
  if (closed_ || writing_ || answers_.empty() || !answers_.front()->response) return;
  Answer& answer = *answers_.front();
  // The last answer of a stopping server tells the client the connection ends.
  if (stopping_ && answers_.size() == 1 && !reading_) {
    answer.response->keep_alive(false);
    answer.closes = true;
  }
  writing_ = true;
  stream_.expires_after(WriteTimeout);
  http::async_write(stream_, *answer.response,
                    [self = shared_from_this()](beast::error_code error, std::size_t) { self->onWritten(error); });
}

void Session::onWritten(beast::error_code error) {
  writing_ = false;
  if (closed_) return;
  if (error && error != http::error::end_of_stream) return closeNow();
  const bool closes = answers_.front()->closes;
  answers_.pop_front();
  if (closes) {
    noMoreRequests_ = true;
    return finish();
  }
  endQuietly();
  writeNext();
  readNext();
  if (answers_.empty() && noMoreRequests_ && !reading_) finish();
}

// While stopping: a connection waiting for a request's first byte, with no
// answer being written, ends (its wait is cancelled, which closes it).
void Session::endQuietly() {
  if (!stopping_ || closed_) return;
  if (reading_ && idle_ && !writing_) {
    stream_.cancel();
  } else if (!reading_ && answers_.empty()) {
    closeNow();
  }
}

// After the last answer: no more is sent, and what the client still sends is
// read and dropped for a moment, so that the answer reaches it before the
// connection closes (closing with unread bytes would reset it).
void Session::finish() {
  if (closed_) return;
  beast::error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  stream_.expires_after(DrainTimeout);
  finishing_ = true;
  if (watching_) return endWatch();  // the drain begins as the watch ends
  drain(MaxDrainBytes);
}

void Session::drain(std::size_t left) {
  buffer_.consume(buffer_.size());
  stream_.async_read_some(buffer_.prepare(4096),
                          [self = shared_from_this(), left](beast::error_code error, std::size_t bytes) {
                            if (error || bytes >= left || self->closed_) return self->closeNow();
                            self->drain(left - bytes);
                          });
}

void Session::closeNow() {
  if (closed_) return;
  closed_ = true;
  stop_.request_stop();
  beast::error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  stream_.socket().close(ignored);
}

Session::HttpResponse Session::httpResponse(Response response, unsigned version, bool head, bool keepAlive) {
  HttpResponse message{static_cast<http::status>(response.status), version};
  message.set(http::field::content_type, response.contentType);
  message.set("X-Content-Type-Options", "nosniff");
  message.set("Content-Security-Policy", ContentSecurityPolicy);
  message.set("Referrer-Policy", "no-referrer");
  for (const auto& [name, value] : response.headers) message.set(name, value);
  message.keep_alive(keepAlive);
  message.body() = std::move(response.body);
  message.prepare_payload();
  if (head) message.body().clear();  // the length of the body a GET would get, and no body
  return message;
}

}  // namespace mizor::web
