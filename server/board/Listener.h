#pragma once
// The server's listening socket. The HTTP library, as the system builds it,
// listens with room for 5 connections that wait to be accepted and lets any
// other program bind the same port beside it (SO_REUSEPORT). Under load the
// first is what closes connections: a client whose handshake finds the
// queue full has its data dropped and sent again seconds later, by when the
// request thread that took the connection has given up waiting for a
// request and closed it unanswered. The second splits the clients of one
// port silently between two servers, each with its own database. Binding
// here gives the queue the room the system allows and keeps the port this
// server's alone.
#include <string>

namespace httplib {
class Server;
}

namespace board {

// The room a listening socket asks for (the system may grant less).
inline constexpr int kListenBacklog = 4096;

struct Listener {
  int port = -1;    // -1: the address could not be bound
  int socket = -1;  // the listening socket, which `server` owns
};

// Binds `server` to `host`:`port` (0 picks a free port) without listening for requests yet.
Listener Bind(httplib::Server& server, const std::string& host, int port, int backlog = kListenBacklog);

}  // namespace board
