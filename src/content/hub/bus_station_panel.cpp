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
const ui::Row<AvtoVokzal> kStation[] = {
    {.kind = ui::Text,    .name = "About",     .text = kAbout,         .anchor = ui::kTop, .offset = {90, 100}, .size = {620, 90}, .style = ui::kBodySmall},
    {.kind = ui::Primary, .name = "PlayBrino", .text = "РЕЙС В БРИНО", .anchor = ui::kTop, .offset = {0, 206},  .size = {340, 76}, .style = ui::kPrimaryText,  .calls = &AvtoVokzal::PlayBrino},
};

const ui::Row<AvtoVokzal> kInfo[] = {
    {.kind = ui::Text,    .name = "CostCaption",             .text = "ОПЛАТА, R",                            .anchor = ui::kTopLeft,     .offset = {20, 14},   .size = {260, 26}, .style = ui::kFieldNote},
    {.kind = ui::Text,    .name = "costText",                                                                .anchor = ui::kTopLeft,     .offset = {20, 40},   .size = {260, 50}, .style = ui::kPrice.coloured(ui::kAccent), .binds = &AvtoVokzal::costText},
    {.kind = ui::Text,    .name = "KmCaption",               .text = "ПУТЬ, КМ",                             .anchor = ui::kTopLeft,     .offset = {290, 14},  .size = {240, 26}, .style = ui::kFieldNote},
    {.kind = ui::Text,    .name = "rasstoyanieText",                                                         .anchor = ui::kTopLeft,     .offset = {290, 40},  .size = {240, 50}, .style = ui::kPrice,                       .binds = &AvtoVokzal::rasstoyanieText},
    {.kind = ui::Text,    .name = "SeatsCaption",            .text = "МЕСТ",                                 .anchor = ui::kTopLeft,     .offset = {540, 14},  .size = {240, 26}, .style = ui::kFieldNote},
    {.kind = ui::Text,    .name = "carryingText",                                                            .anchor = ui::kTopLeft,     .offset = {540, 40},  .size = {240, 50}, .style = ui::kPrice,                       .binds = &AvtoVokzal::carryingText},
    {.kind = ui::Text,    .name = "NoBus",                   .text = "Пассажиров возят\nтолько на автобусе", .anchor = ui::kBottomRight, .offset = {-20, -16}, .size = {260, 68}, .style = ui::kFieldNote},
    {.kind = ui::Button,  .name = "CloseAllpanelAvtovokzal", .text = "ОТМЕНА",                               .anchor = ui::kBottomLeft,  .offset = {20, -16},  .size = {200, 68},                                                                                              .calls = &AvtoVokzal::CloseAllpanelAvtovokzal},
    {.kind = ui::Primary, .name = "GoButton",                .text = "В ПУТЬ",                               .anchor = ui::kBottomRight, .offset = {-20, -16}, .size = {260, 68}, .style = ui::kBigPrimaryText,                  .binds = &AvtoVokzal::GoButton,        .calls = &AvtoVokzal::GoToLevel},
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
    station.component.rasstoyanie = kSceneDistance;
    ui::image(station.window, "Emblem", ui::icon("bus"), ui::kTopLeft, {40, 96}, {120, 120}, 1);
    ui::build(station.window, station.component, kStation);
    auto info =
        ui::element(station.window, ui::Box, "PanelInfo", "", ui::kBottom, {0, -20}, {800, 210});
    info.panel()->color = ui::Color::hex(0x1C2433, 252);
    info.panel()->outline = ui::kAccent.withAlpha(200);
    station.component.PanelInfo = info;
    ui::build(info, station.component, kInfo);
    info->setActive(false);
    return station.panel;
}

}  // namespace content
