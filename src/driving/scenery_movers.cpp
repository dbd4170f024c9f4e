#include "driving/scenery_movers.h"

#include "platform/engine.h"
#include "platform/scene.h"

void MoveObj::FixedUpdate() {
    platform::Vec2 step = mover.normalized() * speed;
    platform::SceneObject& o = object();
    o.setPosition(o.position() + platform::Vec3(step.rotated(o.rotation()), 0));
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
