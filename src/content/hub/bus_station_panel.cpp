/*
 * Builds the bus station's panel in the hub, in two steps for the player: a window that offers the
 * trip to Brino, and inside it a box with the fare, the distance, the seats and the button to
 * leave. Two tables, one for each step, tie the widgets to a single AvtoVokzal component, which
 * holds the state and handles the clicks. The box is built together with the window but starts
 * hidden.
 */
#include "content/hub/panels.h"
#include "content/panel_kit.h"
#include "hub/city_hub.h"
#include "routes/bus_station.h"

namespace content {

namespace {

constexpr ui::Vec2 kWindow{900, 560};
// Where a trip is priced before the first departure: the road out of town is this long.
constexpr int32_t kSceneDistance = 150;

constexpr const char* kAbout =
    "Пассажирский рейс в Брино.\n"
    "Оплата: 1 R за километр с каждого места.";

// clang-format off
//   kind          name                       text              anchor           offset       size        style                                      binds                          calls
const ui::Row<AvtoVokzal> kStation[] = {
    {ui::Text,    "About",                   kAbout,           ui::kTop,        {90, 100},   {620, 90},  ui::kBody.sized(22)},
    {ui::Primary, "PlayBrino",               "РЕЙС В БРИНО",   ui::kTop,        {0, 206},    {340, 76},  ui::kPrimaryText.sized(26),                {},                            &AvtoVokzal::PlayBrino},
};

// The three columns fill the 800-wide box with margins of 20: they start at 20, 290 and 540, and
// the last ends at 780. NoBus and GoButton take the same place and size, so moving one means
// moving the other; only the button is bound to the component.
const ui::Row<AvtoVokzal> kInfo[] = {
    {ui::Text,    "CostCaption",             "ОПЛАТА, R",      ui::kTopLeft,    {20, 14},    {260, 26},  ui::kNote.sized(17)},
    {ui::Text,    "costText",                "",               ui::kTopLeft,    {20, 40},    {260, 50},  ui::kFigure.sized(32).coloured(ui::kAccent), &AvtoVokzal::costText},
    {ui::Text,    "KmCaption",               "ПУТЬ, КМ",       ui::kTopLeft,    {290, 14},   {240, 26},  ui::kNote.sized(17)},
    {ui::Text,    "rasstoyanieText",         "",               ui::kTopLeft,    {290, 40},   {240, 50},  ui::kFigure.sized(32),                     &AvtoVokzal::rasstoyanieText},
    {ui::Text,    "SeatsCaption",            "МЕСТ",           ui::kTopLeft,    {540, 14},   {240, 26},  ui::kNote.sized(17)},
    {ui::Text,    "carryingText",            "",               ui::kTopLeft,    {540, 40},   {240, 50},  ui::kFigure.sized(32),                     &AvtoVokzal::carryingText},
    {ui::Text,    "NoBus",                   "Пассажиров возят\nтолько на автобусе", ui::kBottomRight, {-20, -16}, {260, 68}, ui::kNote.sized(17)},
    {ui::Button,  "CloseAllpanelAvtovokzal", "ОТМЕНА",         ui::kBottomLeft, {20, -16},   {200, 68},  {},                                        {},                            &AvtoVokzal::CloseAllpanelAvtovokzal},
    {ui::Primary, "GoButton",                "В ПУТЬ",         ui::kBottomRight, {-20, -16}, {260, 68},  ui::kPrimaryText.sized(28),                &AvtoVokzal::GoButton,         &AvtoVokzal::GoToLevel},
};
// clang-format on

}  // namespace

// The bus station: the trip to Brino and, once it is shown, its fare and the go button.
platform::SceneObject& buildBusStationPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto station = ui::servicePanel<AvtoVokzal>(canvas, "AvtoVokzal", "АВТОВОКЗАЛ", kWindow,
                                                [&hub](AvtoVokzal& v) {
                                                    v.CloseAllpanelAvtovokzal();
                                                    hub.CloseAvtoVokzal();
                                                });
    // At the 1 R per kilometre and seat promised in kAbout, 150 km with 20 seats comes to 3000 R.
    station.component.rasstoyanie = kSceneDistance;
    ui::image(station.window, "Emblem", ui::icon("bus"), ui::kTopLeft, {40, 96}, {120, 120}, 1);
    ui::build(station.window, station.component, kStation);
    // The box is 210 high and sits 20 above the bottom of the 560-high window, so it starts at
    // 330, clear of the trip button, which ends at 282.
    auto info =
        ui::element(station.window, ui::Box, "PanelInfo", "", ui::kBottom, {0, -20}, {800, 210});
    info.panel()->color = ui::Color::hex(0x1C2433, 252);
    info.panel()->outline = ui::kAccent.withAlpha(200);
    station.component.PanelInfo = info;
    ui::build(info, station.component, kInfo);
    // Hidden only after its rows are built; the component keeps PanelInfo and can show it later.
    info->setActive(false);
    return station.panel;
}

}  // namespace content
