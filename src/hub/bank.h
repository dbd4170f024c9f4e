#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "state/refusal.h"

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
    // Why a button would do nothing now: a loan adds nothing at or above the balance (nor when
    // the debt could not grow by what it adds); there is no debt to repay.
    static Refusal borrowRefusal();
    static Refusal repayRefusal();
    void CloseNoMoney();

private:
    void Update() override;
};
