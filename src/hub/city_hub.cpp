#include "hub/city_hub.h"

#include <cstdint>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/number_format.h"
#include "platform/show.h"
#include "state/main_state.h"
#include "state/money.h"

namespace {

using platform::setShown;
using CityGroup = platform::RefArray<platform::SceneObject, world::kCityCount>;

void play(platform::AudioSource* source) {
    if (source) source->play();
}

// Shows the one object of the group that belongs to the city, if the code names one.
void showForCity(const CityGroup& group, const std::string& code) {
    int i = world::indexOf(code);
    if (i >= 0) setShown(group[size_t(i)], true);
}

void hideAll(const CityGroup& group) {
    for (platform::SceneObject* o : group) setShown(o, false);
}

// The music counter moves by one per switch; a stored value at the int32 limit stays there
// instead of wrapping round to the other sign.
void stepMusic(int32_t by) { Main::Music = saturateMoney(int64_t{Main::music} + by); }

}  // namespace

void BrinoCity::ShowZagruzka() {
    play(click);
    setShown(Zagruzka, true);
    nameCity = Main::nameCity;
    carnumber = Main::carnumber;
    showForCity(cityStarts, nameCity);
}

void BrinoCity::CloseZagruzka() {
    play(click);
    setShown(Zagruzka, false);
    hideAll(cityStarts);
}

void BrinoCity::ShowAvtosalon() {
    play(click);
    setShown(AvtosalonRus, true);
}

void BrinoCity::CloseAvtosalon() {
    play(click);
    setShown(AvtosalonRus, false);
}

void BrinoCity::ShowGarag() {
    play(click);
    setShown(Garag, true);
    setShown(Menu, false);
    hideAll(cityViews);
    carnumber = Main::carnumber;
    Main::CargoCondition = 0;
}

void BrinoCity::CloseGarag() {
    play(click);
    Main::CargoCondition = 1;
    setShown(Menu, true);
    showForCity(cityViews, nameCity);
    setShown(Garag, false);
}

void BrinoCity::ShowAvtoshkola() {
    play(click);
    setShown(Avtoshk, true);
}

void BrinoCity::CloseAvtoshk() {
    play(click);
    setShown(Avtoshk, false);
}

void BrinoCity::ShowAvtoservice() {
    play(click);
    setShown(AvtoServise, true);
}

void BrinoCity::CloseAvtoServise() {
    play(click);
    setShown(AvtoServise, false);
}

void BrinoCity::ShowAZS() {
    play(click);
    setShown(AZS, true);
}

void BrinoCity::CloseAZS() {
    play(click);
    setShown(AZS, false);
}

void BrinoCity::ShowBank() {
    play(click);
    setShown(Bank, true);
}

void BrinoCity::CloseBank() {
    play(click);
    setShown(Bank, false);
}

void BrinoCity::ShowAvtoVokzal() {
    play(click);
    setShown(AvtoVokzal, true);
}

void BrinoCity::CloseAvtoVokzal() {
    play(click);
    setShown(AvtoVokzal, false);
}

void BrinoCity::ShowStatistika() {
    play(click);
    setShown(Statistika, true);
}

void BrinoCity::CloseStatistika() {
    play(click);
    setShown(Statistika, false);
}

void BrinoCity::OpenExitPanel() {
    play(click);
    setShown(ExitPanel, true);
}

void BrinoCity::CloseExitPanel() { setShown(ExitPanel, false); }

void BrinoCity::QuitGame() { engine().quit(); }

void BrinoCity::MusicOff() {
    if (musicFon) musicFon->stop();
    setShown(btnMusicOn, false);
    stepMusic(-1);
}

void BrinoCity::MusicOn() {
    play(musicFon);
    setShown(btnMusicOn, true);
    stepMusic(+1);
}

void BrinoCity::Awake() { nameCity = Main::nameCity; }

void BrinoCity::Start() {
    carnumber = Main::carnumber;
    // An old save may still hold "brino": the state moves on to the capital, while this visit
    // keeps the code it read and so shows no city.
    if (nameCity == "brino") Main::NameCity = std::string("STOLICA");
    // The garage is closed whenever the hub opens, so vehicles show their load: a new game (whose
    // state starts at 0) and a game that ended with the garage open drive their first trip loaded.
    if (Main::cargo_condition != 1) Main::CargoCondition = 1;
    showForCity(cityViews, nameCity);
    if (Main::music != 0) {
        if (musicFon) musicFon->stop();
        setShown(btnMusicOn, false);
    } else {
        play(musicFon);
        setShown(btnMusicOn, true);
    }
}

void BrinoCity::Update() {
    if (engine().input().releasedThisFrame(platform::Key::Escape)) setShown(ExitPanel, true);
    money = Main::money;
    if (moneytext) moneytext->text = platform::formatInt(money);
    XPBankKAS = Main::bank_xp_kas;
    if (XPBankKAStxt) XPBankKAStxt->text = platform::formatInt(XPBankKAS);
}

void Music::MusicOff() {
    setShown(btnMusicOn, false);
    stepMusic(-1);
}

void Music::MusicOn() {
    setShown(btnMusicOn, true);
    stepMusic(+1);
}

void Music::Start() { setShown(btnMusicOn, Main::music == 0); }
