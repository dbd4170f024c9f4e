#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"

// The bank's one loan account, the debt in the state. A loan tops the money up to a fixed
// balance; repaying always repays the whole debt at once.
class Bank : public platform::Component {
public:
    REYS_COMPONENT(Bank)

    // Scene references.
    REYS_REF(platform::SceneObject, panelBank);
    REYS_REF(platform::SceneObject, panelNoMoney);
    REYS_REF(platform::SceneObject, btnBorrow);
    REYS_REF(platform::Label, textDolg);

    static constexpr int32_t kLoanBalance = 10000;  // roubles a loan brings the money up to

    void borrow();      // money below the balance: top it up and owe the difference
    void returndebt();  // repay the whole debt, or show that the money is short
    void closeBank();
    void CloseNoMoney();

private:
    void Update() override;
};
