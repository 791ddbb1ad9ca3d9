// The server's reading of a query string, on arbitrary bytes.
//
// A query either reads into parameters or is refused with BadRequest; read,
// every name is non-empty UTF-8, and the parameters written back with every
// byte escaped read as the same parameters in the same order. The readers of
// each answer's parameters refuse with BadRequest only.
#include "web/query.hpp"

#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "journey/shown_text.hpp"

namespace mizor::fuzz {
namespace {

std::string escaped(const std::string& bytes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text += '%';
    text += Hex[b >> 4];
    text += Hex[b & 15];
  }
  return text;
}

std::string written(const web::Params& params) {
  std::string query;
  for (const auto& [name, value] : params) {
    if (!query.empty()) query += '&';
    query += escaped(name) + "=" + escaped(value);
  }
  return query;
}

template <class Reader>
void readsOrRefuses(Reader&& read) {
  try {
    read();
  } catch (const web::BadRequest&) {
  }
}

}  // namespace
}  // namespace mizor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mizor;
  const std::string raw(reinterpret_cast<const char*>(data), size);
  web::Params params;
  try {
    params = web::parseQuery(raw);
  } catch (const web::BadRequest&) {
    return 0;
  }
  for (const auto& [name, value] : params) {
    if (name.empty() || journey::validUtf8(name) != name) fuzz::fail("a name empty or not UTF-8");
  }
  if (web::parseQuery(fuzz::written(params)) != params) fuzz::fail("the parameters written back read otherwise");
  fuzz::readsOrRefuses([&] { web::journeyQuery(params); });
  fuzz::readsOrRefuses([&] { web::routeQuery(params); });
  fuzz::readsOrRefuses([&] { web::stationsQuery(params); });
  fuzz::readsOrRefuses([&] { web::checkNoParams(params); });
  return 0;
}
