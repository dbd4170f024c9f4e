// The garage: the world above shows the vehicle chosen, standing in the garage's hall; the strip
// along the bottom holds the owned vehicles, the trailers of the one chosen and the actions.

#include <string>
#include <vector>

#include "content/hub/panels.h"
#include "content/hub/vehicle_names.h"
#include "content/ui_kit.h"
#include "content/vehicles/vehicle_templates.h"
#include "hub/city_hub.h"
#include "hub/garage.h"
#include "platform/number_format.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "state/catalog.h"
#include "state/main_state.h"

namespace content {

namespace {

using platform::Color;
using platform::Drawing;
using platform::Label;
using platform::SceneObject;
using platform::TextAlign;
using platform::Vec2;

constexpr Vec2 kStrip{1248, 340};
constexpr float kActionsWidth = 260;
constexpr float kGridWidth = kStrip.x - kActionsWidth - 48;
constexpr int kPerRow = 7;
constexpr float kGap = 6;
constexpr float kRowHeight = 64;
constexpr float kOwnTop = 38;  // first row of the owned vehicles, in the strip
constexpr float kTrailerTop = kOwnTop + 3 * kRowHeight + 2 * kGap + 32;
constexpr int kTrailerSlots = 4;

const Color kChosen = Color::hex(0x5A4520, 245);

// The hall the previews stand in: back wall, shutter doors, floor, in world units.
Drawing garageHall() {
    Drawing d;
    d.gradient(-20, -6, 40, 12, Color::hex(0x3C4452), Color::hex(0x262B34));
    for (int i = -3; i <= 3; ++i) {
        float x = float(i) * 5.2f - 2.2f;
        d.rect(x, 0.2f, 4.4f, 4.6f, Color::hex(0x4A5363)).outlined(0.06f, Color::hex(0x1A1E25));
        for (int s = 0; s < 11; ++s) {
            d.rect(x + 0.1f, 0.45f + float(s) * 0.4f, 4.2f, 0.05f, Color::hex(0x394150));
        }
    }
    d.rect(-20, 4.8f, 40, 0.3f, Color::hex(0x8C6A2E));
    for (int i = -4; i <= 4; ++i) d.circle({float(i) * 4.0f, 4.3f}, 0.12f, Color::hex(0xFFE9B0));
    d.gradient(-20, -6, 40, 6.2f, Color::hex(0x1B1F26), Color::hex(0x4B5260));
    for (int i = -10; i <= 10; ++i) {
        d.line({float(i) * 2.0f, 0.2f}, {float(i) * 3.2f, -6}, 0.03f, Color::hex(0x2A2F38));
    }
    d.rect(-20, 0.05f, 40, 0.15f, Color::hex(0xC9A227));
    return d;
}

// Keeps the strip in order: packs the shown vehicle and trailer buttons into their rows, marks
// the active one, and writes which vehicle is active and what selling it would give back.
class GarageStrip : public platform::Component {
public:
    GarazhMenu* menu = nullptr;
    std::vector<int> own;       // car numbers of the owned-vehicle buttons, in order
    std::vector<int> trailers;  // car numbers of the combination buttons, in order
    Label* active = nullptr;
    Label* refund = nullptr;
    SceneObject* noTrailers = nullptr;
    SceneObject* choose = nullptr;  // the hint over the empty hall

    void Update() override {
        const int n = Main::carnumber;
        const std::string name = carName(n);
        active->text = "АКТИВНО: " + (name.empty() ? std::string("НЕТ МАШИНЫ") : name);
        const garage::Sale sale = garage::saleOf(n);
        refund->text = sale.item ? "ПРОДАЖА: " + platform::formatInt(sale.refund) + " R" : "";

        const Vec2 own{(kGridWidth - (kPerRow - 1) * kGap) / kPerRow, kRowHeight};
        int shown = 0;
        for (int car : this->own) {
            SceneObject* b = menu->Gcar[size_t(car)];
            if (!b->activeSelf()) continue;
            auto* rect = b->get<platform::UiRect>();
            rect->size = own;
            rect->offset = {16 + float(shown % kPerRow) * (own.x + kGap),
                            kOwnTop + float(shown / kPerRow) * (kRowHeight + kGap)};
            mark(*b, car == n);
            ++shown;
        }
        const Vec2 pair{(kGridWidth - (kTrailerSlots - 1) * kGap) / kTrailerSlots, kRowHeight};
        shown = 0;
        for (int car : trailers) {
            SceneObject* b = menu->Gcar[size_t(car)];
            if (!b->activeSelf()) continue;
            auto* rect = b->get<platform::UiRect>();
            rect->size = pair;
            rect->offset = {16 + float(shown) * (pair.x + kGap), kTrailerTop};
            mark(*b, car == n);
            ++shown;
        }
        noTrailers->setActive(shown == 0);
        choose->setActive(menu->preview() == nullptr);
    }

private:
    static void mark(SceneObject& b, bool chosen) {
        b.get<platform::Button>()->color = chosen ? kChosen : ui::kButton;
    }
};

}  // namespace

SceneObject& buildGaragePanel(SceneObject& canvas, BrinoCity& hub) {
    // No dimmer: the world above the strip is the garage's hall with the preview in it.
    SceneObject& panel = platform::uiStretch(canvas, "Garag");
    GarazhMenu& menu = panel.add<GarazhMenu>();
    GarazhMenu* g = &menu;

    SceneObject& hall = panel.createChild("GarageHall");
    hall.setLocalPosition({0, 0, 20});
    hall.add<platform::Sprite>().drawing = garageHall();

    // Title, the active vehicle and the sale price.
    SceneObject& head = ui::panel(panel, "Head", ui::kTopLeft, {16, 16}, {640, 112});
    Label& title = ui::label(head, "Title", "ГАРАЖ", ui::kTopLeft, {20, 6}, {400, 44}, 34,
                             TextAlign::Left, ui::kAccent);
    title.bold = true;
    auto& strip = panel.createChild("Strip").add<GarageStrip>();
    strip.menu = g;
    strip.active = &ui::label(head, "ActiveText", "", ui::kTopLeft, {20, 50}, {600, 30}, 22,
                              TextAlign::Left);
    strip.active->wrap = false;
    strip.refund = &ui::label(head, "RefundText", "", ui::kTopLeft, {20, 80}, {600, 26}, 18,
                              TextAlign::Left, ui::kTextDim);
    strip.choose = &ui::label(panel, "ChooseHint", "ВЫБЕРИТЕ МАШИНУ ВНИЗУ", ui::kCentre,
                              {0, -150}, {900, 60}, 32, TextAlign::Centre, ui::kTextDim)
                        .object();

    SceneObject& close = ui::button(panel, "CloseGarag", "✕", ui::kTopRight, {-16, 16}, {64, 64},
                                    [g, &hub] {
                                        g->DestroyCarClose();
                                        hub.CloseGarag();
                                    },
                                    30, Color::hex(0x3A4457, 240));
    close.get<platform::Button>()->cornerRadius = 32;

    SceneObject& body = ui::panel(panel, "Buttons", ui::kBottom, {0, -8}, kStrip);
    ui::label(body, "OwnTitle", "МОИ МАШИНЫ", ui::kTopLeft, {20, 4}, {400, 30}, 20,
              TextAlign::Left, ui::kTextDim);
    ui::label(body, "TrailerTitle", "С ПРИЦЕПОМ", ui::kTopLeft, {20, kTrailerTop - 32},
              {400, 30}, 20, TextAlign::Left, ui::kTextDim);
    strip.noTrailers = &ui::label(body, "NoTrailers",
                                  "ВЫБЕРИТЕ ТЯГАЧ: ЗДЕСЬ ПОЯВЯТСЯ КУПЛЕННЫЕ К НЕМУ ПРИЦЕПЫ",
                                  ui::kTopLeft, {20, kTrailerTop}, {kGridWidth, kRowHeight}, 20,
                                  TextAlign::Left, ui::kTextDim)
                            .object();

    for (int n = 1; n <= GarazhMenu::kCars; ++n) {
        const catalog::Car* car = catalog::car(n);
        SceneObject& b = ui::button(body, "Gcar" + std::to_string(n), carName(n), ui::kTopLeft,
                                    {16, kOwnTop}, {180, kRowHeight}, [g, n] { g->ChangeCar(n); },
                                    car->trailer.empty() ? 17 : 16);
        b.setActive(false);
        menu.Gcar[size_t(n)] = &b;
        menu.Icar[size_t(n)] = vehiclePreviewPrefab(n);
        (car->trailer.empty() ? strip.own : strip.trailers).push_back(n);
    }

    // The actions on the chosen vehicle.
    const Vec2 action{kActionsWidth, 64};
    const float x = -16, top = 16;
    SceneObject& activate = ui::primaryButton(body, "ActivButton", "ВЫБРАТЬ", ui::kTopRight,
                                              {x, top}, action, [g, &hub] {
                                                  g->DestroyCarClose();
                                                  hub.CloseGarag();
                                              });
    SceneObject& custom = ui::button(body, "CustomButton", "ТЮНИНГ", ui::kTopRight,
                                     {x, top + 78}, action, [&hub] { hub.ShowAvtoservice(); });
    SceneObject& service = ui::button(body, "btn_STO_KAS", "ОБСЛУЖИВАНИЕ", ui::kTopRight,
                                      {x, top + 156}, action, [g] { g->OpenStoKAS(); });
    SceneObject& sell = ui::button(body, "SellButton", "ПРОДАТЬ", ui::kTopRight, {x, top + 234},
                                   action, [g] { g->SellCar(); }, 24, ui::kBad.darker(0.2f));
    menu.ActivButton = &activate;
    menu.CustomButton = &custom;
    menu.btn_STO_KAS = &service;
    menu.SellButton = &sell;
    for (SceneObject* o : {&activate, &custom, &service, &sell}) o->setActive(false);

    // The special vehicle's service window; the service station fills it.
    SceneObject& sto = ui::modal(panel, "STO_KAS", "ОБСЛУЖИВАНИЕ АМОФ-15", {1000, 600});
    SceneObject* stoPanel = &sto;
    ui::closeButton(ui::windowOf(sto), "CloseSTO_KAS", [stoPanel] { stoPanel->setActive(false); });
    sto.setActive(false);
    menu.STO_KAS = &sto;

    panel.setActive(false);
    return panel;
}

}  // namespace content
