#include "playtest/fickle_host.h"

namespace {

constexpr float kNoAdChance = 0.15f, kLostChance = 0.15f, kLateChance = 0.3f;
constexpr float kLongestDelay = 15;

bool AsksForAd(const std::string& method) { return method.starts_with("Qel_AD_Has"); }
bool AwaitsAnswer(const std::string& method) {
  return method == "Qel_AD_RewardAd" || method == "Qel_AD_InterstitialAd" || method == "Qel_Pay" ||
         method == "Qel_queryPayOrderInfo" || method == "Qel_GetAllConsumes";
}

}  // namespace

FickleHost::FickleHost(std::uint64_t seed, const bool& holdBack) : holdBack_(holdBack), random_(seed) {
  Application::OnBetweenFrames().Add(this, &FickleHost::CatchUp);
}

HostValue FickleHost::Call(const HostCall& call) {
  if (AsksForAd(call.method) && random_.Value() < kNoAdChance) return 0;
  // One draw covers three outcomes: below 0.15 the call is lost, from there to 0.45 it comes late,
  // and above that it goes through. Other methods get 1, which always goes through.
  const float luck = AwaitsAnswer(call.method) ? random_.Value() : 1;
  if (luck >= kLostChance + kLateChance) return standIn_.Call(call);
  if (luck >= kLostChance) postponed_.push_back({call, Time::Real() + random_.Range(0.f, kLongestDelay)});
  return {};
}

void FickleHost::CatchUp() {
  const auto ready = std::ranges::find_if(postponed_, [](const Postponed& late) { return late.due <= Time::Real(); });
  if (holdBack_ || ready == postponed_.end()) return;
  // Copied and erased before the call, because a call that arrives meanwhile may grow the list and
  // move its entries. One entry at most is delivered each time.
  const HostCall call = ready->call;
  postponed_.erase(ready);
  standIn_.Call(call);
}
