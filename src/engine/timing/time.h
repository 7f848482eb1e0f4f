#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Time {

// Scaled game time in seconds since the start, and the length of this frame in it.
double Now();
float Delta();
// Unscaled seconds since the start.
double Real();
std::int64_t Frame();

float Scale();
void SetScale(float scale);

// Begins the next frame. A long frame is clamped in game time, so a stall does not throw things across the screen.
void Advance(double realSeconds);

}  // namespace Time

// A calendar time as the player's clock shows it, without a zone.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

namespace WallClock {

DateTime Now();
// "yyyy-MM-dd HH:mm:ss"; parsing is strict and gives none for anything else.
std::string Format(DateTime time);
std::optional<DateTime> Parse(std::string_view text);

}  // namespace WallClock
