#pragma once

#include <optional>

#include "platform/console.h"

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace content {

// Registers every scene of the game: the hub at build index 0, the route scenes 1 to 28 and
// "Loading".
void registerScenes(platform::Engine& engine);

// The player's vehicle in the active scene, for the console.
std::optional<platform::ConsoleHooks::Vehicle> vehicleInfo(const platform::Scene& scene);

}  // namespace content
