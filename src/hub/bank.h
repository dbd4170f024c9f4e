#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

// The bank's one loan account, the debt in the state. A loan tops the money up to a fixed
// balance; repaying always repays the whole debt at once.
class Bank : public platform::Component {
public:
    REYS_COMPONENT(Bank)

    // Scene references.
    platform::SceneObject* panelBank = nullptr;
    platform::SceneObject* panelNoMoney = nullptr;
    platform::SceneObject* btnBorrow = nullptr;
    platform::Label* textDolg = nullptr;

    static constexpr int32_t kLoanBalance = 10000;  // roubles a loan brings the money up to

    void borrow();      // money below the balance: top it up and owe the difference
    void returndebt();  // repay the whole debt, or show that the money is short
    void closeBank();
    void CloseNoMoney();

private:
    void Update() override;
};
