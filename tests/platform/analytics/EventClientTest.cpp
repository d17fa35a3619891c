#include "platform/analytics/EventClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/analytics/EventParams.h"
#include "platform/core/Log.h"
#include "support/OutboxReader.h"
#include "support/TempDir.h"

using platform::EventClient;
using platform::EventParams;
using platform::EventValue;
using testsupport::Keys;
using testsupport::ReadOutbox;

namespace {

class EventClientOutbox : public ::testing::Test {
 protected:
  EventClientOutbox() {
    client.SetDataFolder(data.path);
    client.SetUserProfileId("user-1");
  }
  std::filesystem::path Outbox() const { return data.path / "analytics" / "outbox.jsonl"; }

  TempDir data;
  EventClient client;
};

}  // namespace

// Parameters keep the order in which keys first appeared; setting a key again replaces its
// value where it stands, as a dictionary would.
TEST(EventParams, KeepFirstAppearanceOrderAndReplaceInPlace) {
  EventParams params{{"level", 3}, {"result", "win"}};
  params.Set("time", 1.5f).Set("level", 4);
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(Keys(params.ToJson()), (std::vector<std::string>{"level", "result", "time"}));
  EXPECT_EQ(*params.Find("level"), EventValue(int32_t{4}));
  EXPECT_EQ(*params.Find("result"), EventValue(std::string("win")));
  EXPECT_EQ(params.Find("missing"), nullptr);
  EXPECT_EQ(params.ToJson().dump(), R"({"level":4,"result":"win","time":1.5})");
}

// Floats are written in their shortest form, not as the widened double's long expansion.
TEST(EventParams, FloatsKeepTheirShortForm) {
  const EventParams params{{"time", 0.1f}, {"fps", 59.94f}, {"big", 3.0e38f}};
  EXPECT_EQ(params.ToJson().dump(), R"({"time":0.1,"fps":59.94,"big":3e+38})");
  EXPECT_EQ(params.ToJson()["time"].get<float>(), 0.1f);
}

// Each reported event becomes one line of its own: name, parameters in order, user id, time.
// The folder is made on the first send, and a later send appends below the earlier lines.
TEST_F(EventClientOutbox, SendAppendsOneLinePerEventAndEmptiesTheBuffer) {
  client.ReportEvent("level_start", EventParams{{"level", 3}});
  client.ReportEvent("ping");
  EXPECT_FALSE(std::filesystem::exists(Outbox()));  // nothing is written before a send
  EXPECT_TRUE(client.SendEventsBuffer());
  EXPECT_TRUE(client.buffer().empty());
  client.ReportEvent("level_finish", EventParams{{"level", 3}, {"result", "win"}});
  EXPECT_TRUE(client.SendEventsBuffer());
  EXPECT_EQ(client.sendRequests(), 2u);

  const auto lines = ReadOutbox(Outbox());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Keys(lines[0]), (std::vector<std::string>{"event", "params", "userId", "time"}));
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["params"].dump(), R"({"level":3})");
  EXPECT_EQ(lines[0]["userId"], "user-1");
  EXPECT_TRUE(lines[0]["time"].is_number_integer());
  EXPECT_GT(lines[0]["time"].get<int64_t>(), 0);
  EXPECT_EQ(lines[1]["event"], "ping");
  EXPECT_EQ(lines[1]["params"].dump(), "{}");
  EXPECT_EQ(lines[2]["params"].dump(), R"({"level":3,"result":"win"})");
}

// Parameters given as JSON text keep their order; text that is not a JSON object is refused
// and nothing is buffered.
TEST_F(EventClientOutbox, JsonParametersMustBeAnObject) {
  client.ReportEvent("shop", std::string_view(R"({"item": "hat", "price": 40, "sale": true})"));
  ASSERT_EQ(client.buffer().size(), 1u);
  EXPECT_EQ(client.buffer()[0].params.dump(), R"({"item":"hat","price":40,"sale":true})");
  for (const char* bad : {"[1, 2]", "42", "{broken", ""}) {
    EXPECT_THROW(client.ReportEvent("shop", std::string_view(bad)), std::invalid_argument) << bad;
  }
  EXPECT_EQ(client.buffer().size(), 1u);
}

// A send that cannot write keeps the events and says so; a later send that can write
// delivers them all, once.
TEST_F(EventClientOutbox, AFailedSendLosesNothing) {
  EventClient lost;  // no data folder
  lost.ReportEvent("a");
  platform::LogCapture log;
  EXPECT_FALSE(lost.SendEventsBuffer());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no data folder"));
  EXPECT_EQ(lost.buffer().size(), 1u);

  // The data folder is a plain file: the outbox folder cannot be made below it.
  const std::filesystem::path blocker = data.path / "not-a-folder";
  std::ofstream(blocker) << "x";
  lost.SetDataFolder(blocker);
  lost.ReportEvent("b");
  EXPECT_FALSE(lost.SendEventsBuffer());
  EXPECT_EQ(lost.buffer().size(), 2u);

  lost.SetDataFolder(data.path);
  EXPECT_TRUE(lost.SendEventsBuffer());
  EXPECT_TRUE(lost.buffer().empty());
  const auto lines = ReadOutbox(Outbox());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "a");
  EXPECT_EQ(lines[1]["event"], "b");
}

// A previous run that died in the middle of a line leaves it without its end; new events
// start on a line of their own instead of being glued onto the broken one.
TEST_F(EventClientOutbox, NewLinesNeverJoinABrokenLastLine) {
  std::filesystem::create_directories(Outbox().parent_path());
  std::ofstream(Outbox(), std::ios::binary) << R"({"event":"old"})"
                                            << "\n"
                                            << R"({"event":"cut)";
  client.ReportEvent("fresh");
  ASSERT_TRUE(client.SendEventsBuffer());
  const auto lines = ReadOutbox(Outbox());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "old");
  EXPECT_TRUE(lines[1].is_null());  // the broken line stays as it was
  EXPECT_EQ(lines[2]["event"], "fresh");
}

// An outbox path that cannot be written fails every send the same way: it is said once, with
// the path and what mends it; what is still held at exit is dropped with its count said.
TEST_F(EventClientOutbox, ABlockedOutboxIsSaidOnceAndDropsAtExitAreCounted) {
  struct Case {
    const char* name;
    void (*block)(const std::filesystem::path& data);
    const char* said;
  };
  const Case cases[] = {
      {"outbox is a folder",
       [](const std::filesystem::path& d) {
         std::filesystem::create_directories(d / "analytics" / "outbox.jsonl");
       },
       "outbox.jsonl: it is a folder, not a file: move it away"},
      {"analytics is a file",
       [](const std::filesystem::path& d) { std::ofstream(d / "analytics") << "x"; },
       "analytics is a file, not a folder: move it away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    c.block(folder.path);
    EventClient blocked;
    blocked.SetDataFolder(folder.path);
    platform::LogCapture log;
    for (int i = 0; i < 3; ++i) {
      blocked.ReportEvent("e");
      EXPECT_FALSE(blocked.SendEventsBuffer());
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.said));
    EXPECT_EQ(blocked.FlushAtExit(), 3u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "3 events could not be written to " +
                                 (folder.path / "analytics" / "outbox.jsonl").string() +
                                 " and are dropped at exit"));
    EXPECT_TRUE(blocked.buffer().empty());
  }
  // A writable outbox takes what is held at exit; nothing is dropped.
  client.ReportEvent("last");
  EXPECT_EQ(client.FlushAtExit(), 0u);
  EXPECT_EQ(ReadOutbox(Outbox()).size(), 1u);
}

// A game played for years would fill the disk: past the limit the outbox is renamed
// outbox.1.jsonl and a new one begins; the two together keep the newest events, in whole lines.
TEST_F(EventClientOutbox, AFullOutboxIsRotatedKeepingOneOlderFile) {
  client.SetOutboxLimit(400);
  for (int i = 0; i < 30; ++i) {
    client.ReportEvent("e" + std::to_string(i));
    ASSERT_TRUE(client.SendEventsBuffer());
  }
  const std::filesystem::path older = Outbox().parent_path() / "outbox.1.jsonl";
  const auto now = ReadOutbox(Outbox()), before = ReadOutbox(older);
  EXPECT_LE(std::filesystem::file_size(Outbox()), 400u);
  EXPECT_LE(std::filesystem::file_size(older), 400u);
  ASSERT_FALSE(now.empty());
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(now.back()["event"], "e29");
  // No event lost between the two files, none kept twice.
  const int first = std::stoi(before.front()["event"].get<std::string>().substr(1));
  EXPECT_EQ(static_cast<size_t>(30 - first), before.size() + now.size());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Outbox().parent_path()),
                          std::filesystem::directory_iterator()),
            2);
}
