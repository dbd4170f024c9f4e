#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"

// The driving school: licence categories bought for money. A category is held while its counter
// in the state is above 0; the dealership offers a category's vehicles only then.
class Avtoshkola : public platform::Component {
public:
    REYS_COMPONENT(Avtoshkola)

    // Scene references: a buy button, an owned mark and a not-owned mark per category.
    platform::SceneObject* BctgBuy = nullptr;
    platform::SceneObject* CctgBuy = nullptr;
    platform::SceneObject* DctgBuy = nullptr;
    platform::SceneObject* BectgBuy = nullptr;
    platform::SceneObject* CectgBuy = nullptr;
    platform::SceneObject* Actgopen = nullptr;
    platform::SceneObject* Bctgopen = nullptr;
    platform::SceneObject* Cctgopen = nullptr;
    platform::SceneObject* Dctgopen = nullptr;
    platform::SceneObject* Bectgopen = nullptr;
    platform::SceneObject* Cectgopen = nullptr;
    platform::SceneObject* Ca = nullptr;
    platform::SceneObject* Cb = nullptr;
    platform::SceneObject* Cc = nullptr;
    platform::SceneObject* Cd = nullptr;
    platform::SceneObject* Cbe = nullptr;
    platform::SceneObject* Cce = nullptr;
    platform::SceneObject* NotEnoughMoneyC = nullptr;

    // Category i: 0 A, 1 B, 2 C, 3 D, 4 BE, 5 CE; other numbers buy nothing.
    void BuyCategory(int32_t i);
    void Close();  // hides the not-enough-money panel

    // The price of category i (0 for numbers that name none), for the panel's labels.
    static int32_t price(int32_t i);

private:
    void Update() override;
};
