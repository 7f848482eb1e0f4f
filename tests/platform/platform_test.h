/*
 * Boots the game on a chosen store channel with a host that answers nothing, so that a test can
 * speak as the host.
 */
#pragma once

#include "platform/host/host.h"
#include "support/game_test.h"

// A game whose host never answers by itself; the driver records the calls.
struct PlatformTest : GameTest {
  struct SilentHost : Host {
    HostValue Call(const HostCall&) override { return {}; }
  };

  PlatformTest() { Use("Mirta"); }

  // Files are cleared after closing, so nothing written on the way out reaches the next boot.
  void Use(const std::string& channel, bool inlandIOS = false, RuntimePlatform platform = RuntimePlatform::Android) {
    game.Close();
    game.storage.files.clear();
    game.PatchAsset("Config/CommonConfig", fmt::format(R"({{"mSDKType":"{}","mInland_IOS":{}}})", channel, inlandIOS));
    game.Boot();
    HostLink::Get().Attach(std::make_unique<SilentHost>(), platform);
  }
  void HostSays(const std::string& message, const std::string& text) {
    HostLink::Get().Send(message, text);
    game.Step();
  }
  // Taking empties the record.
  std::string TakeCalls() { return fmt::format("{}", fmt::join(std::exchange(game.hostCalls, {}), " ")); }
};
