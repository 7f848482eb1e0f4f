/*
 * Connects the game to its host in both directions. Calls go out at once and return a value, while
 * the host's messages wait in a queue until Deliver passes them to ExternalInterface between
 * frames.
 */
#include "platform/host/host.h"

#include <fmt/ranges.h>

#include "platform/bridge/external_interface.h"
#include "platform/host/stand_in_host.h"

namespace {

struct Describe {
  std::string operator()(std::monostate) const { return "null"; }
  std::string operator()(int number) const { return std::to_string(number); }
  // The quotes tell the text "6" from the number 6 in the output.
  std::string operator()(const std::string& text) const { return '"' + text + '"'; }
  std::string operator()(const HostMap& map) const { return fmt::format("{}", map); }
};

}  // namespace

std::string HostCall::ToString() const {
  std::vector<std::string> words;
  for (const HostValue& arg : args) words.push_back(std::visit(Describe(), arg));
  return fmt::format("{}({})", method, fmt::join(words, ", "));
}

HostLink::HostLink() {
  // Attach sets the platform to Android by default; in the editor it stays Editor until a host is
  // attached.
  if (!Application::IsEditor()) Attach(std::make_unique<StandInHost>());
  Application::OnBetweenFrames().Add(this, &HostLink::Deliver);
}

void HostLink::Attach(std::unique_ptr<Host> host, RuntimePlatform platform) {
  host_ = std::move(host);
  platform_ = platform;
}

HostValue HostLink::Call(const HostCall& call) {
  if (!host_) throw std::runtime_error("no host is attached");
  // Listeners hear of the call before the host runs it, so they also see calls that then fail.
  onCall(call);
  return host_->Call(call);
}

void HostLink::Send(std::string message, std::string text, Action onDelivered) {
  messages_.push_back({std::move(message), std::move(text), std::move(onDelivered)});
}

void HostLink::Deliver() {
  if (messages_.empty()) return;
  // The queue is emptied before the loop, so a message sent by a handler waits for the next
  // delivery and does not disturb this one.
  for (const Message& message : std::exchange(messages_, {})) {
    Guarded([&] {
      ExternalInterface::Instance()->Receive(message.name, message.text);
      message.onDelivered();
    });
  }
}
