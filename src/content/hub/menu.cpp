#include "content/hub/menu.h"

#include <iterator>
#include <string>

#include "content/ui_kit.h"
#include "hub/city_hub.h"
#include "platform/ui.h"

namespace content {

namespace {

using platform::Button;
using platform::Color;
using platform::Label;
using platform::Panel;
using platform::SceneObject;
using platform::TextAlign;
using platform::Vec2;

// The services in the order of the menu: operation, caption, icon.
struct MenuEntry {
    const char* operation;
    const char* caption;
    const char* icon;
    void (BrinoCity::*open)();
};

// clang-format off
const MenuEntry kMenu[] = {
    {"ShowZagruzka",    "ГРУЗЫ",      "cargo",   &BrinoCity::ShowZagruzka},
    {"ShowAvtosalon",   "АВТОСАЛОН",  "car",     &BrinoCity::ShowAvtosalon},
    {"ShowGarag",       "ГАРАЖ",      "garage",  &BrinoCity::ShowGarag},
    {"ShowAvtoshkola",  "АВТОШКОЛА",  "school",  &BrinoCity::ShowAvtoshkola},
    {"ShowAvtoservice", "АВТОСЕРВИС", "service", &BrinoCity::ShowAvtoservice},
    {"ShowAZS",         "АЗС",        "fuel",    &BrinoCity::ShowAZS},
    {"ShowBank",        "БАНК",       "bank",    &BrinoCity::ShowBank},
    {"ShowAvtoVokzal",  "АВТОВОКЗАЛ", "bus",     &BrinoCity::ShowAvtoVokzal},
    {"OpenExitPanel",   "ВЫХОД",      "exit",    &BrinoCity::OpenExitPanel},
};
// clang-format on

constexpr Vec2 kMenuButton{132, 116};
constexpr float kMenuGap = 6;

// A counter in the top bar: icon on the left, the number beside it.
Label& counter(SceneObject& bar, std::string name, const char* icon, Vec2 offset, float width) {
    auto& box = ui::old::panel(bar, name + "Box", ui::kTopLeft, offset, {width, 60}, ui::kPanel);
    box.get<Panel>()->cornerRadius = 30;
    ui::old::image(box, "Icon", ui::icon(icon), {0, 0.5f}, {8, 0}, {46, 46}, 1);
    auto& l = ui::old::label(box, std::move(name), "0", {0, 0.5f}, {60, 0}, {width - 70, 56}, 28,
                        TextAlign::Left);
    l.bold = true;
    l.wrap = false;
    return l;
}

// The music icon crossed out, for the switched-off state.
platform::Drawing musicOffIcon() {
    platform::Drawing d = ui::icon("music");
    d.line({0.15f, 0.15f}, {0.85f, 0.85f}, 5, ui::kBad);
    return d;
}

}  // namespace

void buildTopBar(SceneObject& canvas, BrinoCity& hub) {
    auto& bar = platform::uiStretch(canvas, "TopBar");
    hub.moneytext = &counter(bar, "moneytext", "coin", {16, 14}, 250);
    hub.XPBankKAStxt = &counter(bar, "XPBankKAStxt", "xp", {276, 14}, 190);

    // The off button lies underneath; the on button covers it while the music plays.
    auto& off = ui::old::button(bar, "btnMusicOff", "", ui::kTopRight, {-16, 14}, {64, 64},
                           [&hub] { hub.MusicOn(); });
    off.get<Button>()->cornerRadius = 32;
    ui::old::image(off, "Icon", musicOffIcon(), ui::kCentre, {0, 0}, {40, 40}, 1);
    auto& on = ui::old::button(bar, "btnMusicOn", "", ui::kTopRight, {-16, 14}, {64, 64},
                          [&hub] { hub.MusicOff(); });
    on.get<Button>()->cornerRadius = 32;
    ui::old::image(on, "Icon", ui::icon("music"), ui::kCentre, {0, 0}, {40, 40}, 1);
    hub.btnMusicOn = &on;
}

SceneObject& buildMenu(SceneObject& canvas, BrinoCity& hub) {
    const float count = float(std::size(kMenu));
    const Vec2 size{count * kMenuButton.x + (count - 1) * kMenuGap + 20, kMenuButton.y + 20};
    auto& menu = ui::old::panel(canvas, "Menu", ui::kBottom, {0, -10}, size, ui::kPanel);
    menu.get<Panel>()->cornerRadius = 20;
    float x = 10;
    for (const MenuEntry& e : kMenu) {
        auto open = e.open;
        auto& b = ui::old::button(menu, e.operation, "", {0, 0.5f}, {x, 0}, kMenuButton,
                             [&hub, open] { (hub.*open)(); });
        ui::old::image(b, "Icon", ui::icon(e.icon), ui::kTop, {0, 10}, {60, 60}, 1);
        auto& caption =
            ui::old::label(b, "Caption", e.caption, ui::kBottom, {0, -8}, {kMenuButton.x - 6, 30}, 16);
        caption.bold = true;
        caption.wrap = false;  // one word each: never broken across lines
        x += kMenuButton.x + kMenuGap;
    }
    return menu;
}

SceneObject& buildExitPanel(SceneObject& canvas, BrinoCity& hub) {
    auto& exit = ui::old::modal(canvas, "ExitPanel", "Выйти из игры?", {640, 320});
    auto& window = ui::old::windowOf(exit);
    ui::old::label(window, "Note", "Всё заработанное уже сохранено.", ui::kCentre, {0, -20}, {560, 60},
              24, TextAlign::Centre, ui::kTextDim);
    ui::old::button(
        window, "QuitGame", "ВЫЙТИ", ui::kBottom, {-150, -30}, {260, 72},
        [&hub] { hub.QuitGame(); }, 26, ui::kBad);
    ui::old::primaryButton(window, "CloseExitPanel", "ОСТАТЬСЯ", ui::kBottom, {150, -30}, {260, 72},
                      [&hub] { hub.CloseExitPanel(); });
    exit.setActive(false);
    return exit;
}

}  // namespace content
