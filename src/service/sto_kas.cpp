/*
 * Compares a vehicle's remaining part life with its full life, then words the result and picks
 * which window object to show.
 */
#include "service/sto_kas.h"

#include "platform/show.h"

KasWear kasWear(const catalog::ModelView& vehicle) {
    return {.engine = vehicle.motorResCurr < vehicle.motorResMax,
            .pads = vehicle.kolodkiResCurr < vehicle.kolodkiResMax};
}

std::string kasVerdict(const KasWear& wear) {
    if (!wear.any()) return "Машина в порядке: ремонт не нужен.";
    std::string worn;
    if (wear.engine) worn = "двигатель";
    // The joiner goes in only after the engine, so worn pads alone give "колодки".
    if (wear.pads) worn += std::string(worn.empty() ? "" : " и ") + "колодки";
    return "Нужен ремонт: " + worn + ".";
}

void showKasRepair(STO_KAS& kas, const KasWear& wear) {
    platform::setShown(kas.btnRemont, wear.any());
    platform::setShown(kas.btnInstalled, !wear.any());
}
