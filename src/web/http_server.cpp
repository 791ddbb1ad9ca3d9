#include "web/http_server.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "web/router.hpp"
#include "web/session.hpp"
#include "web/work_pool.hpp"

namespace mizor::web {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// How long accepting pauses when the system refuses a connection (no file descriptor left).
constexpr std::chrono::milliseconds AcceptPause{50};

}  // namespace

struct HttpServer::Impl {
  Impl(Api& api, const std::vector<Asset>& pageAssets, int workers)
      : assets(pageAssets), router(api, assets), work(workers, MaxJobs, MaxHeldBytes) {}

  void accept();
  void onAccept(boost::system::error_code error, tcp::socket socket);
  void admit(tcp::socket socket);
  void ended(Session* session, const net::ip::address& address);
  void beginStop();
  void closeAll();
  std::vector<std::shared_ptr<Session>> liveSessions();

  // Before the I/O, which holds the sessions using them: they go after it.
  std::vector<Asset> assets;
  Router router;
  WorkPool work;
  net::io_context io{IoThreads};
  net::strand<net::io_context::executor_type> strand{io.get_executor()};  // the acceptor's and the timers'
  tcp::acceptor acceptor{strand};
  net::steady_timer pause{strand};
  net::steady_timer grace{strand};
  std::mutex mutex;  // guards what follows
  bool stopping = false;
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
  std::map<net::ip::address, int> perAddress;
};

void HttpServer::Impl::accept() {
  acceptor.async_accept(net::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
    onAccept(error, std::move(socket));
  });
}

void HttpServer::Impl::onAccept(boost::system::error_code error, tcp::socket socket) {
  if (!acceptor.is_open()) return;
  if (error) {
    pause.expires_after(AcceptPause);
    pause.async_wait([this](boost::system::error_code waited) {
      if (!waited) accept();
    });
    return;
  }
  admit(std::move(socket));
  accept();
}

// A session for the connection, within the limits; else the socket closes as it goes.
void HttpServer::Impl::admit(tcp::socket socket) {
  boost::system::error_code error;
  const net::ip::address address = socket.remote_endpoint(error).address();
  if (error) return;
  socket.set_option(tcp::no_delay(true), error);  // an answer goes out at once, not held for an acknowledgement
  std::shared_ptr<Session> session;
  {
    std::lock_guard lock(mutex);
    int& fromAddress = perAddress[address];
    if (stopping || sessions.size() >= MaxConnections || fromAddress >= MaxConnectionsPerAddress) {
      if (fromAddress == 0) perAddress.erase(address);
      return;
    }
    session = std::make_shared<Session>(std::move(socket), router, work,
                                        [this, address](Session* gone) { ended(gone, address); });
    sessions.emplace(session.get(), session);
    ++fromAddress;
  }
  session->start();
}

void HttpServer::Impl::ended(Session* session, const net::ip::address& address) {
  std::lock_guard lock(mutex);
  sessions.erase(session);
  if (--perAddress[address] == 0) perAddress.erase(address);
  if (stopping && sessions.empty()) net::post(strand, [this] { grace.cancel(); });
}

void HttpServer::Impl::beginStop() {
  boost::system::error_code ignored;
  acceptor.close(ignored);
  pause.cancel();
  {
    std::lock_guard lock(mutex);
    if (stopping) return;
    stopping = true;
  }
  const std::vector<std::shared_ptr<Session>> live = liveSessions();
  if (live.empty()) return;
  for (const std::shared_ptr<Session>& session : live) session->stop();
  grace.expires_after(ShutdownGrace);
  grace.async_wait([this](boost::system::error_code error) {
    if (!error) closeAll();
  });
}

void HttpServer::Impl::closeAll() {
  for (const std::shared_ptr<Session>& session : liveSessions()) session->close();
}

// The sessions not yet ended, kept alive by the caller (the last owner of a
// session must not let it go while holding the mutex its end takes).
std::vector<std::shared_ptr<Session>> HttpServer::Impl::liveSessions() {
  std::vector<std::shared_ptr<Session>> live;
  std::lock_guard lock(mutex);
  for (auto& [key, session] : sessions) {
    if (std::shared_ptr<Session> kept = session.lock()) live.push_back(std::move(kept));
  }
  return live;
}

HttpServer::HttpServer(Api& api, const std::vector<Asset>& assets, int workers)
    : impl_(std::make_unique<Impl>(api, assets, workers)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port) {
  boost::system::error_code error;
  tcp::resolver resolver(impl_->io);
  const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, error);
  if (error || found.empty()) return -1;
  tcp::acceptor& acceptor = impl_->acceptor;
  const tcp::endpoint endpoint = found.begin()->endpoint();
  acceptor.open(endpoint.protocol(), error);
  // Restarting on the port at once, but never sharing it with another process.
  if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) {
    acceptor.close(error);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

bool HttpServer::run() {
  if (!impl_->acceptor.is_open()) return false;
  net::post(impl_->strand, [this] { impl_->accept(); });
  std::vector<std::thread> threads;
  for (int i = 1; i < IoThreads; ++i) threads.emplace_back([this] { impl_->io.run(); });
  impl_->io.run();
  for (std::thread& thread : threads) thread.join();
  impl_->work.join();
  return true;
}

void HttpServer::stop() {
  net::post(impl_->strand, [this] { impl_->beginStop(); });
}

}  // namespace mizor::web
