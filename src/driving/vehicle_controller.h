#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {
class Camera;
}

// Drives the player's vehicle in a route scene. Sits on "Main Camera": spawns the vehicle of the
// active car number, integrates the wheel-motor speed from throttle, brake and slope each physics
// step, counts kilometres, burns fuel, wears the engine and pads, moves the gauges, lamps and
// sounds, follows the vehicle with the camera and writes the statistics back into the state.
class Movecar final : public platform::Component {
public:
    REYS_COMPONENT(Movecar)

    // The controller of a route scene, or null where there is none (the hub).
    static Movecar* inScene(const platform::Scene& scene);

    // Scene references and settings.
    std::array<platform::Prefab, 58> prefcar;  // prefcar[1] ... prefcar[57], one per car number
    platform::Vec3 startpos{3.42f, 0.77f, 0};
    float dampTime = 0.35f;
    platform::Label* moneytext = nullptr;
    platform::Label* kmtext = nullptr;
    platform::SceneObject* strelka = nullptr;
    platform::SceneObject* fuelstrelka = nullptr;
    platform::SceneObject* OIL = nullptr;
    platform::SceneObject* DBrake = nullptr;
    platform::SceneObject* DFuel = nullptr;
    platform::SceneObject* Zazhiganie = nullptr;
    platform::SceneObject* ZazhiganieVikl = nullptr;
    platform::SceneObject* BlockGazImage = nullptr;
    platform::SceneObject* OnZag = nullptr;
    platform::AudioSource* Scrip = nullptr;
    // The speedometer's scale: km/h per degree of the needle, and the last number on the dial.
    float speedPerDegree = 0.44f;
    float speedScaleTop = 120;

    // Working values (public so the console and tests can read them).
    int carnumber = 0;
    platform::ObjectRef prefcarclon;
    platform::ObjectRef target;
    std::vector<platform::WheelJoint*> wheelJoints;
    platform::Motor frontWheel, backWheel;
    float kilometers = 0;
    float XP = 0;
    float fuel = 0, maxfuel = 0;
    float damage = 0;
    float maxSpeed = 0, maxBackSpeed = 0;
    float acceleration = 0, deacceleration = 0, brakeForce = 0;
    float gravity = 9.8f;
    float angleCar = 0;
    float motorResCurr = 0, kolodkiResCurr = 0;
    platform::Vec3 curpos;
    platform::Vec3 velocity;
    std::vector<platform::AudioSource*> carSound;
    float speed = 0;
    int kiloint = 0;
    int brkclick = 0;
    bool accelclickedIs = false, brakeclickedIs = false;
    int indicator = 0;

    // Button operations.
    void Acceler();
    void Deacceler();
    void Braker();
    void DeBraker();
    void OnZazhiganie();
    void OffZazhiganie();
    void SetNewParams();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // How far ahead the driver must see to stop in time from this step's speed: the way of
    // half a second's reaction and the stopping distance, in world units; 0 at a standstill.
    float sightNeeded() const;

    // The view. At rest the vehicle stands at kRestLead of the width; at speed it moves left
    // down to kFastLead, then the view widens, so that what the driver must obey shows
    // sightNeeded() ahead, less kSignInsideStop: a post's stop sign stands well inside its
    // area, so braking on sight stops in it. Its centre stands kAboveDashboard over the
    // dashboard.
    static constexpr float kReactionTime = 0.5f;
    static constexpr float kSlideAllowance = 1.0f;
    static constexpr float kTyreGrip = 0.9f;
    static constexpr float kSignInsideStop = 2.0f;
    static constexpr float kRestLead = 0.45f, kFastLead = 0.2f;
    static constexpr float kAboveDashboard = 0.17f;
    static constexpr float kWidenTime = 0.15f, kNarrowTime = 1.2f;

private:
    void measureGrip();
    void readTilt(platform::SceneObject* car);
    void takeStationChanges();
    void countTheWay(float x);
    void showOdometer();
    void readSpeedometer();
    void showGauges();
    void followWithCamera(float dt);
    void driveMotors(float dt);
    void playEngineSounds();
    void showMoney();

    platform::Camera* camera_ = nullptr;  // this object's, found once
    float baseHalfHeight_ = 6.0f;         // the scene's, at rest
    float gripDecel_ = 8.8f;              // the most the vehicle can slow, units per s²
    bool gripMeasured_ = false;           // once its bodies are in the world
    float lastVx_ = 0, gain_ = 0;         // the body's speed, and how fast it grows
    float shownLead_ = kRestLead, leadVelocity_ = 0, widthVelocity_ = 0;
    // What the counters show, so they are written only when it changes.
    std::optional<int> shownKilometers_;
    std::optional<int32_t> shownMoney_;
    int writtenFor_ = -1;  // the car number whose figures are all in the store
};
