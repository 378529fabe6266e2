/*
 * Performs one blocking GET over a plain socket. Get splits the address with ParseAddress, opens a
 * connection with Connect, sends the request, reads until the server closes and then cuts the
 * answer into status and body. Each step that fails puts a text in the response's error, and Get
 * returns at once.
 */
#include "services/ads/editor/SimpleHttp.h"

#include <charconv>
#include <cstring>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The port and path given here hold when the address names none.
struct Address {
  std::string host;
  std::string port = "80";
  std::string path = "/";
};

// For "host:8080/pic" after the scheme, the slash at 9 gives the path "/pic" and the colon at 4
// splits the rest into host "host" and port "8080".
bool ParseAddress(const std::string& text, Address& out, std::string& error) {
  constexpr std::string_view scheme = "http://";
  if (text.rfind(scheme, 0) != 0) {
    error = "only http:// addresses are supported: " + text;
    return false;
  }
  const std::string rest = text.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  if (slash != std::string::npos) out.path = rest.substr(slash);
  const std::size_t colon = authority.rfind(':');
  out.host = authority.substr(0, colon);
  if (colon != std::string::npos) out.port = authority.substr(colon + 1);
  // A colon with nothing after it leaves the port empty and is refused as well.
  if (out.host.empty() || out.port.empty()) {
    error = "no host in " + text;
    return false;
  }
  return true;
}

// Closes the socket on every way out.
struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

// Tries the resolved addresses in turn, IPv4 or IPv6, and returns the first socket that connects,
// or -1 with `error` set. The caller owns the descriptor.
int Connect(const Address& address, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int code = ::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found); code != 0) {
    error = "cannot resolve " + address.host + ": " + ::gai_strerror(code);
    return -1;
  }
  int fd = -1;
  for (addrinfo* entry = found; entry; entry = entry->ai_next) {
    fd = ::socket(entry->ai_family, entry->ai_socktype, entry->ai_protocol);
    if (fd < 0) continue;
    // Set before connecting because on Linux the send limit also bounds connect.
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd, entry->ai_addr, entry->ai_addrlen) == 0) break;
    ::close(fd);
    // Without this, a failure on the last address would return a descriptor that is already
    // closed.
    fd = -1;
  }
  ::freeaddrinfo(found);
  if (fd < 0) error = "cannot connect to " + address.host + ":" + address.port;
  return fd;
}

}  // namespace

SimpleHttpResponse SimpleHttp::Get(const std::string& addressText) {
  SimpleHttpResponse response;
  Address address;
  if (!ParseAddress(addressText, address, response.error)) return response;
  Socket socket{Connect(address, response.error)};
  if (socket.fd < 0) return response;

  const std::string request =
      "GET " + address.path + " HTTP/1.0\r\nHost: " + address.host + "\r\nConnection: close\r\n\r\n";
  // One send may take just part of the request, so the loop goes on from the first unsent byte.
  for (std::size_t sent = 0; sent < request.size();) {
    // With MSG_NOSIGNAL a connection closed by the server gives an error here instead of a SIGPIPE
    // that would end the process.
    const ssize_t n = ::send(socket.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      response.error = "cannot send the request to " + addressText;
      return response;
    }
    sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::recv(socket.fd, buffer, sizeof buffer, 0);
    // Zero means the server has closed the connection, which marks the end of the answer; no
    // length header is read.
    if (n == 0) break;
    if (n < 0) {
      response.error = "no answer from " + addressText;
      return response;
    }
    answer.append(buffer, static_cast<std::size_t>(n));
  }

  // "HTTP/1.1 200 OK\r\n...\r\n\r\nbody"
  const std::size_t space = answer.find(' ');
  const std::size_t headersEnd = answer.find("\r\n\r\n");
  // In "HTTP/1.1 200 OK" the space is at 8, so the number is read from 9 and stops at the next
  // space with 200.
  if (answer.rfind("HTTP/", 0) != 0 || space == std::string::npos || headersEnd == std::string::npos ||
      std::from_chars(answer.data() + space + 1, answer.data() + answer.size(), response.status).ec != std::errc()) {
    response.error = "not an HTTP answer from " + addressText;
    response.status = 0;
    return response;
  }
  // Skips the four characters of the blank line that ends the headers.
  response.body = answer.substr(headersEnd + 4);
  // The body is kept for such a status, but the error text makes ok() false; a redirect, say 302,
  // ends here too.
  if (response.status < 200 || response.status > 299)
    response.error = "status " + std::to_string(response.status) + " from " + addressText;
  return response;
}
