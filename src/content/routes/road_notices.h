#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/scene_object.h"

namespace content {

// One road notice at a time. A fine or a warning closes itself after a few seconds, and as soon
// as anything else opens; a panel that an event opens while another waits for an answer (an
// inspection, a hitchhiker, money by the road, the ferry) waits its turn; the finish closes
// everything. The panels a driver opens himself (help on the road and its stations) are left
// to him.
class RoadNotices : public platform::Component {
public:
    REYS_COMPONENT(RoadNotices)

    std::vector<platform::ObjectRef> notices;  // close themselves
    std::vector<platform::ObjectRef> panels;   // wait their turn
    std::vector<platform::ObjectRef> others;   // closed by the finish only
    platform::ObjectRef finish;
    float noticeSeconds = 4;

    void Update() override;

private:
    struct Seen {
        platform::SceneObject* object;
        bool shown = false;
        float age = 0;
    };
    std::vector<Seen> seen_;
    std::vector<platform::ObjectRef> waiting_;
    bool started_ = false;
};

// Gathers the road's notices and panels from the canvas by their names.
RoadNotices& buildRoadNotices(platform::SceneObject& canvas);

}  // namespace content
