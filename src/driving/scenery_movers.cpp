#include "driving/scenery_movers.h"

#include "platform/engine.h"
#include "platform/scene.h"

// The step in the object's own axes is the same step in its parent's axes turned by the object's
// local rotation, so the move needs no walk up the tree (a sky holds dozens of these).
void MoveObj::FixedUpdate() {
    platform::SceneObject& o = object();
    const float rotation = o.localRotation();
    // Compared bit for bit: a turn of -0 moves otherwise than one of +0 (see Vec2::rotated).
    using platform::sameBits;
    if (!sameBits(step_.mover.x, mover.x) || !sameBits(step_.mover.y, mover.y) ||
        !sameBits(step_.speed, speed) || !sameBits(step_.rotation, rotation)) {
        step_ = {mover, speed, rotation, (mover.normalized() * speed).rotated(rotation)};
    }
    o.setLocalPosition(o.localPosition() + platform::Vec3(step_.step, 0));
}

void Liftmove::Start() {
    platform::Vec3 p = object().position();
    target = {p.x, 5.34f, p.y};
    scene().startRoutine(*this, vanish());
}

void Liftmove::Update() {
    platform::SceneObject& o = object();
    o.setPosition(platform::moveTowards(o.position(), target, speed * float(engine().deltaTime())));
}

platform::Routine Liftmove::vanish() {
    co_await platform::waitSeconds(5);
    object().destroy();
}

void RndPosition::Start() {
    rp = engine().random().range(0, 5);
    platform::SceneObject* positions[] = {Position1, Position2, Position3, Position4, Position5};
    for (int i = 0; i < 5; ++i) {
        if (i != rp && positions[i]) positions[i]->setActive(false);
    }
}
