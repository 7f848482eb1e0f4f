/*
 * Adds script commands that check, print and feed the traffic between game and host, working on
 * the list of calls that the driver records.
 */
#include "platform/host/host.h"
#include "playtest/commands.h"

namespace {

const Command kHostCommands[] = {
    {"expect-host TEXT", "a call to the host since the last such check holds this text: Qel_Pay(6",
     [](Driver& d, const Words& w) {
       const auto holdsText = [&](const std::string& call) { return call.find(w.Rest(0)) != std::string::npos; };
       const auto found = std::ranges::find_if(d.hostCalls, holdsText);
       if (found == d.hostCalls.end()) throw PlayFailure("there was no such call");
       // Drops the match and all before it, so successive checks must name calls in the order they
       // were made, and print-host shows only what is left.
       d.hostCalls.erase(d.hostCalls.begin(), found + 1);
     }},
    {"print-host", "prints the calls to the host",
     [](Driver& d, const Words&) { fmt::print("{}\n", fmt::join(d.hostCalls, "\n")); }},
    {"host-says MESSAGE [TEXT]", "delivers a message from the host",
     [](Driver& d, const Words& w) {
       HostLink::Get().Send(w.Text(0), w.Rest(1));
       d.Step();
     }},
};

}  // namespace
