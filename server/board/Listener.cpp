#include "server/board/Listener.h"

#include <httplib.h>
#include <sys/socket.h>

#include <memory>

namespace board {

Listener Bind(httplib::Server& server, const std::string& host, int port, int backlog) {
  // Called for each socket the library makes for the address; the one it binds is the last.
  auto made = std::make_shared<int>(-1);
  server.set_socket_options([made](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);  // a restart need not wait for old connections
    *made = socket;
  });
  Listener listener;
  listener.port = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  listener.socket = *made;
  // listen() again on a listening socket changes only the room of its queue.
  if (listener.port < 0 || listen(listener.socket, backlog) != 0) return Listener{};
  return listener;
}

}  // namespace board
