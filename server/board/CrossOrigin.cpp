/*
 * Decides which page origins may read the board's answers and hooks that decision into the HTTP
 * server. Install registers a handler before routing, which answers OPTIONS itself and lets other
 * methods through, and one after routing, which marks their answers. Both share AllowedOrigin
 * through one lambda.
 */
#include "server/board/CrossOrigin.h"

#include <httplib.h>

#include <algorithm>

namespace board {

CrossOrigin::CrossOrigin(std::vector<std::string> allowed)
    : allowed_(std::move(allowed)), any_(std::find(allowed_.begin(), allowed_.end(), "*") != allowed_.end()) {}

std::string CrossOrigin::AllowedOrigin(std::string_view origin) const {
  if (origin.empty()) return {};
  if (any_) return "*";
  return std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end() ? std::string(origin) : std::string();
}

void CrossOrigin::Install(httplib::Server& server) const {
  // A copy: the server may outlive this object.
  const CrossOrigin rules = *this;
  const auto mark = [rules](const httplib::Request& request, httplib::Response& response) {
    const std::string allowed = rules.AllowedOrigin(request.get_header_value("Origin"));
    // Set for refused origins too, so that a cache does not hand one page's answer to another.
    if (!rules.any_) response.set_header("Vary", "Origin");  // the answer depends on the page that asks
    if (!allowed.empty()) response.set_header("Access-Control-Allow-Origin", allowed);
    return !allowed.empty();
  };
  server.set_pre_routing_handler([mark](const httplib::Request& request, httplib::Response& response) {
    if (request.method != "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
    if (mark(request, response)) {
      response.status = 204;
      response.set_header("Access-Control-Allow-Methods", "GET, POST");
      response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      response.set_header("Access-Control-Max-Age", "86400");
    } else {
      response.status = 403;
      response.set_content(R"({"error": "this page's origin may not call the board"})", "application/json");
    }
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_post_routing_handler([mark](const httplib::Request& request, httplib::Response& response) {
    // A preflight was marked before routing; marking it again would repeat its headers. Other
    // requests from a refused origin are still served, but without the header that lets the page
    // read the answer.
    if (request.method != "OPTIONS") mark(request, response);
  });
}

}  // namespace board
