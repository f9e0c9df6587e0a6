#pragma once
// The browser build's HTTP: one request to the board server with the
// browser's own fetch. It returns at once; `done` is called with the answer
// later, on the page's thread between frames (status 0 when there was none:
// the server unreachable, the page's origin not allowed, or no answer in
// time). Built only into the browser program.
#include <functional>
#include <string>

#include "platform/social/OnlineSession.h"

namespace platform::social {

void FetchInBrowser(const std::string& url, const OnlineRequest& request, std::function<void(OnlineAnswer)> done);

}  // namespace platform::social
