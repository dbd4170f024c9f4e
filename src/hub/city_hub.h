#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

// The city the player stands in between trips: shows that city's view, opens and closes the
// service panels and the exit panel, keeps the money and XP labels and the music in step.
class BrinoCity : public platform::Component {
public:
    REYS_COMPONENT(BrinoCity)

    // Scene references.
    platform::AudioSource* click = nullptr;
    platform::AudioSource* musicFon = nullptr;
    platform::SceneObject* btnMusicOn = nullptr;
    // City views and the cargo board's offer groups, in the order of kCityCodes.
    std::array<platform::SceneObject*, 12> cityViews{};
    std::array<platform::SceneObject*, 12> cityStarts{};
    platform::SceneObject* Menu = nullptr;
    platform::SceneObject* Zagruzka = nullptr;
    platform::SceneObject* AvtosalonRus = nullptr;
    platform::SceneObject* Garag = nullptr;
    platform::SceneObject* Avtoshk = nullptr;
    platform::SceneObject* AvtoServise = nullptr;
    platform::SceneObject* AZS = nullptr;
    platform::SceneObject* Bank = nullptr;
    platform::SceneObject* AvtoVokzal = nullptr;  // the bus station panel
    platform::SceneObject* ExitPanel = nullptr;
    platform::Label* moneytext = nullptr;
    platform::Label* XPBankKAStxt = nullptr;

    // Working values.
    std::string nameCity;
    int32_t carnumber = 0;
    int32_t money = 0;
    int32_t XPBankKAS = 0;

    static constexpr std::array<const char*, 12> kCityCodes = {
        "STOLICA", "BLIZKIY", "OZERNIY", "LESNOY",      "GORNIY", "DALYNIY",
        "SEVERNIY", "PUSTOSH", "BOLOTA", "PRIBREGHNIY", "BRONTO", "TAYGA"};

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
    platform::SceneObject* btnMusicOn = nullptr;
    void MusicOff();
    void MusicOn();
    void Start() override;
};
