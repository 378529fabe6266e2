#pragma once
// A blocking HTTP/1.0 GET of a plain "http://host[:port]/path" address, for
// the editor imitations' pictures. No TLS, no redirects; every failure comes
// back as a text, never as an exception. Runs on the calling thread (with a
// 10-second limit per send and receive), so callers put it on a worker.

#include <string>

struct SimpleHttpResponse {
  int status = 0;      // 0 when no answer arrived
  std::string body;    // the bytes after the headers
  std::string error;   // empty on an answer with a 2xx status

  bool ok() const { return error.empty(); }
};

class SimpleHttp {
 public:
  static SimpleHttpResponse Get(const std::string& address);
};
