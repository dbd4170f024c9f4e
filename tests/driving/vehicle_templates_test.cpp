// The 57 vehicle templates as the controller and the road events need them, and how each one
// drives under the controller: at rest, at its top speed, up and down 8 degree hills.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "driving_fixture.h"
#include "platform/sprite.h"
#include "state/catalog.h"

using namespace driving_test;
using platform::SceneObject;

namespace {

class Templates : public DrivingScene {
protected:
    // Every template of the list in one scene, far apart, before any physics step.
    std::vector<SceneObject*> spawnAll(bool preview) {
        std::vector<SceneObject*> out;
        engine.registerScene(90, "Yard", [&](platform::Scene& s) {
            for (int n = 1; n <= 57; ++n) {
                auto prefab =
                    preview ? content::vehiclePreviewPrefab(n) : content::vehiclePrefab(n);
                out.push_back(&s.instantiate(prefab, {0, 30.0f * float(n), 0}));
            }
        });
        engine.startScene("Yard");
        return out;
    }
};

// The horizontal extent of everything drawn under the object.
float drawnLength(const SceneObject& root) {
    float lo = 1e9f, hi = -1e9f;
    for (auto* sprite : root.getAllInChildren<platform::Sprite>()) {
        for (const auto& shape : sprite->drawing.shapes()) {
            const Vec2 at = sprite->object().position().xy();
            if (shape.kind == platform::Drawing::Kind::Circle) {
                lo = std::min(lo, at.x + shape.centre.x - shape.radius);
                hi = std::max(hi, at.x + shape.centre.x + shape.radius);
            }
            for (Vec2 p : shape.points) {
                lo = std::min(lo, at.x + p.x);
                hi = std::max(hi, at.x + p.x);
            }
        }
    }
    return hi - lo;
}

TEST_F(Templates, EveryCarNumberBuildsWhatTheControllerAndTheRoadExpect) {
    const content::Sounds& sounds = content::sounds();
    std::vector<SceneObject*> cars = spawnAll(false);
    for (int n = 1; n <= 57; ++n) {
        SCOPED_TRACE(n);
        const SceneObject& root = *cars[size_t(n - 1)];
        const bool paired = !catalog::car(n)->trailer.empty();
        EXPECT_EQ(root.tag, "player");
        ASSERT_NE(root.get<platform::RigidBody>(), nullptr);

        // Joint 0 drives the front wheel, joint 1 the rear; any further one rolls free.
        auto joints = root.getAll<platform::WheelJoint>();
        ASSERT_GE(joints.size(), 2u);
        EXPECT_GT(joints[0]->anchor.x, joints[1]->anchor.x);
        for (size_t i = 0; i < joints.size(); ++i) {
            EXPECT_EQ(joints[i]->enableMotor, i < 2);
            EXPECT_EQ(joints[i]->motor().maxMotorTorque > 0, i < 2);
            EXPECT_EQ(joints[i]->motor().motorSpeed, 0);
        }

        // Engine, idle and starter, silent until the ignition.
        auto sources = root.getAll<platform::AudioSource>();
        ASSERT_EQ(sources.size(), 3u);
        EXPECT_EQ(sources[0]->clip, sounds.engineHum());
        EXPECT_EQ(sources[1]->clip, sounds.idle());
        EXPECT_EQ(sources[2]->clip, sounds.starter());
        EXPECT_TRUE(sources[0]->loop && sources[1]->loop && !sources[2]->loop);
        for (auto* s : sources) EXPECT_FALSE(s->isPlaying());

        // The trailer: its own body on a hitch, its wheels free, none of its joints on the
        // chassis.
        SceneObject* trailer = root.findDescendant("Pricep");
        EXPECT_EQ(trailer != nullptr, paired);
        if (trailer) {
            EXPECT_EQ(trailer->tag, "player2");
            auto* hitch = trailer->get<platform::HingeJoint>();
            ASSERT_NE(hitch, nullptr);
            EXPECT_EQ(hitch->other, &root);
            auto wheels = trailer->getAll<platform::WheelJoint>();
            EXPECT_FALSE(wheels.empty());
            for (auto* w : wheels) EXPECT_FALSE(w->enableMotor);
        }

        // One visible load, on the trailer when there is one.
        SceneObject* cargo = root.findDescendant("cargo");
        ASSERT_NE(cargo, nullptr);
        EXPECT_EQ(cargo->parent(), trailer ? trailer : &root);
        ASSERT_NE(cargo->get<platform::Sprite>(), nullptr);
        EXPECT_FALSE(cargo->get<platform::Sprite>()->drawing.empty());

        // The wheels are drawn on their own bodies, so they turn.
        for (auto* j : root.getAllInChildren<platform::WheelJoint>()) {
            ASSERT_NE(j->wheel, nullptr);
            EXPECT_NE(j->wheel->get<platform::RigidBody>(), nullptr);
            EXPECT_NE(j->wheel->get<platform::Sprite>(), nullptr);
        }

        // Sizes: cars 3 to 4.5 long, trucks and buses up to 12, a rig up to 14.5.
        const float length = drawnLength(root);
        EXPECT_GT(length, 3.0f);
        EXPECT_LT(length, paired ? 14.5f : 12.0f);
    }
}

TEST_F(Templates, PreviewsAreTheSameDrawingWithoutPhysics) {
    std::vector<SceneObject*> previews = spawnAll(true);
    for (int n = 1; n <= 57; ++n) {
        SCOPED_TRACE(n);
        const SceneObject& root = *previews[size_t(n - 1)];
        EXPECT_TRUE(root.getAllInChildren<platform::PhysicsComponent>().empty());
        EXPECT_EQ(root.getAll<platform::AudioSource>().size(), 3u);
        EXPECT_NE(root.findDescendant("cargo"), nullptr);
        EXPECT_EQ(root.findDescendant("Pricep") != nullptr, !catalog::car(n)->trailer.empty());
    }
    EXPECT_EQ(engine.activeScene()->physics().bodyCount(), 0u);
}

TEST_F(Templates, CardDrawingsFillTheUnitBox) {
    auto check = [](const platform::Drawing& d) {
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const auto& shape : d.shapes()) {
            for (Vec2 p : shape.points) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        EXPECT_GE(lo.x, 0);
        EXPECT_GE(lo.y, 0);
        EXPECT_LE(hi.x, 1);
        EXPECT_LE(hi.y, 1);
        EXPECT_GT(hi.x - lo.x, 0.8f);  // the long side spans the card
    };
    for (int n = 1; n <= 57; ++n) {
        SCOPED_TRACE(n);
        check(content::vehicleCardDrawing(n));
    }
    for (const auto& t : catalog::trailers()) {
        SCOPED_TRACE(std::string(t.item));
        check(content::trailerCardDrawing(t.item));
    }
    EXPECT_TRUE(content::vehicleCardDrawing(0).empty());
    EXPECT_TRUE(content::vehicleCardDrawing(58).empty());
    EXPECT_TRUE(content::trailerCardDrawing("car1").empty());
    EXPECT_FALSE(content::vehiclePrefab(0));
    EXPECT_FALSE(content::vehiclePrefab(58));
}

// ---- on the road ----

// Level for 90 m, then an 8 degree climb of 40 m, a 20 m crest, the same down, and level again;
// the grade eases in and out over 6 m.
RoadProfile hills() {
    constexpr float kStep = 0.5f;
    constexpr float kUp = 90, kRamp = 40, kCrest = 20, kEase = 6;
    const float grade = std::tan(8 * platform::kDegToRad);
    std::vector<float> height;
    float y = 0.7f;
    for (float x = -60; x <= 400; x += kStep) {
        height.push_back(y);
        auto ease = [&](float from) { return std::clamp((x - from) / kEase, 0.0f, 1.0f); };
        const float downFrom = kUp + kRamp + kCrest;
        const float slope = grade * (ease(kUp) - ease(kUp + kRamp - kEase)) -
                            grade * (ease(downFrom) - ease(downFrom + kRamp - kEase));
        y += slope * kStep;
    }
    return [height](float x) {
        const float i = (x + 60) / kStep;
        const size_t k = std::min(height.size() - 2, size_t(std::max(0.0f, i)));
        const float t = std::clamp(i - float(k), 0.0f, 1.0f);
        return height[k] + (height[k + 1] - height[k]) * t;
    };
}

float rearWheelSpeed(const Movecar& m) { return std::abs(m.wheelJoints[1]->jointSpeedDegrees()); }

TEST_F(Templates, EveryVehicleDrivesTheHillsUnderFullThrottle) {
    const RoadProfile road = hills();
    constexpr float kCrestStart = 90 + 40, kFinish = 220;
    // The controller's uphill top speed: maxSpeed + 2S at 8 degrees.
    const float uphill = 2 * 9.8f * 3.1415927f * (8.0f / 180) * 80;
    for (int n = 1; n <= 57; ++n) {
        SCOPED_TRACE(n);
        Main::resetToDefaults();
        build(n, road);
        const float top = std::abs(movecar->maxSpeed);

        // Parked: it stays put.
        frames(100);
        EXPECT_NEAR(car()->position().x, 3.42f, 0.05f);
        EXPECT_LT(std::abs(movecar->angleCar), 2.0f);

        movecar->OnZazhiganie();
        movecar->Acceler();
        float topReached = 0, atCrest = 0, tilt = 0, trailerTilt = 0;
        SceneObject* trailer = car()->findDescendant("Pricep");
        int steps = 0;
        for (; steps < 3500 && car()->position().x < kFinish; ++steps) {
            frames(1);
            const float x = car()->position().x;
            if (x < 88) topReached = std::max(topReached, rearWheelSpeed(*movecar));
            if (x < kCrestStart) atCrest = rearWheelSpeed(*movecar);
            tilt = std::max(tilt, std::abs(movecar->angleCar));
            if (trailer) {
                float a = platform::wrapDegrees360(trailer->rotation());
                trailerTilt = std::max(trailerTilt, std::abs(a >= 180 ? a - 360 : a));
            }
        }
        EXPECT_GE(car()->position().x, kFinish) << "stuck after " << steps << " steps";
        EXPECT_GT(topReached, 0.97f * top);
        EXPECT_GT(atCrest, 0.9f * (top - uphill));
        EXPECT_LT(tilt, 15);
        EXPECT_LT(trailerTilt, 15);
    }
}

}  // namespace
