/*
 * Passes typed records from the mediator on to the hub's Firebase facade as named events with
 * parameters. OnStart subscribes one handler per record type; each handler unpacks its record into
 * the matching Log method, which builds the parameter list and hands it to Send. The Log methods
 * are public, so an event can also be raised without a record. The adapter keeps no state of its
 * own between events.
 */
#include "publisher/QuorixAdapter.h"

#include "platform/analytics/EventParams.h"
#include "platform/core/Log.h"
#include "publisher/PubSDK.h"

namespace Publisher::Quorix {
namespace {

// The single way out for this adapter's events. LogFromDict is called whether or not the facade is
// `inited`, so events do not wait in its queue, and it writes just the event name to the log.
void Send(const char* event, const platform::EventParams& params) {
  // Looked up for each event rather than kept, because the pointer is null until the hub is
  // created and ResetForTests destroys the facade behind it.
  FirebaseFacade* firebase = PubSDK::Firebase();
  if (!firebase) {
    platform::Log::Warning(std::string("analytics event \"") + event +
                           "\" dropped: the publisher hub has not initialised");
    return;
  }
  firebase->LogFromDict(event, params);
}

}  // namespace

// Each subscription pairs this object with a member function whose parameter type must match the
// record type. A new record type needs its own line here to be heard.
void QuorixAdapter::OnStart() {
  mediator->Subscribe<Messages::AdShown>({this, &QuorixAdapter::OnAdShown});
  mediator->Subscribe<Messages::AdWatched>({this, &QuorixAdapter::OnAdWatched});
  mediator->Subscribe<Messages::Consumable>({this, &QuorixAdapter::OnConsumable});
  mediator->Subscribe<Messages::LevelFinished>({this, &QuorixAdapter::OnLevelFinished});
  mediator->Subscribe<Messages::LevelStart>({this, &QuorixAdapter::OnLevelStart});
  mediator->Subscribe<Messages::Unlock>({this, &QuorixAdapter::OnUnlock});
}

void QuorixAdapter::LogLevelStart(const std::string& levelId) {
  Send("level_start", {{"level_id", levelId}});
}

// No handler in this class calls this one, so a tutorial step is logged only when other code calls
// it.
void QuorixAdapter::LogTutorial(float time, const std::string& step) {
  Send("tutorial", {{"time", time}, {"step", step}});
}

void QuorixAdapter::LogLevelFinished(const std::string& levelId, const std::string& result,
                                     int32_t time, int32_t softC, int32_t fpsAvg, int32_t fpsPerc1,
                                     int32_t fpsPerc5) {
  Send("level_finished", {{"level_id", levelId},
                          {"result", result},
                          {"time", time},
                          {"soft_c", softC},
                          {"fps_avg", fpsAvg},
                          {"fps_perc_1", fpsPerc1},
                          {"fps_perc_5", fpsPerc5}});
}

void QuorixAdapter::LogUnlock(const std::string& contentId, const std::string& condition,
                              int32_t softC) {
  Send("unlock", {{"content_id", contentId}, {"condition", condition}, {"soft_c", softC}});
}

void QuorixAdapter::LogConsumable(const std::string& consumableId, int32_t softC) {
  Send("consumable", {{"consumable_id", consumableId}, {"soft_c", softC}});
}

void QuorixAdapter::LogAdShown(const std::string& adType, const std::string& placement,
                               const std::string& condition, const std::string& reward) {
  Send("ad_shown", {{"ad_type", adType},
                    {"placement", placement},
                    {"condition", condition},
                    {"reward", reward}});
}

// Differs from LogAdShown in the event name and in carrying the `soft_c` amount.
void QuorixAdapter::LogAdWatched(const std::string& adType, const std::string& placement,
                                 const std::string& condition, const std::string& reward,
                                 int32_t softC) {
  Send("ad_watched", {{"ad_type", adType},
                      {"placement", placement},
                      {"condition", condition},
                      {"reward", reward},
                      {"soft_c", softC}});
}

void QuorixAdapter::OnAdShown(const Messages::AdShown& m) {
  LogAdShown(m.adType, m.placement, m.condition, m.reward);
}
void QuorixAdapter::OnAdWatched(const Messages::AdWatched& m) {
  LogAdWatched(m.adType, m.placement, m.condition, m.reward, m.soft_c);
}
void QuorixAdapter::OnConsumable(const Messages::Consumable& m) {
  LogConsumable(m.consumableId, m.soft_c);
}
void QuorixAdapter::OnLevelFinished(const Messages::LevelFinished& m) {
  // Five neighbouring arguments are int32_t, so swapping two would still compile and report wrong
  // figures. The record's `softCurrency` goes out under the key "soft_c", as in the other events.
  LogLevelFinished(m.levelId, m.result, m.time, m.softCurrency, m.fpsAvg, m.fpsPerc1, m.fpsPerc5);
}
void QuorixAdapter::OnLevelStart(const Messages::LevelStart& m) {
  LogLevelStart(m.levelId);
}
void QuorixAdapter::OnUnlock(const Messages::Unlock& m) {
  LogUnlock(m.contentId, m.condition, m.soft_c);
}

}  // namespace Publisher::Quorix
