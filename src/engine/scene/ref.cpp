/*
 * Gives each Tracked a slot and a generation, which its handle carries and Refs compare. Expire
 * raises the slot's generation, so that old handles stop matching, and puts the slot up for a
 * later constructor.
 */
#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Slots {
  std::vector<std::uint32_t> generations{0};  // slot 0 is the null handle's
  std::vector<std::uint32_t> free;
};

// Never destroyed, so that it outlives every static Tracked.
Slots& TheSlots() {
  static auto* const slots = new Slots;
  return *slots;
}

}  // namespace

Tracked::Tracked() {
  Slots& slots = TheSlots();
  if (slots.free.empty()) {
    slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
    slots.generations.push_back(0);
    // Growing the vector may move its data, so the pointer that Alive reads is set again.
    Handle::generations = slots.generations.data();
  }
  handle_.slot = slots.free.back();
  handle_.generation = slots.generations[handle_.slot];
  slots.free.pop_back();
}

Tracked::~Tracked() { Expire(); }

void Tracked::Expire() {
  // A second call stops here; otherwise the destructor would free the slot twice after an early
  // Expire.
  if (!handle_.Alive()) return;
  ++TheSlots().generations[handle_.slot];
  TheSlots().free.push_back(handle_.slot);
}

void ThrowDeadRef(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                    std::free);
  throw std::logic_error("use of a null or destroyed " + std::string(name ? name.get() : type.name()));
}
