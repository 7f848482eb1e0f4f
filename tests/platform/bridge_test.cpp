/*
 * Checks who ends the game on the Mirta channel: the host's exit flow on Android with a host
 * attached, the application itself in the other three cases.
 */
#include "framework/screens/quit_game.h"
#include "platform/bridge/mirta_sdk.h"
#include "platform/platform_test.h"

namespace {

using BridgeTest = PlatformTest;

// On Mirta the publisher's exit flow decides, once there is a host to show it.
TEST_F(BridgeTest, MirtaQuitsByItselfWhereNoHostShowsTheExitFlow) {
  struct Case {
    bool host;
    RuntimePlatform platform;
    bool quits;
  };
  for (const auto [host, platform, quits] : {Case{true, RuntimePlatform::Android, false},
                                             {false, RuntimePlatform::Android, true},
                                             {false, RuntimePlatform::Editor, true},
                                             {true, RuntimePlatform::IPhone, true}}) {
    SCOPED_TRACE(fmt::format("host {}, platform {}", host, static_cast<int>(platform)));
    // The back key and the direct call must come to the same result.
    for (const bool backKey : {true, false}) {
      Use("Mirta");
      // Must follow Use, whose own host would otherwise stay attached.
      HostLink::Get().Attach(host ? std::make_unique<SilentHost>() : nullptr, platform);
      backKey ? QuitGameCanvas::Ask() : MirtaSDK::Instance().Native_exitGame();
      EXPECT_EQ(Application::QuitRequested(), quits);
      EXPECT_EQ(TakeCalls(), host && platform == RuntimePlatform::Android ? "Qel_ExitGame()" : "");
      // Only Android tries to reach the host, so only there is its absence logged.
      if (!host && platform == RuntimePlatform::Android) ExpectError("no host is attached");
    }
  }
}

}  // namespace
