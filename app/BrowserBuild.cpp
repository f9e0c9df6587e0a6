#include "app/BrowserBuild.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace app {

namespace {

// The page's Module.hacklandsBuild, copied onto the heap (freed by the caller).
EM_JS(char*, hacklands_page_build, (), { return allocateUTF8(String(Module["hacklandsBuild"] || "")); });

}  // namespace

std::string PageBuildId(std::string& why) {
  const std::unique_ptr<char, decltype(&std::free)> text(hacklands_page_build(), &std::free);
  std::string build = text ? text.get() : "";
  // A page made by hand (or an unreplaced placeholder) names no build the server knows.
  if (build.empty() || build.starts_with("@")) {
    why = "the page names no build";
    return {};
  }
  return build;
}

}  // namespace app
