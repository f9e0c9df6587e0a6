/*
 * Sends one HTTP request through Emscripten's fetch and passes the answer to a callback.
 * FetchInBrowser copies the request into a heap object, points the fetch attributes into that
 * object and hands it over as user data. Success and failure both end in Finished, which takes the
 * object back, copies the answer out, closes the fetch and then calls the waiting callback.
 */
#include "platform/social/BrowserFetch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <array>
#include <cstring>
#include <memory>

namespace platform::social {

namespace {

constexpr unsigned kTimeoutMs = 10000;

// What a request keeps alive until its answer: its body, its headers and who waits.
struct InFlight {
  OnlineRequest request;
  std::function<void(OnlineAnswer)> done;
  std::string authorization;
  std::array<const char*, 5> headers{};  // names and values in turn, ended by a null
};

void Finished(emscripten_fetch_t* fetch) {
  // Takes back the ownership that FetchInBrowser gave up with release(), so the request's strings
  // are freed on return.
  const std::unique_ptr<InFlight> flight(static_cast<InFlight*>(fetch->userData));
  OnlineAnswer answer;
  answer.status = fetch->status;
  // Copied before the close below, which frees the fetch's buffer.
  if (fetch->data && fetch->numBytes > 0) answer.body.assign(fetch->data, size_t(fetch->numBytes));
  emscripten_fetch_close(fetch);
  flight->done(std::move(answer));
}

}  // namespace

void FetchInBrowser(const std::string& url, const OnlineRequest& request, std::function<void(OnlineAnswer)> done) {
  auto flight = std::make_unique<InFlight>(InFlight{request, std::move(done), {}, {}});
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, flight->request.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = kTimeoutMs;
  attr.onsuccess = Finished;
  attr.onerror = Finished;
  // Two name and value pairs at most fill four slots; the rest stay null from initialization and
  // end the list.
  auto& headers = flight->headers;
  size_t at = 0;
  if (!flight->request.contentType.empty()) {
    headers[at++] = "Content-Type";
    headers[at++] = flight->request.contentType.c_str();
  }
  if (!flight->request.token.empty()) {  // a token only when there is one
    flight->authorization = "Bearer " + flight->request.token;
    headers[at++] = "Authorization";
    headers[at++] = flight->authorization.c_str();
  }
  attr.requestHeaders = headers.data();
  if (!flight->request.body.empty()) {
    attr.requestData = flight->request.body.data();
    attr.requestDataSize = flight->request.body.size();
  }
  attr.userData = flight.release();
  emscripten_fetch(&attr, (url + request.path).c_str());
}

}  // namespace platform::social

#endif
