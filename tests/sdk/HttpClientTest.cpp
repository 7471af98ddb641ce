#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AnswerQueue.h"
#include "tests/sdk/LocalHttpServer.h"
#include "tests/sdk/SdkTestWorld.h"

using Engine::HttpClient;

namespace {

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
