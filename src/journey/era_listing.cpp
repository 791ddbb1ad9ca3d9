/*
 * Sorts the era folders of a data directory into names that can be asked for and refusals with
 * their reasons, so one unusable folder does not stop the rest.
 */
#include "journey/era_listing.hpp"

#include "fare/era_files.hpp"
#include "journey/shown_text.hpp"

namespace mizor::journey {

namespace {

// Why a folder's name cannot name an era; empty when it can.
std::string refusalReason(const std::string& name) {
  // A name that cleaning would change could not be typed back as it is shown.
  if (validUtf8(name) != name) return "名前が UTF-8 ではありません";
  if (messageText(name) != name) return "名前に制御文字があります";
  if (name == BuiltInEraName) return "名前 " + name + " は組み込みの運賃の名前です";
  return "";
}

}  // namespace

EraListing listEras(const std::string& dataDirectory) {
  EraListing listing;
  for (std::string& name : eraNames(dataDirectory)) {
    std::string reason = refusalReason(name);
    if (reason.empty()) {
      listing.names.push_back(std::move(name));
    } else {
      listing.refusals.push_back("運賃の時代のフォルダー eras/" + messageText(name) + " は使えません: " + reason);
    }
  }
  return listing;
}

}  // namespace mizor::journey
