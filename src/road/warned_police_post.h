#pragma once

#include "road/police_post.h"

// A post with a stop sign, announced by the warning panel of the area before it: the stop sign
// comes down and the warning goes away once the post has raised its event. The game has three
// of them, alike in everything but their name.
class WarnedPolicePost : public PolicePost {
public:
    REYS_REF(platform::SceneObject, panelPredup);
    REYS_REF(platform::SceneObject, znakStop);

protected:
    void beforeEvent() override;
    void signalGo() override;
};

class naObjDPS1 : public WarnedPolicePost {
public:
    REYS_COMPONENT(naObjDPS1)
};

class naObjDPS2 : public WarnedPolicePost {
public:
    REYS_COMPONENT(naObjDPS2)
};

class naObjDPS3 : public WarnedPolicePost {
public:
    REYS_COMPONENT(naObjDPS3)
};
