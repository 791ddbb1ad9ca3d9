/*
 * Gives each embedded file its serving path and a content type chosen by its name's ending.
 */
#include "web/assets.hpp"

namespace mizor::web {

namespace {

std::string contentTypeOf(std::string_view name) {
  auto ends = [&](std::string_view suffix) {
    // The size test comes first: for "a.js" against ".html" the subtraction 4 - 5 would wrap and
    // substr would throw.
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
  };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".js") || ends(".mjs")) return "text/javascript; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".svg")) return "image/svg+xml; charset=utf-8";
  if (ends(".png")) return "image/png";
  return "application/octet-stream";
}

}  // namespace

std::vector<Asset> pageAssets() {
  std::vector<Asset> assets;
  for (const EmbeddedFile& file : embeddedFiles()) {
    std::string path = file.name == "index.html" ? "/" : "/" + std::string(file.name);
    // Only the view is copied; the contents stay in the embedded data.
    assets.push_back(Asset{std::move(path), contentTypeOf(file.name), file.bytes});
  }
  return assets;
}

}  // namespace mizor::web
