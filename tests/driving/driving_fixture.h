#pragma once

// A route scene cut down to what the vehicle controller needs: a static road, "Main Camera"
// with its Camera and Movecar, the gauges, lamps and labels, the brake squeal, and the real
// vehicle templates (or a bare stand-in whose position a test sets by hand). One frame of
// 0.02 s is one physics step.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/sounds.h"
#include "content/vehicles/vehicle_templates.h"
#include "driving/keyboard_controls.h"
#include "driving/vehicle_controller.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "support/fresh_state.h"

namespace driving_test {

using platform::Vec2;

// The road's height at x; the spawn (3.42, 0.77) stands just above it.
using RoadProfile = std::function<float(float x)>;

inline RoadProfile flatRoad() {
    return [](float) { return 0.7f; };
}

// A straight road tilted by the angle (degrees, positive climbs towards +x) through the spawn.
inline RoadProfile tiltedRoad(float degrees) {
    const float slope = std::tan(degrees * platform::kDegToRad);
    return [slope](float x) { return 0.4f + (x - 3.42f) * slope; };
}

class DrivingScene : public ::testing::Test, protected test_support::FreshState {
protected:
    enum class Vehicle { Template, StandIn, Missing };

    platform::Engine engine{test_support::headlessConfig(0.02)};

    // Builds and enters the scene for the car number; the state is set beforehand by the test.
    void build(int carnumber, RoadProfile road = flatRoad(), Vehicle vehicle = Vehicle::Template,
               float roadFrom = -60, float roadTo = 400) {
        Main::carnumber = carnumber;
        // A fresh scene each time, so one test may build several.
        const std::string name = "Route" + std::to_string(++scenes);
        engine.registerScene(scenes, name, [=](platform::Scene& s) {
            // Box2D's chains are one-sided: solid on the right of their direction, so a road
            // runs from right to left to carry what stands on it.
            std::vector<Vec2> points;
            for (float x = roadTo; x >= roadFrom - 0.01f; x -= 0.5f) points.push_back({x, road(x)});
            platform::Collider::chain(s.createObject("Road"), points).friction = 0.8f;

            auto& hud = s.createObject("Canvas");
            auto element = [&](const char* name) { return &s.createObject(name, &hud); };
            auto label = [&](const char* name) {
                return &s.createObject(name, &hud).add<platform::Label>();
            };

            auto& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            cam.setPosition({0, 0, -10});
            cam.add<platform::Camera>().halfHeight = 6;
            auto& m = cam.add<Movecar>();
            for (int n = 1; n <= 57 && vehicle != Vehicle::Missing; ++n) {
                m.prefcar[size_t(n)] = vehicle == Vehicle::Template
                                           ? content::vehiclePrefab(n)
                                           : platform::Prefab([](platform::SceneObject&) {});
            }
            m.moneytext = label("moneytext");
            m.kmtext = label("kmtext");
            m.strelka = element("strelka");
            m.fuelstrelka = element("fuelstrelka");
            m.OIL = element("OIL");
            m.DBrake = element("DBrake");
            m.DFuel = element("DFuel");
            m.Zazhiganie = element("Zazhiganie");
            m.ZazhiganieVikl = element("ZazhiganieVikl");
            m.BlockGazImage = element("BlockGazImage");
            m.OnZag = element("OnZag");
            auto& squeal = element("Scrip")->add<platform::AudioSource>();
            squeal.clip = content::sounds().brakeSqueal();
            squeal.loop = true;
            m.Scrip = &squeal;
            cam.add<KeyboardControls>();
        });
        engine.startScene(name);
        movecar = engine.activeScene()->find("Main Camera")->get<Movecar>();
        ASSERT_NE(movecar, nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }

    platform::SceneObject* car() const { return movecar->prefcarclon.get(); }
    platform::SceneObject* hud(const char* name) const {
        platform::SceneObject* found = nullptr;
        engine.activeScene()->forEachObject([&](platform::SceneObject& o) {
            if (o.name == name) found = &o;
        });
        return found;
    }
    // Moves the stand-in vehicle by the distance in kilometres.
    void drive(float km) {
        platform::Vec3 p = car()->position();
        car()->setPosition({p.x + km * 3.807f, p.y, p.z});
    }

    Movecar* movecar = nullptr;
    int scenes = 0;
};

}  // namespace driving_test
