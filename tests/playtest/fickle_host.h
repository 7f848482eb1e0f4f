#pragma once

#include <vector>

#include "platform/host/stand_in_host.h"

// The stand-in host on a bad connection: it often has no ad, and gets round to ads and payments late or never.
class FickleHost : public Host, public Tracked {
 public:
  // While `holdBack` is set, what has been put off stays put off.
  FickleHost(std::uint64_t seed, const bool& holdBack);
  HostValue Call(const HostCall& call) override;

 private:
  struct Postponed {
    HostCall call;
    double due;
  };

  void CatchUp();

  const bool& holdBack_;
  StandInHost standIn_;
  RandomStream random_;
  std::vector<Postponed> postponed_;
};
