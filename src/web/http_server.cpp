#include "web/http_server.hpp"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace mizor::web {

namespace {

void send(httplib::Response& response, const Reply& reply) {
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType.c_str());
}

// The path of a route as the library's pattern: its dots matched as dots.
std::string pattern(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    if (c == '.') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool hasBody(const httplib::Request& request) {
  if (request.has_header("Transfer-Encoding")) return true;
  return request.has_header("Content-Length") && request.get_header_value("Content-Length") != "0";
}

// Refuses what no route takes, before any is looked for.
httplib::Server::HandlerResponse refuseOutOfBounds(const httplib::Request& request, httplib::Response& response) {
  using Result = httplib::Server::HandlerResponse;
  if (request.method != "GET" && request.method != "HEAD") {
    send(response, errorReply(405, "メソッド " + request.method + " は使えません（GET と HEAD だけです）"));
    response.set_header("Allow", "GET, HEAD");
    return Result::Handled;
  }
  if (hasBody(request)) {
    send(response, errorReply(413, "本文のある要求は受け付けません"));
    response.set_header("Connection", "close");
    return Result::Handled;
  }
  if (request.headers.size() > static_cast<std::size_t>(MaxHeaders)) {
    send(response, errorReply(431, "ヘッダーが多すぎます"));
    return Result::Handled;
  }
  if (request.target.size() > MaxTargetBytes) {
    send(response, errorReply(414, "要求の URL が長すぎます"));
    return Result::Handled;
  }
  return Result::Unhandled;
}

// The body of an error the library answers itself, and of 404.
std::string errorMessage(const httplib::Request& request, int status) {
  switch (status) {
    case 404: return "ページ " + request.path + " はありません";
    case 413: return "本文のある要求は受け付けません";
    case 414: return "要求の URL が長すぎます";
    case 400: return "要求が正しくありません";
    default: return "要求に答えられません（" + std::to_string(status) + "）";
  }
}

// The query string of a request target as it came: what follows its "?".
std::string_view rawQuery(std::string_view target) {
  const std::size_t mark = target.find('?');
  return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

}  // namespace

struct HttpServer::Impl {
  httplib::Server server;
  std::atomic<bool> stopping{false};
  std::atomic<bool> ended{false};
};

HttpServer::HttpServer(Api& api, const std::vector<Asset>& assets) : impl_(std::make_unique<Impl>()) {
  httplib::Server& server = impl_->server;
  server.new_task_queue = [] { return new httplib::ThreadPool(Workers); };
  server.set_read_timeout(IoTimeoutSeconds);
  server.set_write_timeout(IoTimeoutSeconds);
  server.set_keep_alive_timeout(IoTimeoutSeconds);
  server.set_keep_alive_max_count(1000);
  server.set_payload_max_length(0);
  server.set_tcp_nodelay(true);
  // Restarting on the port at once, but never sharing it with another
  // process (the library would also set SO_REUSEPORT).
  server.set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });  // headers and body go out at once, not held for an acknowledgement
  server.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                              {"Content-Security-Policy", ContentSecurityPolicy},
                              {"Referrer-Policy", "no-referrer"}});
  server.set_pre_routing_handler(refuseOutOfBounds);
  server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
    if (response.body.empty()) send(response, errorReply(response.status, errorMessage(request, response.status)));
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
    std::string message = "内部の誤り";
    try {
      std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
      message = "メモリが足りません";
    } catch (const std::exception& e) {
      message += std::string(": ") + e.what();
    } catch (...) {
    }
    send(response, errorReply(500, message));
  });

  for (const Asset& asset : assets) {
    server.Get(pattern(asset.path), [asset](const httplib::Request&, httplib::Response& response) {
      response.set_content(asset.bytes.data(), asset.bytes.size(), asset.contentType.c_str());
      response.set_header("Cache-Control", "no-cache");
    });
  }
  auto route = [&server, &api](const std::string& path, Reply (Api::*answer)(std::string_view)) {
    server.Get(pattern(path), [&api, answer](const httplib::Request& request, httplib::Response& response) {
      send(response, (api.*answer)(rawQuery(request.target)));
    });
  };
  route("/api/split", &Api::split);
  route("/api/stations", &Api::stations);
  route("/api/lines", &Api::lines);
  route("/api/eras", &Api::eras);
  route("/api/labels", &Api::labels);
  route("/api/survey.svg", &Api::survey);
}

HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port) {
  if (port == 0) return impl_->server.bind_to_any_port(host);
  return impl_->server.bind_to_port(host, port) ? port : -1;
}

bool HttpServer::run() {
  bool listened = true;
  if (!impl_->stopping) listened = impl_->server.listen_after_bind();
  impl_->ended = true;
  return listened;
}

void HttpServer::stop() {
  impl_->stopping = true;
  // The library's stop() acts only on a server that is listening: wait for
  // run() to begin listening, or to end.
  while (!impl_->ended) {
    if (impl_->server.is_running()) {
      impl_->server.stop();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace mizor::web
