#include "content/routes/road_panels.h"
#include "content/service/station_panels.h"
#include "road/roadside_assistance.h"
#include "routes/delivery.h"

namespace content {

namespace {

constexpr ui::Vec2 kCard{416, 80};  // one offer a row: what it is, its price, its button

struct Help {
    const char* name;  // the card's group
    const char* icon;
    const char* title;
    const char* note;
    // Text for the card only: no sum is passed to the call. The notice below names the 1000 R
    // again, so the two texts must change together.
    const char* price;
    const char* button;
    const char* caption;
    void (Sosscript::*call)();
};

// clang-format off
//   card         icon       title         note                                     price        button         caption
const Help kHelp[] = {
    {"FuelTruck", "fuel",    "ЗАПРАВЩИК",  "Привезёт топливо\nтуда, где вы стоите.", "1000 R",    "OpenAZS",     "ВЫЗВАТЬ",  &Sosscript::OpenAZS},
    {"Mechanic",  "service", "МЕХАНИК",    "Починит двигатель\nи тормоза на месте.", "1000 R",    "OpenSTO",     "ВЫЗВАТЬ",  &Sosscript::OpenSTO},
    {"TowTruck",  "garage",  "ЭВАКУАТОР",  "Отвезёт вас в город.\nРейс прервётся."  , "БЕСПЛАТНО", "OpenVGarage", "В ГАРАЖ",  &Sosscript::OpenVGarage},
};
// clang-format on

}  // namespace

Sosscript& buildEmergencyPanel(platform::SceneObject& canvas, FinishScript& finish) {
    auto sos =
        ui::servicePanel<Sosscript>(canvas, "Sospanel", "ПОМОЩЬ НА ДОРОГЕ", road_ui::kTallAsideSize,
                                    [](Sosscript& s) { s.CloseSospanel(); });
    road_ui::placeAside(sos.window);
    // The title in one line, clear of the close button.
    platform::SceneObject& title = *sos.window->findDescendant("Title");
    title.get<platform::Label>()->fontSize = 24;
    title.get<platform::UiRect>()->offset.x = -24;
    title.get<platform::UiRect>()->size.x = 320;
    Sosscript& s = sos.component;
    s.Sospanel = sos.panel.object;
    for (int k = 0; k < 3; ++k) {
        const Help& h = kHelp[k];
        auto card = ui::element(sos.window, ui::Box, h.name, "", ui::kTop,
                                {0, 72 + float(k) * (kCard.y + 6)}, kCard);
        ui::image(card, "Icon", ui::icon(h.icon), {0, 0.5f}, {10, 0}, {48, 48}, 1);
        // What it is on the left, what it costs under its button on the right.
        ui::element(card, ui::Text, "Title", h.title, ui::kTopLeft, {66, 6}, {206, 26},
                    ui::kCaption.left());
        ui::element(card, ui::Text, "Note", h.note, ui::kTopLeft, {66, 32}, {206, 44},
                    ui::kFieldNoteSmall.left());
        ui::element(card, k < 2 ? ui::Primary : ui::Button, h.button, h.caption, ui::kTopRight,
                    {-8, 6}, {134, 48}, k < 2 ? ui::kTightPrimaryText : ui::kNarrowButtonText,
                    [&s, call = h.call] { (s.*call)(); });
        ui::element(card, ui::Text, "Price", h.price, ui::kBottomRight, {-8, -3}, {134, 22},
                    ui::kSmallCaption.coloured(ui::kAccent));
    }
    s.panelNoMoney = ui::notice(sos.panel, "panelNoMoney", ui::kNoMoneyTitle,
                                "Вызов помощи на дорогу стоит 1000 R.", "CloseNoMoney", s,
                                &Sosscript::CloseNoMoney)
                         .object;
    road_ui::asideNotice(*s.panelNoMoney);

    ui::Modal garage = ui::modal(canvas, "panelVGarage", "В ГАРАЖ", road_ui::kAsideSize);
    road_ui::placeAside(garage.window);
    ui::element(garage.window, ui::Text, "Text",
                "Эвакуатор отвезёт машину обратно в город.\nРейс прервётся, за груз не заплатят.",
                ui::kTop, {0, 70}, {416, 100}, ui::kSpecTextSmall);
    // Home as an early return: through the loading screen, unpaid, the cargo written off.
    ui::element(garage.window, ui::Primary, "GoVGarage", "ВЕРНУТЬСЯ В ГОРОД", ui::kBottom,
                {-72, -16}, {264, 64}, ui::kTightPrimaryText,
                [&finish] { finish.SmenaSceniDosrochno(); });
    ui::element(garage.window, ui::Button, "CloseVGarage", "ОТМЕНА", ui::kBottom, {136, -16},
                {136, 64}, {}, [&s] { s.CloseVGarage(); });
    garage.panel->setActive(false);
    s.panelVGarage = garage.panel.object;

    // What the fuel truck and the mechanic bring: the stations' own panels, over the road.
    s.AZS = &buildFuelStationPanel(canvas, [&s] { s.CloseAZS(); });
    s.Sto = &buildServiceStationPanel(canvas, [&s] { s.CloseSTO(); });

    // The HUD's emergency button opens the panel.
    if (platform::SceneObject* button = canvas.findDescendant("OpenSospanel"))
        if (auto* b = button->get<platform::Button>()) b->onTap = [&s] { s.OpenSospanel(); };
    return s;
}

}  // namespace content
