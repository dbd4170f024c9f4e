#pragma once

// The smallest scene a road event needs: "Main Camera" tagged "MainCamera" with a controller
// that has no vehicle and whose speed the test sets, the two named sounds, the event's trigger
// area ("Spot", 10 wide, round the origin) and two loose bodies tagged "player" and "player2"
// that a test moves in and out of it. One frame is one physics step.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/sounds.h"
#include "driving/vehicle_controller.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

namespace road_test {

class RoadScene : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig(0.02)};
    Movecar* car = nullptr;
    platform::SceneObject* spot = nullptr;
    platform::RigidBody* player = nullptr;
    platform::RigidBody* trailer = nullptr;
    platform::AudioSource* click = nullptr;
    platform::AudioSource* radarSound = nullptr;

    // Builds the scene; `fill` adds the event's components to the spot and whatever objects
    // they refer to. The first frame runs, so that every Start has run.
    void build(const std::function<void(platform::Scene&, platform::SceneObject& spot)>& fill) {
        Main::carnumber = 0;  // a controller without a model: its motor speed is the test's
        // A fresh scene each time, so that one test may build several.
        const std::string name = "Road" + std::to_string(++scenes_);
        engine.registerScene(scenes_, name, [this, fill](platform::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            car = &cam.add<Movecar>();

            auto& c = s.createObject("Click audio");
            click = &c.add<platform::AudioSource>();
            click->clip = content::sounds().cameraClick();
            auto& r = s.createObject("Antiradarsound");
            radarSound = &r.add<platform::AudioSource>();
            radarSound->clip = content::sounds().radarBeep();
            radarSound->loop = true;

            spot = &s.createObject("Spot");
            platform::Collider::trigger(*spot, {10, 4});
            fill(s, *spot);

            player = &body(s, "Car", "player");
            trailer = &body(s, "Trailer", "player2");
        });
        engine.startScene(name);
        // Nothing changes the motor speed but the test: no limits, no coasting, no brake force.
        car->maxSpeed = -1e5f;
        car->maxBackSpeed = 1e5f;
        car->deacceleration = 0;
        car->acceleration = 0;
        car->brakeForce = 0;
        frames(1);
    }

    // A plain object for a component to show and hide.
    static platform::SceneObject& part(platform::Scene& s, const std::string& name,
                                       bool shown = false) {
        auto& o = s.createObject(name);
        o.setActive(shown);
        return o;
    }
    static platform::Label& label(platform::Scene& s, const std::string& name) {
        return s.createObject(name).add<platform::Label>();
    }

    void frames(int n) {
        for (int k = 0; k < n; ++k) engine.runFrame();
    }
    // The controller reads the speed at its next step and the events at the frame's end.
    void setSpeed(float speed) {
        car->backWheel.motorSpeed = -20.0f * speed;
        frames(1);
    }
    void enter(platform::RigidBody& b) { moveTo(b, 0); }
    void leave(platform::RigidBody& b) { moveTo(b, 100); }
    // The two bodies keep to their own lanes, so that they never push each other.
    void moveTo(platform::RigidBody& b, float x) {
        b.teleport({x, &b == player ? -0.8f : 0.8f}, 0);
        b.setVelocity({0, 0});
        frames(1);
    }

private:
    int scenes_ = 0;
    static platform::RigidBody& body(platform::Scene& s, const char* name, const char* tag) {
        auto& o = s.createObject(name);
        o.tag = tag;
        o.setPosition({-100, std::string(tag) == "player" ? -0.8f : 0.8f, 0});
        auto& rb = o.add<platform::RigidBody>();
        rb.gravityScale = 0;
        platform::Collider::box(o, {2, 1});
        return rb;
    }
};

// The seed after which the engine's next whole number in [a, b) is `value`.
inline uint64_t seedDrawing(int32_t a, int32_t b, int32_t value) {
    for (uint64_t seed = 1;; ++seed) {
        platform::Random r(seed);
        if (r.range(a, b) == value) return seed;
    }
}

}  // namespace road_test
