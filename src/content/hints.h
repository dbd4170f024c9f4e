#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ui.h"
#include "state/property.h"

namespace content {

// Short first-trip tips. Each shows once, for a few seconds, when its moment comes, and is then
// kept as seen in the save; none shows while the hints are turned off. The tip stands where it
// covers no button and takes no tap.
class Hints : public platform::Component {
public:
    REYS_COMPONENT(Hints)

    struct Hint {
        Property<int32_t>* seen;
        std::string text;
        std::function<bool()> due;
    };
    std::vector<Hint> hints;
    platform::SceneObject* box = nullptr;
    platform::Label* text = nullptr;
    float seconds = 7;

    void Update() override;

private:
    float age_ = 0;
    bool showing_ = false;
};

// The tip's box at `offset` from the top left, hidden; the component on it.
Hints& buildHints(platform::SceneObject& canvas, platform::Vec2 offset);

}  // namespace content
