#pragma once

#include <string>

#include "platform/host/host.h"

// Plays the host's part on the desktop, so that every ad and payment flow can be played. It says on screen that it is
// a stand-in, and never reaches the network.
class StandInHost : public Host, public Tracked {
 public:
  HostValue Call(const HostCall& call) override;

 private:
  void ShowVideo(const std::string& placement);
  void ShowInterstitial(const std::string& placement);
  void Pay(const HostCall& call);
  void ReportUndeliveredOrders();
  void ReportPrices(const std::string& request);
};

// One of the stand-in's screens. Like a screen of a real host, it lies above the game and outlasts its scenes.
class StandInSheet : public Component {
 public:
  enum class Choice { Accept, Decline, Fail };

  // Opens the template "Prefabs/SDK/StandIn" + kind.
  static void Open(const std::string& kind, const std::string& detail, Callback<Choice> onChoice);
  void Bind(Fields& fields) override;

 private:
  Routine ClosingByItself();
  void Choose(Choice choice);

  Ref<Text> detail_;
  float closesAfter_ = 0;
  Callback<Choice> onChoice_;
};
