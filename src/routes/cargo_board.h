#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "state/refusal.h"

// The twelve destinations of the board, in the order the offers are drawn: the suffix of the
// board's fields (the city table's suffix, state/cities.h), the name of its offer operations,
// the city code. The macro makes the board's names, so each use below says what it makes; each
// use ends with ';', so that a tool that reads the header without expanding macros (an indexer)
// still finds the declarations after it (GoToLevel).
#define REYS_BOARD_DESTINATIONS(X)             \
    X(Stolica, Stolica, "STOLICA")             \
    X(Blizkiy, Barnaul, "BLIZKIY")             \
    X(Kemerovo, Kemerovo, "LESNOY")            \
    X(Tomsk, Tomsk, "OZERNIY")                 \
    X(Omsk, Omsk, "GORNIY")                    \
    X(Krasnoyarsk, Krasnoyarsk, "DALYNIY")     \
    X(Severniy, Severniy, "SEVERNIY")          \
    X(Pustosh, Pustosh, "PUSTOSH")             \
    X(Bolota, Bolota, "BOLOTA")                \
    X(Pribreghniy, Pribreghniy, "PRIBREGHNIY") \
    X(Bronto, Bronto, "BRONTO")                \
    X(Tayga, Tayga, "TAYGA")

// The sixteen lines of the board's map; goStolica and goYzhniy belong to no road.
// clang-format off
#define REYS_BOARD_MAP_LINES(X)                                                    \
    X(goStolica) X(goBlizkiy) X(goTomsk) X(goKemerovo) X(goOmsk) X(goKrasnoyarsk)  \
    X(goYzhniy) X(goSeverniy) X(goPustosh) X(goBolota) X(goBolota2)                \
    X(goPribreghniy) X(goBronto) X(goPustosh2) X(goTayga) X(goSeverniy2)
// clang-format on

// The cargo board. On its first frame it draws the offers from the current city to its
// neighbours: three kinds per destination, each with a random rate per kilometre. Every frame it
// works out what the active vehicle can carry. Taking an offer fixes the contract and lights its
// road; the go button stores the contract's value and leaves for the road through "Loading".
class Zagruzka : public platform::Component {
public:
    REYS_COMPONENT(Zagruzka)

    // Scene references. Per destination: the three offer buttons (plain, C, Z; hidden until
    // offered), their rate labels and the destination's marker on the map. Makes:
    // clang-format off
    //   Stolica StolicaC StolicaZ pgStolica pgStolicaC pgStolicaZ finishStolica
    //   Blizkiy BlizkiyC BlizkiyZ pgBlizkiy pgBlizkiyC pgBlizkiyZ finishBlizkiy
    //   Kemerovo KemerovoC KemerovoZ pgKemerovo pgKemerovoC pgKemerovoZ finishKemerovo
    //   Tomsk TomskC TomskZ pgTomsk pgTomskC pgTomskZ finishTomsk
    //   Omsk OmskC OmskZ pgOmsk pgOmskC pgOmskZ finishOmsk
    //   Krasnoyarsk KrasnoyarskC KrasnoyarskZ pgKrasnoyarsk pgKrasnoyarskC pgKrasnoyarskZ
    //     finishKrasnoyarsk
    //   Severniy SeverniyC SeverniyZ pgSeverniy pgSeverniyC pgSeverniyZ finishSeverniy
    //   Pustosh PustoshC PustoshZ pgPustosh pgPustoshC pgPustoshZ finishPustosh
    //   Bolota BolotaC BolotaZ pgBolota pgBolotaC pgBolotaZ finishBolota
    //   Pribreghniy PribreghniyC PribreghniyZ pgPribreghniy pgPribreghniyC pgPribreghniyZ
    //     finishPribreghniy
    //   Bronto BrontoC BrontoZ pgBronto pgBrontoC pgBrontoZ finishBronto
    //   Tayga TaygaC TaygaZ pgTayga pgTaygaC pgTaygaZ finishTayga
    // clang-format on
#define REYS_BOARD_REFS(suffix, op, code)       \
    REYS_REF(platform::SceneObject, suffix);    \
    REYS_REF(platform::SceneObject, suffix##C); \
    REYS_REF(platform::SceneObject, suffix##Z); \
    REYS_REF(platform::Label, pg##suffix);      \
    REYS_REF(platform::Label, pg##suffix##C);   \
    REYS_REF(platform::Label, pg##suffix##Z);   \
    REYS_REF(platform::SceneObject, finish##suffix);
    REYS_BOARD_DESTINATIONS(REYS_BOARD_REFS);
#undef REYS_BOARD_REFS
    REYS_REF(platform::SceneObject, finishYzhniy);
    // The map lines. Makes:
    // clang-format off
    //   goStolica goBlizkiy goTomsk goKemerovo goOmsk goKrasnoyarsk goYzhniy goSeverniy
    //   goPustosh goBolota goBolota2 goPribreghniy goBronto goPustosh2 goTayga goSeverniy2
    // clang-format on
#define REYS_BOARD_LINE_REF(name) REYS_REF(platform::SceneObject, name);
    REYS_BOARD_MAP_LINES(REYS_BOARD_LINE_REF);
#undef REYS_BOARD_LINE_REF
    REYS_REF(platform::SceneObject, PanelInfo);
    REYS_REF(platform::Label, costText);
    REYS_REF(platform::Label, rasstoyanieText);
    REYS_REF(platform::Label, carryingText);
    REYS_REF(platform::SceneObject, GoButton);
    // Says that there is nothing to carry from here: shown when the city in the state has no
    // road on the board (a code that names none of the twelve cities).
    REYS_REF(platform::SceneObject, NoOffers);

    // Working values.
    std::string nameCity;
    int32_t carnumber = 0;
    float carrying = 0;
    int32_t rasstoyanie = 0;
    int32_t way = 0;
    float cost = 0;
    int32_t cycleZruz = 0;  // offers shown by the drawing
    // The rates of the three offers and the last draw, per destination. Makes:
    // clang-format off
    //   priceGruzStolica priceGruzStolicaC priceGruzStolicaZ rtStolica
    //   priceGruzBlizkiy priceGruzBlizkiyC priceGruzBlizkiyZ rtBlizkiy
    //   priceGruzKemerovo priceGruzKemerovoC priceGruzKemerovoZ rtKemerovo
    //   priceGruzTomsk priceGruzTomskC priceGruzTomskZ rtTomsk
    //   priceGruzOmsk priceGruzOmskC priceGruzOmskZ rtOmsk
    //   priceGruzKrasnoyarsk priceGruzKrasnoyarskC priceGruzKrasnoyarskZ rtKrasnoyarsk
    //   priceGruzSeverniy priceGruzSeverniyC priceGruzSeverniyZ rtSeverniy
    //   priceGruzPustosh priceGruzPustoshC priceGruzPustoshZ rtPustosh
    //   priceGruzBolota priceGruzBolotaC priceGruzBolotaZ rtBolota
    //   priceGruzPribreghniy priceGruzPribreghniyC priceGruzPribreghniyZ rtPribreghniy
    //   priceGruzBronto priceGruzBrontoC priceGruzBrontoZ rtBronto
    //   priceGruzTayga priceGruzTaygaC priceGruzTaygaZ rtTayga
    // clang-format on
#define REYS_BOARD_FIELDS(suffix, op, code)                                          \
    float priceGruz##suffix = 0, priceGruz##suffix##C = 0, priceGruz##suffix##Z = 0; \
    int32_t rt##suffix = 0;
    REYS_BOARD_DESTINATIONS(REYS_BOARD_FIELDS);
#undef REYS_BOARD_FIELDS

    // Button operations: take an offer (destination and kind). Makes:
    // clang-format off
    //   PlayStolica PlayStolicaC PlayStolicaZ
    //   PlayBarnaul PlayBarnaulC PlayBarnaulZ  (Blizkiy, BLIZKIY)
    //   PlayKemerovo PlayKemerovoC PlayKemerovoZ
    //   PlayTomsk PlayTomskC PlayTomskZ
    //   PlayOmsk PlayOmskC PlayOmskZ
    //   PlayKrasnoyarsk PlayKrasnoyarskC PlayKrasnoyarskZ
    //   PlaySeverniy PlaySeverniyC PlaySeverniyZ
    //   PlayPustosh PlayPustoshC PlayPustoshZ
    //   PlayBolota PlayBolotaC PlayBolotaZ
    //   PlayPribreghniy PlayPribreghniyC PlayPribreghniyZ
    //   PlayBronto PlayBrontoC PlayBrontoZ
    //   PlayTayga PlayTaygaC PlayTaygaZ
    // clang-format on
#define REYS_BOARD_OPS(suffix, op, code) \
    void Play##op();                     \
    void Play##op##C();                  \
    void Play##op##Z();
    REYS_BOARD_DESTINATIONS(REYS_BOARD_OPS);
#undef REYS_BOARD_OPS
    void GoToLevel();  // leave on the chosen contract
    // NoVehicle while the active vehicle is not the player's (a save naming one sold).
    Refusal goRefusal() const;
    void ClosePanelInfoGoroda();   // close the information panel and clear the map
    void CloseAllpanelZagruzka();  // the same, the line of the northern road included
    // Clear the map but for a city's own line and marker.
    void ShowNovosibirsk();
    void ShowBarnaul();
    void ShowTomsk();
    void ShowKemerovo();
    void ShowOmsk();
    void ShowKrasnoyarsk();
    void ShowYzhniy();
    void ShowSeverniy();
    void ShowPustosh();
    void ShowBolota();
    void ShowPribreghniy();
    void ShowBronto();
    void ShowTayga();

    // The drawing gives up after this many passes in a row that left nothing to take.
    static constexpr int kMaxPasses = 200;

    void Start() override;   // draws the offers, once per visit
    void Update() override;  // what the active vehicle carries, and whether it may go

    enum Kind { Plain, C, Z };
    // One destination's names and fields, for the code that works on any of them (the drawing,
    // the board's panel): its offers, their labels, rates and operations by kind, its marker.
    struct Destination {
        std::string_view code;
        std::string_view suffix;  // the city table's suffix: "Tomsk"
        std::string_view marker;  // the marker's scene name: "finishTomsk"
        platform::Ref<platform::SceneObject> Zagruzka::*offer[3];
        platform::Ref<platform::Label> Zagruzka::*label[3];
        float Zagruzka::*price[3];
        void (Zagruzka::*play[3])();
        int32_t Zagruzka::*rt;
        platform::Ref<platform::SceneObject> Zagruzka::*finish;
    };
    // The twelve, in the order the offers are drawn.
    static std::span<const Destination> destinations();
    // One of the board's map lines, by its scene name.
    struct MapLine {
        std::string_view name;
        platform::Ref<platform::SceneObject> Zagruzka::*ref;
    };
    // The sixteen, in the order of REYS_BOARD_MAP_LINES.
    static std::span<const MapLine> mapLines();
    // Takes the offer of that kind to the city with that code; nothing for an unknown code.
    void choose(std::string_view code, Kind kind);

private:
    void drawPass();
    bool takeableShown() const;
    void hideOffers();
    void hideMapExcept(std::initializer_list<std::string_view> untouched);
};
