#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/scene_ref.h"
#include "platform/ui.h"
#include "state/cities.h"

// The city the player stands in between trips: shows that city's view, opens and closes the
// service panels and the exit panel, keeps the money and XP labels and the music in step.
class BrinoCity : public platform::Component {
public:
    REYS_COMPONENT(BrinoCity)

    // Scene references, plain pointers (tests walk the panels through their member pointers).
    REYS_REF_PTR(platform::AudioSource, click);
    REYS_REF_PTR(platform::AudioSource, musicFon);
    REYS_REF_PTR(platform::SceneObject, btnMusicOn);
    // City views and the cargo board's offer groups, in the order of kCityCodes.
    platform::RefArray<platform::SceneObject, world::kCityCount> cityViews{this, kCityCodes};
    platform::RefArray<platform::SceneObject, world::kCityCount> cityStarts{this, kCityCodes,
                                                                            "Start"};
    REYS_REF_PTR(platform::SceneObject, Menu);
    REYS_REF_PTR(platform::SceneObject, Zagruzka);
    REYS_REF_PTR(platform::SceneObject, AvtosalonRus);
    REYS_REF_PTR(platform::SceneObject, Garag);
    REYS_REF_PTR(platform::SceneObject, Avtoshk);
    REYS_REF_PTR(platform::SceneObject, AvtoServise);
    REYS_REF_PTR(platform::SceneObject, AZS);
    REYS_REF_PTR(platform::SceneObject, Bank);
    REYS_REF_PTR(platform::SceneObject, AvtoVokzal);  // the bus station panel
    REYS_REF_PTR(platform::SceneObject, Statistika);  // the career ledger
    REYS_REF_PTR(platform::SceneObject, ExitPanel);
    REYS_REF_PTR(platform::Label, moneytext);
    REYS_REF_PTR(platform::Label, XPBankKAStxt);

    // Working values.
    std::string nameCity;
    int32_t carnumber = 0;
    int32_t money = 0;
    int32_t XPBankKAS = 0;

    // The city codes in the order of the city table (state/cities.h).
    static constexpr std::array<const char*, world::kCityCount> kCityCodes = world::codes();

    // Button operations.
    void ShowZagruzka();
    void CloseZagruzka();
    void ShowAvtosalon();
    void CloseAvtosalon();
    void ShowGarag();
    void CloseGarag();
    void ShowAvtoshkola();
    void CloseAvtoshk();
    void ShowAvtoservice();
    void CloseAvtoServise();
    void ShowAZS();
    void CloseAZS();
    void ShowBank();
    void CloseBank();
    void ShowAvtoVokzal();
    void CloseAvtoVokzal();
    void ShowStatistika();
    void CloseStatistika();
    void OpenExitPanel();
    void CloseExitPanel();
    void QuitGame();
    void MusicOff();
    void MusicOn();

    void Awake() override;
    void Start() override;
    void Update() override;
};

// The music switch of scenes without a city hub.
class Music : public platform::Component {
public:
    REYS_COMPONENT(Music)
    REYS_REF_PTR(platform::SceneObject, btnMusicOn);
    void MusicOff();
    void MusicOn();
    void Start() override;
};
