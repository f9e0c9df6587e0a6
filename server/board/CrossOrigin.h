#pragma once
// Which web pages may call the board from a browser (the browser build of
// the game is one). A browser sends a page's requests to another origin only
// when the answer names the page's origin, and asks first (OPTIONS, a
// preflight) before a request with a token or a body of its own type. The
// API takes no cookies: a player is only whoever sends the token, so letting
// any page call is safe and is the default; an operator may still name the
// pages of the game it serves.
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace board {

class CrossOrigin {
 public:
  // Origins as a browser sends them ("https://play.example.org"), or "*" for any.
  explicit CrossOrigin(std::vector<std::string> allowed);

  // The Access-Control-Allow-Origin that answers a request from `origin`; empty when it is not allowed.
  std::string AllowedOrigin(std::string_view origin) const;
  // Answers preflights and marks every answer to an allowed page.
  void Install(httplib::Server& server) const;

 private:
  std::vector<std::string> allowed_;
  bool any_ = false;
};

}  // namespace board
