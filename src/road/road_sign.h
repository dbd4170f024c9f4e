#pragma once

#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"

// A sign by the road that tells the driver of an event ahead: what it announces, as the sign
// reads, and the event's object. It does nothing on the road; it is how a road's signs are
// listed (`find RoadSign`) and how a check of the road knows which event a sign belongs to.
class RoadSign : public platform::Component {
public:
    REYS_COMPONENT(RoadSign)

    std::string announces;      // "СТОП", "60", "40", "ПОСТ ДПС ВПЕРЕДИ" ...
    platform::ObjectRef event;  // the object of the event it announces
};
