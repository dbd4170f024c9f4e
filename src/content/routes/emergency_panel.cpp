/*
 * Builds the roadside help panel with three cards, the question asked before a tow back to the
 * city, and the fuel and service panels used on the road. One Sosscript component on the help
 * panel runs them all: the buttons call its operations, and its fields receive the panels. The
 * exception is the confirmed return to the city, which goes to FinishScript. The HUD's button is
 * connected last and opens the help panel.
 */
#include "content/routes/road_panels.h"
#include "content/service/station_panels.h"
#include "road/roadside_assistance.h"
#include "routes/delivery.h"

namespace content {

namespace {

// The height holds the cards, which start 86 down and are 368 high, with 20 left below them.
constexpr ui::Vec2 kWindow{900, 474};
constexpr ui::Vec2 kCard{270, 368};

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

// The buttons keep references to the component and to finish, so both must live as long as the
// panels. The HUD must be on the canvas before this call: its button is looked up once, by name,
// and if it is not found nothing is connected.
Sosscript& buildEmergencyPanel(platform::SceneObject& canvas, FinishScript& finish) {
    auto sos = ui::servicePanel<Sosscript>(canvas, "Sospanel", "ПОМОЩЬ НА ДОРОГЕ", kWindow,
                                           [](Sosscript& s) { s.CloseSospanel(); });
    Sosscript& s = sos.component;
    s.Sospanel = sos.panel.object;
    // k - 1 gives -1, 0 and 1, and the step is 270 + 18 = 288, so the cards stand at -288, 0 and
    // 288. Together they take 846 of the window's 900, which leaves 27 at each side.
    for (int k = 0; k < 3; ++k) {
        const Help& h = kHelp[k];
        auto card = ui::element(sos.window, ui::Box, h.name, "", ui::kTop,
                                {float(k - 1) * (kCard.x + 18), 86}, kCard);
        ui::image(card, "Icon", ui::icon(h.icon), ui::kTop, {0, 16}, {84, 84}, 1);
        ui::element(card, ui::Text, "Title", h.title, ui::kTop, {0, 106}, {250, 36},
                    ui::kCaption.sized(24));
        ui::element(card, ui::Text, "Note", h.note, ui::kTop, {0, 144}, {256, 60}, ui::kNote);
        ui::element(card, ui::Text, "Price", h.price, ui::kTop, {0, 212}, {250, 40},
                    ui::kFigure.sized(28).coloured(ui::kAccent));
        // The two paid calls get the accent button and the free tow a plain one. This goes by
        // position, so the paid rows must stay first in kHelp.
        ui::element(card, k < 2 ? ui::Primary : ui::Button, h.button, h.caption, ui::kBottom,
                    {0, -18}, {236, 72}, {}, [&s, call = h.call] { (s.*call)(); });
    }
    // Built inside the help panel, so it can be seen only while that panel is open.
    s.panelNoMoney = ui::notice(sos.panel, "panelNoMoney", ui::kNoMoneyTitle,
                                "Вызов помощи на дорогу стоит 1000 R.", "CloseNoMoney", s,
                                &Sosscript::CloseNoMoney)
                         .object;

    // Placed on the canvas beside the help panel, not inside it, so it can stay open when the help
    // panel is hidden.
    ui::Modal garage = ui::modal(canvas, "panelVGarage", "В ГАРАЖ", {700, 360});
    ui::element(garage.window, ui::Text, "Text",
                "Эвакуатор отвезёт машину обратно в город.\nРейс прервётся, за груз не заплатят.",
                ui::kTop, {0, 96}, {640, 110}, ui::kBody);
    // Home as an early return: through the loading screen, unpaid, the cargo written off.
    ui::element(garage.window, ui::Primary, "GoVGarage", "ВЕРНУТЬСЯ В ГОРОД", ui::kBottom,
                {-150, -32}, {300, 76}, {}, [&finish] { finish.SmenaSceniDosrochno(); });
    ui::element(garage.window, ui::Button, "CloseVGarage", "ОТМЕНА", ui::kBottom, {170, -32},
                {260, 76}, {}, [&s] { s.CloseVGarage(); });
    // A plain modal is left visible when built, unlike a service panel, so it is hidden here.
    garage.panel->setActive(false);
    s.panelVGarage = garage.panel.object;

    // What the fuel truck and the mechanic bring: the stations' own panels, over the road.
    s.AZS = &buildFuelStationPanel(canvas, [&s] { s.CloseAZS(); });
    // As with the fuel panel, closing goes back through the component that holds the panel.
    s.Sto = &buildServiceStationPanel(canvas, [&s] { s.CloseSTO(); });

    // The HUD's emergency button opens the panel.
    if (platform::SceneObject* button = canvas.findDescendant("OpenSospanel"))
        if (auto* b = button->get<platform::Button>()) b->onTap = [&s] { s.OpenSospanel(); };
    return s;
}

}  // namespace content
