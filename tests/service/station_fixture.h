#pragma once

// The smallest scene the service station works in: the state, the Sto component and a bare
// object for every scene reference it has, each named like its field.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "service/service_station.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"
#include "support/fresh_state.h"

namespace test_support {

class StationTest : public ::testing::Test, protected FreshState {
protected:
    void SetUp() override {
        engine = std::make_unique<platform::Engine>(headlessConfig());
        engine->registerScene(0, "AvtoServise", [this](platform::Scene& s) {
            s.createObject("Main").add<Main>();
            s.createObject("Dvigateli").add<Dvigateli>();
            auto& panel = s.createObject("AvtoServise");
            sto = &panel.add<Sto>();
            auto child = [&](std::string name, bool shown = false) {
                auto* o = &s.createObject(std::move(name), &panel);
                o->setActive(shown);
                return o;
            };
            auto label = [&](std::string name) {
                return &child(std::move(name), true)->add<platform::Label>();
            };
            sto->motortextcur = label("motortextcur");
            sto->kolodkitextcur = label("kolodkitextcur");
            sto->costmotorText = label("costmotorText");
            sto->costkolotdkiText = label("costkolotdkiText");
            for (auto* ref :
                 {&sto->PanelMagazina, &sto->BBuyAntiradar, &sto->BBoughtAntiradar, &sto->NotMoney,
                  &sto->PanelBuyKol, &sto->PanelBuyBak, &sto->PanelBuyRessor, &sto->PanelBuyMotor,
                  &sto->BBuyKol, &sto->BBoughtKol, &sto->BBuyBak, &sto->BBoughtBak, &sto->BBuyRes,
                  &sto->BBoughtRes, &sto->BBuy, &sto->BBought})
                *ref = child("ref");
            auto fill = [&](auto& objects, const std::string& prefix) {
                for (size_t n = 1; n < objects.size(); ++n)
                    objects[n] = child(prefix + std::to_string(n));
            };
            fill(sto->Motor, "Motor");
            fill(sto->Kolodka, "Kolodka");
            fill(sto->NKol, "NKol");
            fill(sto->PKol, "PKol");
            fill(sto->NBak, "NBak");
            fill(sto->PBak, "PBak");
            fill(sto->NRes, "NRes");
            fill(sto->PRes, "PRes");
            fill(sto->NMot, "NMot");
            fill(sto->PMot, "PMot");
        });
    }

    // Opens the station on the state as it stands (set it first through the properties) and
    // runs its first frame, which takes the working copy.
    void open() {
        engine->startScene("AvtoServise");
        engine->runFrame();
    }

    // The names of the shown objects of a numbered group, "Kolodka2" or "NKol4 NKol5".
    template <class Objects>
    static std::string shown(const Objects& objects) {
        std::string out;
        for (auto* o : objects)
            if (o && o->activeSelf()) out += (out.empty() ? "" : " ") + o->name;
        return out;
    }

    std::unique_ptr<platform::Engine> engine;
    Sto* sto = nullptr;
};

}  // namespace test_support
