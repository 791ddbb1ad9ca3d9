// The page's own files (src/web/assets/), built into the program: the
// server reads nothing from disk to show the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mizor::web {

struct EmbeddedFile {
  std::string_view name;  // the file name, as under src/web/assets/
  std::string_view bytes;
};

// Made at build time by embed_assets.cmake.
const std::vector<EmbeddedFile>& embeddedFiles();

struct Asset {
  std::string path;  // where it is served: "/" + its name ("/" for index.html)
  std::string contentType;
  std::string_view bytes;
};

// Every embedded file with its path and content type (UTF-8 for text).
std::vector<Asset> pageAssets();

}  // namespace mizor::web
