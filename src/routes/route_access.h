#pragma once

#include <cstdint>
#include <span>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "routes/route_table.h"
#include "state/property.h"

// The five road groups that the player buys access to, each as a whole. The first, the four
// roads of the capital, is owned from the start.
namespace routes {

struct RoadGroup {
    int trass;                  // the group's number in the route table, 1 to 5
    int32_t price;              // roubles
    Property<int32_t>& bought;  // owned while greater than 0; a purchase adds 1
    const char* button;         // the purchase button's scene name
};

// The groups in order: group n is row n - 1, and BuyTrass(n - 1) buys it.
std::span<const RoadGroup> roadGroups();
// nullptr outside 1 to 5.
const RoadGroup* roadGroup(int trass);
bool groupOwned(int trass);
bool roadOwned(const Route& route);

}  // namespace routes

// Sells the road groups: each purchase button stays on the board until its group is bought.
class buyTrass : public platform::Component {
public:
    REYS_COMPONENT(buyTrass)

    // Scene references: the purchase buttons and the not-enough-money panel.
    REYS_REF(platform::SceneObject, Trass1Buy);
    REYS_REF(platform::SceneObject, Trass2Buy);
    REYS_REF(platform::SceneObject, Trass3Buy);
    REYS_REF(platform::SceneObject, Trass4Buy);
    REYS_REF(platform::SceneObject, Trass5Buy);
    REYS_REF(platform::SceneObject, NotEnoughMoneyC);

    // Buys road group i + 1 (i from 0 to 4), or shows that the money does not suffice.
    void BuyTrass(int32_t i);
    void Close();  // hides the not-enough-money panel

    void Update() override;  // each purchase button shown exactly while its group is not owned
};
