/*
 * Exercises the editor's picture download, from the fetch to the cached texture, and the small
 * HTTP client on its own. The picture tests replace the fetch with a canned response, so they need
 * no network: Download runs the fetcher on a worker thread, stepped frames carry the result on,
 * and a preference key records the saved path that Current() reads. The HTTP tests use a real
 * loopback socket instead, which serves one scripted reply to one connection. Settings and
 * downloader are static state, so the fixture resets them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "framework/executors/Executor.h"
#include "services/ads/editor/EditorMediationSettings.h"
#include "services/ads/editor/Flickr.h"
#include "services/ads/editor/SimpleHttp.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;

// A 2 x 2 RGBA picture.
const std::vector<std::uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x12, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x18, 0x00, 0x00, 0x49, 0xc8,
    0x09, 0xf7, 0xf9, 0xab, 0xb6, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class FlickrTest : public testsupport::EngineTest {
 protected:
  // The resets run first so that nothing from an earlier test leaks in, and the image folder is
  // set after Flickr's reset so that the reset cannot undo it.
  FlickrTest() {
    Executor::ResetForTests();
    EditorMediationSettings::ResetForTests();
    Flickr::ResetForTests();
    // Tests run side by side: each saves its picture in a folder of its own.
    Flickr::SetImageFolder(images.path());
    engine::BuildScope scope;
    engine::GameObject::Create("Executor")->AddComponent<Executor>();
  }
  // This body runs before the members are destroyed, so the mutex, the address list and the image
  // folder still exist while Flickr is being reset.
  ~FlickrTest() override {
    Flickr::ResetForTests();
    EditorMediationSettings::ResetForTests();
    Executor::ResetForTests();
  }

  // Answers every fetch with response and remembers the addresses asked.
  void Answer(SimpleHttpResponse response) {
    // The fetcher keeps its own copy of response but reaches the fixture through this, so it must
    // not be called once the fixture is gone.
    Flickr::SetFetcher([this, response](const std::string& address) {
      std::lock_guard lock(mutex);
      asked.push_back(address);
      return response;
    });
  }
  // Returns a copy made under the lock, so a test can compare it while a worker may still be
  // adding to the original.
  std::vector<std::string> Asked() {
    std::lock_guard lock(mutex);
    return asked;
  }
  // The fetch runs on a worker thread, so frames are stepped in real time
  // until done holds (or five seconds pass).
  bool StepUntil(const std::function<bool()>& done) {
    // The test is made after a step, so at least one frame runs even if done held from the start.
    // The time spent in Step comes on top of the sleeps, which makes five seconds the shortest
    // timeout, not the longest.
    for (int i = 0; i < 5000; ++i) {
      Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  testsupport::TempFolder images;
  // Guards asked, which the worker thread writes and the test thread reads.
  std::mutex mutex;
  std::vector<std::string> asked;
};

TEST_F(FlickrTest, WithoutAnAddressNothingIsFetchedAndThatIsSaidOnce) {
  Answer({200, "x", ""});
  Flickr::Download("landscape,nature");
  Flickr::Download("landscape,nature");
  // Without this wait the check for no fetches could pass merely because a worker had not reached
  // the fetcher yet.
  Run(5);
  EXPECT_TRUE(Asked().empty());
  std::size_t said = 0;
  for (const std::string& line : log.Texts(LogLevel::Info)) said += line.find("no image address") != std::string::npos;
  EXPECT_EQ(said, 1u);
  EXPECT_EQ(Flickr::Current(), nullptr);
}

TEST_F(FlickrTest, DownloadedPictureIsSavedRecordedAndBecomesCurrent) {
  // The tags take the place of {0} as they are: the comma in "landscape,nature" is not escaped.
  EditorMediationSettings::Instance().imageAddress = "http://127.0.0.1:9/picture?tags={0}";
  Answer({200, std::string(kPng.begin(), kPng.end()), ""});
  Flickr::Download("landscape,nature");
  // Waits for the recorded path, not for the fetch: the address is noted before the fetcher even
  // returns, when no picture can have been saved yet.
  ASSERT_TRUE(StepUntil([]() { return engine::PlayerPrefs::HasKey(Flickr::RecentKey); }));

  EXPECT_EQ(Asked(), (std::vector<std::string>{"http://127.0.0.1:9/picture?tags=landscape,nature"}));
  EXPECT_EQ(Flickr::ImagePath(), images.path() / Flickr::ImageFileName);
  EXPECT_EQ(engine::PlayerPrefs::GetString(Flickr::RecentKey), Flickr::ImagePath().string());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Save image to " + Flickr::ImagePath().string()));
  engine::Texture2D* picture = Flickr::Current();
  ASSERT_NE(picture, nullptr);
  // The width shows that the saved bytes were decoded, not just that a file exists.
  EXPECT_EQ(picture->width(), 2);
  EXPECT_EQ(Flickr::Current(), picture) << "cached";
}

TEST_F(FlickrTest, FailedFetchIsLoggedAndRecordsNothing) {
  EditorMediationSettings::Instance().imageAddress = "http://127.0.0.1:9/{0}";
  // The logged line is "Error download " followed by this error text, which is why the test looks
  // for "Error download status 404".
  Answer({404, "", "status 404 from http://127.0.0.1:9/x"});
  Flickr::Download("x");
  ASSERT_TRUE(StepUntil([this]() { return log.Count(LogLevel::Error) > 0; }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error download status 404"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(Flickr::RecentKey));
}

TEST_F(FlickrTest, UnreadablePictureIsNoCurrentPicture) {
  const std::filesystem::path path = Flickr::ImagePath();
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Current() reads it. File and key together imitate a finished download, which leaves decoding
  // as the step that fails.
  std::ofstream(path) << "not a picture";
  engine::PlayerPrefs::SetString(Flickr::RecentKey, path.string());
  EXPECT_EQ(Flickr::Current(), nullptr);
}

// One connection on a loopback port, answered with a fixed reply.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system for a free one, so tests running side by side do
    // not compete for a fixed port. getsockname then reads back the port that was chosen.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 1);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, when the socket is already listening: a client may connect as soon as the
    // constructor returns, and its connection waits in the queue until Serve accepts it.
    thread_ = std::thread([this]() { Serve(); });
  }
  // Joins before closing, so Serve does not lose its listening socket while using it. Serve blocks
  // in accept until a client comes, so a test has to make its one connection or this join does not
  // return.
  ~LoopbackServer() {
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  std::string request() {
    std::lock_guard lock(mutex_);
    return request_;
  }

 private:
  void Serve() {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return;
    std::string received;
    char buffer[1024];
    // The request may arrive in several pieces, so they are collected until the blank line that
    // ends the headers. A closed connection or an error ends the loop with what has come so far.
    while (received.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
    {
      // Stored before the reply is sent, so a client that has its reply finds the request
      // complete. The inner block releases the lock before the send.
      std::lock_guard lock(mutex_);
      request_ = received;
    }
    ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string request_;
  std::thread thread_;
};

struct HttpCase {
  const char* name;
  std::string reply;
  int status;
  std::string body;
  bool ok;
};

class SimpleHttpTest : public ::testing::TestWithParam<HttpCase> {};

TEST_P(SimpleHttpTest, ReadsStatusAndBodyFromALoopbackServer) {
  LoopbackServer server(GetParam().reply);
  const SimpleHttpResponse response =
      SimpleHttp::Get("http://127.0.0.1:" + std::to_string(server.port()) + "/picture?tags=a,b");
  EXPECT_EQ(response.status, GetParam().status);
  EXPECT_EQ(response.body, GetParam().body);
  EXPECT_EQ(response.ok(), GetParam().ok) << response.error;
  // rfind with position 0 matches only at the start, so this is a prefix test: further headers may
  // follow the Host line, which carries no port.
  EXPECT_EQ(server.request().rfind("GET /picture?tags=a,b HTTP/1.0\r\nHost: 127.0.0.1\r\n", 0), 0u)
      << server.request();
}

// The binary reply gives its length, 15 for the status line, 4 for the line ends and 3 for the
// body, because a plain literal would stop at the zero byte. A 404 keeps its body but is not ok,
// and text without a status line yields status 0 and no body.
INSTANTIATE_TEST_SUITE_P(
    Replies, SimpleHttpTest,
    ::testing::Values(HttpCase{"Ok", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200, "hello", true},
                      HttpCase{"BinaryBody", std::string("HTTP/1.0 200 OK\r\n\r\n\x00\x01\x02", 22), 200,
                               std::string("\x00\x01\x02", 3), true},
                      HttpCase{"NotFound", "HTTP/1.1 404 Not Found\r\n\r\nmissing", 404, "missing", false},
                      HttpCase{"Garbage", "hello there", 0, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first two addresses have another scheme and the last two have no host. Status 0 tells these
// refusals from a server's own error status.
TEST(SimpleHttpAddressTest, OnlyPlainHttpAddressesAreTried) {
  for (const char* address : {"https://127.0.0.1/x", "ftp://host/x", "http://", "http://:80/x"}) {
    const SimpleHttpResponse response = SimpleHttp::Get(address);
    EXPECT_FALSE(response.ok()) << address;
    EXPECT_EQ(response.status, 0) << address;
  }
}

}  // namespace
