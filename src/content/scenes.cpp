#include "content/scenes.h"

#include "content/hub/hub_scene.h"
#include "platform/engine.h"

namespace content {

void registerScenes(platform::Engine& engine) {
    engine.registerScene(0, "Hub", buildHubScene);
}

std::optional<platform::ConsoleHooks::Vehicle> vehicleInfo(const platform::Scene&) {
    return std::nullopt;
}

}  // namespace content
