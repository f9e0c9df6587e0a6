#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include "server/board/Listener.h"

namespace board {
namespace {

// The room of a listening socket's queue, as the system reports it.
unsigned Backlog(int socket) {
  tcp_info info{};
  socklen_t size = sizeof info;
  EXPECT_EQ(getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size), 0);
  return info.tcpi_sacked;  // a listening socket's longest accept queue
}

TEST(ListenerTest, QueuesManyConnectionsAndKeepsThePortItsOwn) {
  httplib::Server first, second;
  const Listener bound = Bind(first, "127.0.0.1", 0, 512);
  ASSERT_GT(bound.port, 0);
  EXPECT_EQ(Backlog(bound.socket), 512u) << "200 clients connecting at once must not find the queue full";
  EXPECT_EQ(Bind(second, "127.0.0.1", bound.port).port, -1) << "a second server on the port would split its clients";
}

}  // namespace
}  // namespace board
