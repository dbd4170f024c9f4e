#pragma once

#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/ui.h"

class Movecar;

namespace content {

// How far the trip has come: under the road's title, a thin line that fills from the start to
// the destination, with a mark for each fuel station on the way, and the kilometres left.
class TripProgress : public platform::Component {
public:
    REYS_COMPONENT(TripProgress)

    Movecar* car = nullptr;
    platform::UiRect* fill = nullptr;
    platform::Label* left = nullptr;  // "Болота: ещё 123 км"
    float startX = 0, finishX = 1, width = 440;
    std::string destination;

    void Update() override;

private:
    std::optional<int> shownKm_;
};

}  // namespace content
