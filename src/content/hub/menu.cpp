#include "content/hub/menu.h"

#include <iterator>
#include <string>

#include "content/hints.h"
#include "content/money_line.h"
#include "content/panel_kit.h"
#include "content/settings_rows.h"
#include "content/ui_kit.h"
#include "hub/city_hub.h"
#include "platform/ui.h"
#include "state/main_state.h"

namespace content {

namespace {

using platform::SceneObject;
using platform::Vec2;

// The services in the order of the menu: operation, caption, icon.
struct MenuEntry {
    // Serves as the name of the button's object; the call itself goes through the member pointer
    // in open, so the two are kept in step by hand.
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
constexpr Vec2 kMusicButton{64, 64};

// The music icon crossed out, for the switched-off state.
platform::Drawing musicOffIcon() {
    // The stroke goes onto a local drawing, in the icon's own 0..1 coordinates and over the note
    // because it is added last.
    platform::Drawing d = ui::icon("music");
    d.line({0.15f, 0.15f}, {0.85f, 0.85f}, 5, ui::kBad);
    return d;
}

constexpr ui::TextStyle kCounter = ui::kRowFigure.left();

// clang-format off
// The off button lies underneath; the on button covers it while the music plays.
const ui::Row<BrinoCity> kMusic[] = {
    {.kind = ui::Button, .name = "btnMusicOff",  .anchor = ui::kTopRight, .offset = {-16, 14}, .size = kMusicButton,                                   .calls = &BrinoCity::MusicOn},
    {.kind = ui::Button, .name = "btnMusicOn",   .anchor = ui::kTopRight, .offset = {-16, 14}, .size = kMusicButton,  .binds = &BrinoCity::btnMusicOn, .calls = &BrinoCity::MusicOff},
};
// clang-format on

// A counter in the top bar: icon on the left, the number beside it.
void counter(SceneObject& bar, BrinoCity& hub, const ui::Row<BrinoCity>& figure, const char* icon,
             Vec2 offset, float width) {
    // The box takes the figure's name with "Box" appended, so the name without the suffix stays
    // with the number that the hub's field is bound to.
    ui::Element box =
        ui::element(bar, ui::Box, figure.name + "Box", "", ui::kTopLeft, offset, {width, 60});
    box.panel()->color = ui::kPanel;
    box.panel()->cornerRadius = 30;
    ui::image(*box, "Icon", ui::icon(icon), {0, 0.5f}, {8, 0}, {46, 46}, 1);
    ui::Element number = ui::build(*box, hub, figure);
    // The number starts 60 from the left, past the icon, and keeps 10 free on the right: a box 250
    // wide gives 180, ending at 240. The row leaves the size empty because it depends on the box,
    // and it is set before the text is fitted to it.
    number.rect()->size = {width - 70, 56};
    number.label()->wrap = false;
    ui::fitToWidth(number);
}

// clang-format off
const ui::Row<BrinoCity> kExit[] = {
    {.kind = ui::Text,    .name = "Note",           .text = "Всё заработанное уже сохранено.", .anchor = ui::kCentre, .offset = {0, -20},    .size = {560, 60}, .style = ui::kBody.coloured(ui::kTextDim)},
    {.kind = ui::Danger,  .name = "QuitGame",       .text = "ВЫЙТИ",                           .anchor = ui::kBottom, .offset = {-150, -30}, .size = {260, 72}, .style = ui::kBigButtonText,         .calls = &BrinoCity::QuitGame},
    {.kind = ui::Primary, .name = "CloseExitPanel", .text = "ОСТАТЬСЯ",                        .anchor = ui::kBottom, .offset = {150, -30},  .size = {260, 72},                                             .calls = &BrinoCity::CloseExitPanel},
};
// clang-format on

// While a window is open the top bar and the city's sign step aside: the window has the screen
// to itself, and what it is about (the money, say) it shows in its own title bar.
// A window is a panel of the canvas with a "Window" in it (every service, the board, the exit
// question): so a window added later steps in here as well.
class TopBarCover : public platform::Component {
public:
    BrinoCity* hub = nullptr;  // its city views carry the signs
    SceneObject* bar = nullptr;

    void Update() override {
        bool open = false;
        for (const auto& panel : object().children()) {
            if (!panel->activeSelf()) continue;
            for (const auto& part : panel->children()) open = open || part->name == "Window";
        }
        if (bar->activeSelf() != !open) bar->setActive(!open);
        // The garage keeps the bar for its money and points, and puts its close button where
        // the bar's other buttons stand: only the music switch stays beside it.
        const bool garage = hub->Garag && hub->Garag->activeSelf();
        for (const auto& part : bar->children()) {
            if (!part->get<platform::Button>() || part->name.starts_with("btnMusic")) continue;
            if (part->activeSelf() == garage) part->setActive(!garage);
        }
        for (SceneObject* view : hub->cityViews) {
            SceneObject* banner = view ? view->findDescendant("Banner") : nullptr;
            if (banner && banner->activeSelf() != !open) banner->setActive(!open);
        }
    }
};

}  // namespace

void buildTopBar(SceneObject& canvas, BrinoCity& hub) {
    auto& bar = platform::uiStretch(canvas, "TopBar");
    auto& cover = canvas.add<TopBarCover>();
    cover.hub = &hub;
    cover.bar = &bar;
    // clang-format off
    counter(bar, hub, {.kind = ui::Text, .name = "moneytext",    .text = "0", .anchor = {0, 0.5f}, .offset = {60, 0}, .style = kCounter, .binds = &BrinoCity::moneytext},    "coin", {16, 14},  250);
    counter(bar, hub, {.kind = ui::Text, .name = "XPBankKAStxt", .text = "0", .anchor = {0, 0.5f}, .offset = {60, 0}, .style = kCounter, .binds = &BrinoCity::XPBankKAStxt}, "xp",   {276, 14}, 190);
    // clang-format on
    ui::redWhileInDebt(*hub.moneytext);
    // Back from the first trip, the hub says what the stars count.
    Hints& tip = buildHints(*bar.parent(), {16, 90});
    tip.hints = {{&Main::HintStarsSeen,
                  "Звёзды — очки опыта: АМОФ-15 набирает их, по одному за километр.",
                  [] { return Main::statTrips > 0; }}};
    // Beside the music switch, the settings: the sound and music levels and the hints.
    platform::SceneObject& settings = buildSettingsPanel(*bar.parent());
    ui::Element open = ui::element(bar, ui::Button, "btnSettings", "", ui::kTopRight,
                                   {-16 - kMusicButton.x - 10, 14}, kMusicButton, {},
                                   [&settings] { settings.setActive(true); });
    open.button()->cornerRadius = kMusicButton.x / 2;
    ui::image(*open, "Icon", ui::icon("service"), ui::kCentre, {0, 0}, {40, 40}, 1);
    for (const ui::Row<BrinoCity>& row : kMusic) {
        ui::Element b = ui::build(bar, hub, row);
        b.button()->cornerRadius = kMusicButton.x / 2;
        const bool on = row.name == "btnMusicOn";
        ui::image(*b, "Icon", on ? ui::icon("music") : musicOffIcon(), ui::kCentre, {0, 0},
                  {40, 40}, 1);
    }
}

SceneObject& buildMenu(SceneObject& canvas, BrinoCity& hub) {
    const float count = float(std::size(kMenu));
    const Vec2 size{count * kMenuButton.x + (count - 1) * kMenuGap + 20, kMenuButton.y + 20};
    ui::Element menu = ui::element(canvas, ui::Box, "Menu", "", ui::kBottom, {0, -10}, size);
    menu.panel()->color = ui::kPanel;
    menu.panel()->cornerRadius = 20;
    float x = 10;
    for (const MenuEntry& e : kMenu) {
        ui::Element b = ui::build(*menu, hub,
                                  ui::Row<BrinoCity>{.kind = ui::Button,
                                                     .name = e.operation,
                                                     .anchor = {0, 0.5f},
                                                     .offset = {x, 0},
                                                     .size = kMenuButton,
                                                     .calls = e.open});
        ui::image(*b, "Icon", ui::icon(e.icon), ui::kTop, {0, 10}, {60, 60}, 1);
        ui::Element caption = ui::element(*b, ui::Text, "Caption", e.caption, ui::kBottom, {0, -8},
                                          {kMenuButton.x - 6, 30}, ui::kSmallCaption);
        caption.label()->wrap = false;  // one word each: never broken across lines
        x += kMenuButton.x + kMenuGap;
    }
    return menu;
}

SceneObject& buildExitPanel(SceneObject& canvas, BrinoCity& hub) {
    ui::Modal exit = ui::modal(canvas, "ExitPanel", "ВЫЙТИ ИЗ ИГРЫ?", {640, 320});
    // Both buttons are 260 wide and centred 150 to either side of the middle, which leaves 40
    // between them.
    ui::build(*exit.window, hub, kExit);
    // Hidden only after its contents are in place; the last menu entry calls the hub's
    // OpenExitPanel.
    exit.panel->setActive(false);
    return exit.panel;
}

}  // namespace content
