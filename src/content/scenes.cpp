/*
 * Registers the game's scenes with the engine, each with a builder function, and reports the
 * player's vehicle state to the console.
 */
#include "content/scenes.h"

#include <cstdio>

#include "content/hub/hub_scene.h"
#include "content/loading/loading_scene.h"
#include "content/routes/route_scene.h"
#include "driving/vehicle_controller.h"
#include "platform/engine.h"
#include "routes/route_table.h"

namespace content {

void registerScenes(platform::Engine& engine) {
    engine.registerScene(0, "Hub", buildHubScene);
    engine.registerScene(-1, "Loading", buildLoadingScene);
    for (const routes::Route& r : routes::all()) {
        char name[16];
        // Pads to two digits, so way 7 becomes "Route07"; the same number serves as the build
        // index.
        std::snprintf(name, sizeof name, "Route%02d", r.way);
        // Captured by value, so the stored builder does not refer to the loop variable.
        int way = r.way;
        engine.registerScene(way, name, [way](platform::Scene& s) { buildRouteScene(s, way); });
    }
}

std::optional<platform::ConsoleHooks::Vehicle> vehicleInfo(const platform::Scene& scene) {
    Movecar* car = Movecar::inScene(scene);
    if (!car) return std::nullopt;
    platform::SceneObject* vehicle = car->prefcarclon.get();
    // A controller can exist while its vehicle reference is empty; that also counts as no vehicle.
    if (!vehicle) return std::nullopt;
    return platform::ConsoleHooks::Vehicle{vehicle->position().x, car->speed, car->fuel,
                                           car->kilometers};
}

}  // namespace content
