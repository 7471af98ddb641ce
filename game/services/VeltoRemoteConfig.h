#pragma once

#include <optional>
#include <string>

#include "sdk/remoteconfig/IRemoteConfig.h"

namespace Tessel {

// Tuning values from the remote-configuration service. Every caller passes its own default, so
// the game keeps no list of defaults and runs unchanged when the service never comes up.
// The flags belong to the current world: a relaunch starts the service again, like a new process.
class VeltoRemoteConfig {
 public:
  // Runs once per run; lookups answer their defaults until the service's defaults step is done.
  static void RemoteConfigFirebaseInit();
  // Asks for values younger than the cache expiration; they apply once activated.
  static void FetchData();

  static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
  static bool GetBoolConfig(const std::string& key, bool defaultValue);
  // Numbers that are not finite answer the default with a warning.
  static float GetFloatConfig(const std::string& key, float defaultValue);
  static int GetIntConfig(const std::string& key, int defaultValue);
  // As above, for a value its caller can use only from min to max: any other answers the default
  // with a warning.
  static float GetFloatConfig(const std::string& key, float defaultValue, float min, float max);
  static int GetIntConfig(const std::string& key, int defaultValue, int min, int max);

  static bool IsInit();
  static bool InitSuccess();

  static constexpr double cacheExpirationSeconds = 3 * 60 * 60;

 private:
  struct State {
    bool isInit = false;
    bool initSuccess = false;
  };

  static State& Current();
  // The active value of `key`, or nothing before the defaults step or for a key not active.
  static std::optional<Sdk::ConfigValue> ActiveValue(const std::string& key);
  static void OnFetchComplete(Sdk::TaskOutcome outcome);
};

}  // namespace Tessel
