#pragma once

#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "state/catalog.h"

// The special vehicle's service window, opened from the garage. It only holds its window's
// parts; what the window shows and does is the scene's.
class STO_KAS : public platform::Component {
public:
    REYS_COMPONENT(STO_KAS)

    REYS_REF(platform::SceneObject, panelSTO_KAS);
    REYS_REF(platform::SceneObject, panelRemPart);
    REYS_REF(platform::SceneObject, panelDVS);
    REYS_REF(platform::SceneObject, panelKPP);
    REYS_REF(platform::SceneObject, panelBreak);
    REYS_REF(platform::SceneObject, panelBak);
    REYS_REF(platform::SceneObject, NoMoney);
    REYS_REF(platform::SceneObject, NoXP);
    REYS_REF(platform::SceneObject, btnBuy);
    REYS_REF(platform::SceneObject, btnInstalled);
    REYS_REF(platform::SceneObject, btnRemont);
};

// What the special vehicle wants from the station: a part is worn while its life is below its
// full life (a life above the full one, as a cheat leaves it, is no wear).
struct KasWear {
    bool engine = false;
    bool pads = false;
    bool any() const { return engine || pads; }
};
KasWear kasWear(const catalog::ModelView& vehicle);
// The window's verdict: "Машина в порядке: ремонт не нужен." or "Нужен ремонт: двигатель и
// колодки." (the worn parts, engine first).
std::string kasVerdict(const KasWear& wear);
// Offers the repair while a part is worn; shows the sign of a vehicle in order otherwise.
void showKasRepair(STO_KAS& kas, const KasWear& wear);
