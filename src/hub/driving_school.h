#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "state/refusal.h"

// The driving school: licence categories bought for money. A category is held while its counter
// in the state is above 0; the dealership offers a category's vehicles only then.
class Avtoshkola : public platform::Component {
public:
    REYS_COMPONENT(Avtoshkola)

    // Scene references: a buy button, an owned mark and a not-owned mark per category.
    REYS_REF(platform::SceneObject, BctgBuy);
    REYS_REF(platform::SceneObject, CctgBuy);
    REYS_REF(platform::SceneObject, DctgBuy);
    REYS_REF(platform::SceneObject, BectgBuy);
    REYS_REF(platform::SceneObject, CectgBuy);
    REYS_REF(platform::SceneObject, Actgopen);
    REYS_REF(platform::SceneObject, Bctgopen);
    REYS_REF(platform::SceneObject, Cctgopen);
    REYS_REF(platform::SceneObject, Dctgopen);
    REYS_REF(platform::SceneObject, Bectgopen);
    REYS_REF(platform::SceneObject, Cectgopen);
    REYS_REF(platform::SceneObject, Ca);
    REYS_REF(platform::SceneObject, Cb);
    REYS_REF(platform::SceneObject, Cc);
    REYS_REF(platform::SceneObject, Cd);
    REYS_REF(platform::SceneObject, Cbe);
    REYS_REF(platform::SceneObject, Cce);
    REYS_REF(platform::SceneObject, NotEnoughMoneyC);

    // Category i: 0 A, 1 B, 2 C, 3 D, 4 BE, 5 CE; other numbers buy nothing, and neither does a
    // category the player holds.
    void BuyCategory(int32_t i);
    // Held for a category the player holds: buying it again would be paid for nothing.
    static Refusal refusal(int32_t i);
    void Close();  // hides the not-enough-money panel

    // The price of category i (0 for numbers that name none), for the panel's labels.
    static int32_t price(int32_t i);

private:
    void Update() override;
};
