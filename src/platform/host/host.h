#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/engine.h"

using HostMap = std::vector<std::pair<std::string, std::string>>;
using HostValue = std::variant<std::monostate, int, std::string, HostMap>;

struct HostCall {
  // Such as: Qel_Pay(6, "gem60")
  std::string ToString() const;

  std::string method;
  std::vector<HostValue> args;
};

// The program that embeds the game and the channel's services. It answers later through HostLink::Send.
class Host {
 public:
  virtual ~Host() = default;
  // Throws when the call fails.
  virtual HostValue Call(const HostCall& call) = 0;
};

enum class RuntimePlatform { Editor, Android, IPhone, Other };

// The game's one connection to its host. Outside the editor it starts with the stand-in host attached.
class HostLink : public Tracked {
 public:
  static HostLink& Get() { return RunState<HostLink>(); }
  HostLink();

  // Only Android has a host that calls reach.
  void Attach(std::unique_ptr<Host> host, RuntimePlatform platform = RuntimePlatform::Android);
  RuntimePlatform platform() const { return platform_; }
  bool HasHost() const { return host_ != nullptr; }
  HostValue Call(const HostCall& call);
  // Queues a message for ExternalInterface, which gets it between frames.
  void Send(std::string message, std::string text = "", Action onDelivered = {});

  // Raised for every call that reaches the host.
  Event<const HostCall&> onCall;

 private:
  struct Message {
    std::string name, text;
    Action onDelivered;
  };

  void Deliver();

  std::unique_ptr<Host> host_;
  RuntimePlatform platform_ = RuntimePlatform::Editor;
  std::deque<Message> messages_;
};

inline bool IsPlatform(RuntimePlatform platform) { return HostLink::Get().platform() == platform; }

namespace AndroidSdkUtil {

inline HostValue CreateMapObj() { return HostMap(); }
inline HostValue DicToMap(const HostMap* dictionary) { return dictionary ? HostValue(*dictionary) : HostValue(); }

}  // namespace AndroidSdkUtil
