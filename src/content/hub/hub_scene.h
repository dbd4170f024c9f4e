#pragma once

namespace platform {
class Scene;
}

namespace content {

// The city hub, build index 0: the game state, the city view, the menu and every service panel.
void buildHubScene(platform::Scene& scene);

}  // namespace content
