#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AnswerQueue.h"
#include "tests/sdk/LocalHttpServer.h"
#include "tests/sdk/SdkTestWorld.h"

using Engine::HttpClient;

namespace {

// A server on 127.0.0.1 that answers every connection with the same raw bytes, then hangs up.
class RawServer {
 public:
  explicit RawServer(std::string bytes) : answer(std::move(bytes)) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    EXPECT_TRUE(listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                listen(listener, 8) == 0 &&
                getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
  }
  ~RawServer() {
    shutdown(listener, SHUT_RDWR);  // ends the accept
    thread.join();
    close(listener);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/config"; }

 private:
  void Serve() {
    for (int connection; (connection = accept(listener, nullptr, nullptr)) >= 0; close(connection)) {
      // The request's head first, so the client is not cut off mid-write.
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      for (size_t sent = 0; sent < answer.size();) {
        const ssize_t put = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) break;
        sent += static_cast<size_t>(put);
      }
      shutdown(connection, SHUT_WR);
    }
  }

  std::string answer;
  int listener = -1;
  int port = 0;
  std::thread thread;
};

class HttpClientTest : public SdkTesting::SdkWorld {
 protected:
  HttpClient::Response Get(const std::string& url, double timeout = 5, size_t maxBody = 1 << 20) {
    std::optional<HttpClient::Response> answer;
    HttpClient::Current().Get({url, timeout, maxBody}, nullptr, [&](const HttpClient::Response& r) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread) << "answers come on the main thread";
      answer = r;
    });
    EXPECT_FALSE(answer) << "never inside the call";
    EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
    return answer.value_or(HttpClient::Response{});
  }

  SdkTesting::LocalHttpServer server;
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(HttpClientTest, AnswersAndFailuresArriveOnTheMainThread) {
  server.Serve(R"({"a": 1})", 200);
  HttpClient::Response ok = Get(server.Url());
  EXPECT_TRUE(ok.Ok());
  EXPECT_EQ(ok.body, R"({"a": 1})");
  EXPECT_EQ(ok.Header("content-type"), "application/json");
  EXPECT_EQ(ok.Header("Content-Type"), "application/json");

  server.Serve("gone", 404);
  HttpClient::Response missing = Get(server.Url());
  EXPECT_EQ(missing.failure, HttpClient::Failure::None);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.Ok());

  struct Case {
    std::string url;
    HttpClient::Failure failure;
  } cases[] = {
      {"ftp://127.0.0.1/config", HttpClient::Failure::BadUrl},
      {"not an address", HttpClient::Failure::BadUrl},
      {"http:///config", HttpClient::Failure::BadUrl},
      {"http://127.0.0.1:1/config", HttpClient::Failure::Connection},
  };
  for (const auto& c : cases) {
    HttpClient::Response r = Get(c.url);
    EXPECT_EQ(r.failure, c.failure) << c.url << ": " << r.message;
    EXPECT_FALSE(r.Ok());
  }
}

TEST_F(HttpClientTest, SizeAndTimeLimitsEndARequest) {
  server.Serve(std::string(2000, 'x'));
  EXPECT_EQ(Get(server.Url(), 5, 1000).failure, HttpClient::Failure::TooLarge) << "by its stated length";
  EXPECT_TRUE(Get(server.Url(), 5, 2000).Ok()) << "exactly at the limit";
  server.streamBytes = 300 * 1024;
  EXPECT_EQ(Get(server.Url("/stream"), 5, 256 * 1024).failure, HttpClient::Failure::TooLarge)
      << "while streaming";
  EXPECT_EQ(Get(server.Url("/stream"), 5, 512 * 1024).body.size(), 300u * 1024);
  EXPECT_EQ(Get(server.Url("/hold"), 0.2).failure, HttpClient::Failure::Timeout);
}

// A client given its answer as bytes reads them as it reads a socket's: the same response or the
// same failure, so harnesses that feed it bytes test the network path.
TEST_F(HttpClientTest, AnAnswerGivenAsBytesReadsAsOffASocket) {
  const std::vector<std::string> answers = {
      "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nX-Name: v\r\n\r\n{\"a\": 1}",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
      "HTTP/1.0 200 OK\r\n\r\nuntil the end",
      "HTTP/1.1 429 Too Many Requests\r\nRetry-After: 120\r\nContent-Length: 0\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nshort",  // past the limit by its length
      "HTTP/1.1 200 OK\r\n\r\n" + std::string(1500, 'x'),      // past the limit while read
      "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",      // cut short
      // For ever; the server hangs up after each answer, and saying so keeps the client from
      // racing that on a kept-alive connection (a failed write or a new one, by timing).
      "HTTP/1.1 302 Found\r\nLocation: /again\r\nConnection: close\r\nContent-Length: 0\r\n\r\n",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
      "not HTTP at all\r\n\r\n",
      "",
  };
  for (const std::string& bytes : answers) {
    const RawServer raw(bytes);
    const HttpClient::Response network = Get(raw.Url(), 5, 1000);
    world.reset();
    world = std::make_unique<Engine::World>();
    HttpClient::Current().AnswerWith(bytes);
    const HttpClient::Response given = Get(raw.Url(), 5, 1000);
    EXPECT_EQ(given.failure, network.failure) << bytes << ": " << network.message;
    EXPECT_EQ(given.message, network.message) << bytes;
    EXPECT_EQ(given.status, network.status) << bytes;
    EXPECT_EQ(given.body, network.body) << bytes;
    EXPECT_EQ(given.headers, network.headers) << bytes;
    world.reset();
    world = std::make_unique<Engine::World>();
  }
}

// A time limit no clock type can hold once reached the conversions as it was.
TEST_F(HttpClientTest, AnyTimeLimitGivesAWorkingRequest) {
  server.Serve("{}");
  for (const double timeout :
       {std::numeric_limits<double>::infinity(), 1e300, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_TRUE(Get(server.Url(), timeout).Ok()) << timeout;
}

TEST_F(HttpClientTest, AnswersForGoneOwnersAndEndedWorldsAreDropped) {
  server.Serve("{}");
  Engine::GameObject& owner = Engine::GameObject::Create("owner");
  int calls = 0;
  HttpClient::Current().Get({server.Url()}, owner.Token(), [&](const HttpClient::Response&) { ++calls; });
  world->Destroy(&owner);
  ASSERT_TRUE(WaitFor([] { return HttpClient::Current().InFlight() == 0; })) << "the request was dropped";
  EXPECT_EQ(calls, 0);

  // A world that ends cuts its requests short instead of waiting for them (here before the
  // answer's frame comes).
  Engine::Settings::Set(Engine::AnswerQueue::kLatencyMinKey, 1);
  HttpClient::Current().Get({server.Url("/hold"), 30}, nullptr,
                            [&](const HttpClient::Response&) { ++calls; });
  Run(0.1);
  EXPECT_EQ(HttpClient::Current().InFlight(), 1u);
  world.reset();
  EXPECT_EQ(calls, 0);
  world = std::make_unique<Engine::World>();
}

// The window keeps real time: it neither waits for an answer nor holds one back.
TEST_F(HttpClientTest, TheWindowTakesAnAnswerInTheFrameAfterItArrives) {
  Engine::AnswerQueue::Current().SetDelivery(Engine::AnswerQueue::Delivery::OnArrival, 1);
  std::optional<HttpClient::Response> answer;
  HttpClient::Current().Get({server.Url("/hold"), 30}, nullptr,
                            [&](const HttpClient::Response& r) { answer = r; });
  Run(2);
  EXPECT_FALSE(answer) << "nothing has arrived, and the frames went on";
  server.Release();
  ASSERT_TRUE(WaitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->body, "late");
}

}  // namespace
