// The garage: the world above shows the vehicle chosen, standing in the hub's workshop; the strip
// along the bottom holds the owned vehicles, the trailers of the one chosen and the actions.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/hub/panels.h"
#include "content/hub/vehicle_names.h"
#include "content/service/station_panels.h"
#include "content/ui_kit.h"
#include "content/vehicles/vehicle_looks.h"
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
using platform::Label;
using platform::SceneObject;
using platform::TextAlign;
using platform::Vec2;
using platform::Vec3;

// The strip: a header row, the owned vehicles in rows, the trailers' row, and the actions in a
// two-by-two block on the right. It grows upwards with the rows of vehicles.
constexpr float kStripWidth = 1248;
constexpr Vec2 kAction{196, 64};
constexpr float kActionsWidth = 2 * kAction.x + 8;
constexpr float kGridWidth = kStripWidth - kActionsWidth - 48;
constexpr int kPerRow = 6;
constexpr float kGap = 4;
constexpr float kRowHeight = 64;
constexpr float kHeader = 46;  // the first row of the owned vehicles, in the strip
constexpr float kTrailerHeader = 28;
constexpr int kTrailerSlots = 4;

const Color kChosen = Color::hex(0x5A4520, 245);

// The room the previews are framed in: the hub's camera looks at x = 0 and sees the workshop
// floor (y = 0) at mid-height, so above the strip there are 16 by 4.5 world units to fill.
constexpr float kPreviewWidth = 14.5f;
constexpr float kPreviewHeight = 3.4f;
constexpr float kPreviewLargest = 1.25f;  // small vehicles are drawn up to this much larger

// The bounds of every drawing in an object's tree, in the object's own axes (previews are
// built unrotated).
void addBounds(const SceneObject& o, Vec2 at, Vec2& lo, Vec2& hi, bool& any) {
    if (const auto* sprite = o.get<platform::Sprite>()) {
        Vec2 a, b;
        if (vehicles::drawingBounds(sprite->drawing, a, b)) {
            lo = any ? Vec2{std::min(lo.x, at.x + a.x), std::min(lo.y, at.y + a.y)} : at + a;
            hi = any ? Vec2{std::max(hi.x, at.x + b.x), std::max(hi.y, at.y + b.y)} : at + b;
            any = true;
        }
    }
    for (const auto& child : o.children()) {
        addBounds(*child, at + child->localPosition().xy(), lo, hi, any);
    }
}

void scaleTree(SceneObject& o, float k) {
    for (const auto& child : o.children()) {
        Vec3 p = child->localPosition();
        child->setLocalPosition({p.x * k, p.y * k, p.z});
        scaleTree(*child, k);
    }
    for (auto* sprite : o.getAll<platform::Sprite>()) {
        sprite->drawing = sprite->drawing.transformed({0, 0}, {k, k});
    }
}

// The garage's template of car number n: the vehicle as the driving template draws it, inside
// the copy that the garage places, moved so that it stands on the workshop floor in the middle
// of the view, and scaled to fill it without passing its edges.
platform::Prefab garagePreview(int n) {
    platform::Prefab vehicle = vehiclePreviewPrefab(n);
    const std::optional<Vec3> spot = garage::previewPosition(n);
    if (!vehicle || !spot) return vehicle;
    return [vehicle, spot = *spot](SceneObject& root) {
        SceneObject& body = root.createChild("Vehicle");
        vehicle(body);
        Vec2 lo, hi;
        bool any = false;
        addBounds(body, {0, 0}, lo, hi, any);
        if (!any) return;
        const float k =
            std::min({kPreviewLargest, kPreviewWidth / (hi.x - lo.x), kPreviewHeight / hi.y});
        scaleTree(body, k);
        // The wheels touch y = 0 in the vehicle's axes.
        body.setLocalPosition({-spot.x - (lo.x + hi.x) / 2 * k, -spot.y, 0});
    };
}

// Keeps the strip in order: packs the shown vehicle and trailer buttons into their rows, marks
// the active one, fits the strip to its rows, and writes which vehicle is active and what selling
// it would give back.
class GarageStrip : public platform::Component {
public:
    GarazhMenu* menu = nullptr;
    std::vector<int> own;       // car numbers of the owned-vehicle buttons, in order
    std::vector<int> trailers;  // car numbers of the combination buttons, in order
    SceneObject* strip = nullptr;
    Label* active = nullptr;
    Label* refund = nullptr;
    SceneObject* trailerTitle = nullptr;
    SceneObject* noTrailers = nullptr;
    SceneObject* choose = nullptr;  // the hint over the empty workshop

    void Update() override {
        const int n = Main::carnumber;
        const std::string name = carName(n);
        active->text = "АКТИВНО: " + (name.empty() ? std::string("НЕТ МАШИНЫ") : name);
        const garage::Sale sale = garage::saleOf(n);
        refund->text = sale.item ? "ПРОДАЖА: " + platform::formatInt(sale.refund) + " R"
                       : catalog::car(n) && n > 0 ? "НЕ ПРОДАЁТСЯ"
                                                  : "";

        const Vec2 own{(kGridWidth - (kPerRow - 1) * kGap) / kPerRow, kRowHeight};
        int shown = 0;
        for (int car : this->own) {
            SceneObject* b = menu->Gcar[size_t(car)];
            if (!b->activeSelf()) continue;
            place(*b, own,
                  {16 + float(shown % kPerRow) * (own.x + kGap),
                   kHeader + float(shown / kPerRow) * (kRowHeight + kGap)});
            mark(*b, car == n);
            ++shown;
        }
        // The trailers' row follows the last row of vehicles.
        const int rows = std::max(1, (shown + kPerRow - 1) / kPerRow);
        const float header = kHeader + float(rows) * (kRowHeight + kGap);
        const float top = header + kTrailerHeader;
        trailerTitle->get<platform::UiRect>()->offset.y = header;
        noTrailers->get<platform::UiRect>()->offset.y = top;
        const Vec2 pair{(kGridWidth - (kTrailerSlots - 1) * kGap) / kTrailerSlots, kRowHeight};
        shown = 0;
        for (int car : trailers) {
            SceneObject* b = menu->Gcar[size_t(car)];
            if (!b->activeSelf()) continue;
            place(*b, pair, {16 + float(shown) * (pair.x + kGap), top});
            mark(*b, car == n);
            ++shown;
        }
        noTrailers->setActive(shown == 0);
        strip->get<platform::UiRect>()->size.y = top + kRowHeight + 14;
        choose->setActive(menu->preview() == nullptr);
    }

private:
    static void place(SceneObject& b, Vec2 size, Vec2 offset) {
        auto* rect = b.get<platform::UiRect>();
        rect->size = size;
        rect->offset = offset;
    }
    static void mark(SceneObject& b, bool chosen) {
        b.get<platform::Button>()->color = chosen ? kChosen : ui::kButton;
    }
};

// A button's caption: the vehicle, and on a line of its own the trailer.
std::string caption(int n) {
    const std::string text = carName(n);
    const size_t plus = text.find(" + ");
    if (plus == std::string::npos) return breakAtHyphens(text);
    return breakAtHyphens(text.substr(0, plus)) + " +\n" + breakAtHyphens(text.substr(plus + 3));
}

}  // namespace

SceneObject& buildGaragePanel(SceneObject& canvas, BrinoCity& hub) {
    // No dimmer: the world above the strip is the workshop with the preview in it.
    SceneObject& panel = platform::uiStretch(canvas, "Garag");
    GarazhMenu& menu = panel.add<GarazhMenu>();
    GarazhMenu* g = &menu;

    auto& strip = panel.createChild("Strip").add<GarageStrip>();
    strip.menu = g;
    strip.choose = &ui::old::label(panel, "ChooseHint", "ВЫБЕРИТЕ МАШИНУ ВНИЗУ", ui::kCentre, {0, -140},
                              {900, 60}, 32, TextAlign::Centre, ui::kTextDim)
                        .object();

    // Left of the hub's music switch, which stays in its corner.
    SceneObject& close = ui::old::button(
        panel, "CloseGarag", "✕", ui::kTopRight, {-96, 14}, {64, 64},
        [g, &hub] {
            g->DestroyCarClose();
            hub.CloseGarag();
        },
        30, Color::hex(0x3A4457, 240));
    close.get<platform::Button>()->cornerRadius = 32;

    // The strip: title and the active vehicle on top, the vehicles, their trailers, the actions.
    SceneObject& body = ui::old::panel(panel, "Buttons", ui::kBottom, {0, -8}, {kStripWidth, 230});
    strip.strip = &body;
    Label& title = ui::old::label(body, "Title", "ГАРАЖ", ui::kTopLeft, {20, 6}, {150, 36}, 30,
                             TextAlign::Left, ui::kAccent);
    title.bold = true;
    strip.active = &ui::old::label(body, "ActiveText", "", ui::kTopLeft, {170, 6},
                              {kStripWidth - 170 - 340, 36}, 22, TextAlign::Left);
    strip.active->wrap = false;
    strip.refund = &ui::old::label(body, "RefundText", "", ui::kTopRight, {-20, 6}, {300, 36}, 20,
                              TextAlign::Right, ui::kTextDim);
    strip.trailerTitle = &ui::old::label(body, "TrailerTitle", "С ПРИЦЕПОМ", ui::kTopLeft, {20, 0},
                                    {400, kTrailerHeader}, 18, TextAlign::Left, ui::kTextDim)
                              .object();
    strip.noTrailers =
        &ui::old::label(body, "NoTrailers", "У ВЫБРАННОЙ МАШИНЫ НЕТ КУПЛЕННЫХ ПРИЦЕПОВ", ui::kTopLeft,
                   {20, 0}, {kGridWidth, kRowHeight}, 20, TextAlign::Left, ui::kTextDim)
             .object();

    for (int n = 1; n <= GarazhMenu::kCars; ++n) {
        const catalog::Car* car = catalog::car(n);
        SceneObject& b = ui::old::button(
            body, "Gcar" + std::to_string(n), caption(n), ui::kTopLeft, {16, kHeader},
            {180, kRowHeight}, [g, n] { g->ChangeCar(n); }, car->trailer.empty() ? 16 : 15);
        // The strip resizes the buttons; their captions follow.
        auto* text = b.findDescendant("Caption")->get<platform::UiRect>();
        text->stretch = true;
        text->insetLeft = text->insetRight = 6;
        text->insetTop = text->insetBottom = 2;
        b.setActive(false);
        menu.Gcar[size_t(n)] = &b;
        menu.Icar[size_t(n)] = garagePreview(n);
        (car->trailer.empty() ? strip.own : strip.trailers).push_back(n);
    }

    // The actions on the chosen vehicle, two by two.
    const float right = -16, left = right - kAction.x - 8, first = kHeader, second = first + 72;
    SceneObject& activate = ui::old::primaryButton(body, "ActivButton", "ВЫБРАТЬ", ui::kTopRight,
                                              {left, first}, kAction, [g, &hub] {
                                                  g->DestroyCarClose();
                                                  hub.CloseGarag();
                                              });
    SceneObject& sell = ui::old::button(
        body, "SellButton", "ПРОДАТЬ", ui::kTopRight, {right, first}, kAction,
        [g] { g->SellCar(); }, 22, ui::kBad.darker(0.2f));
    SceneObject& custom = ui::old::button(
        body, "CustomButton", "ТЮНИНГ", ui::kTopRight, {left, second}, kAction,
        [&hub] { hub.ShowAvtoservice(); }, 22);
    SceneObject& service = ui::old::button(
        body, "btn_STO_KAS", "ОБСЛУЖИВАНИЕ", ui::kTopRight, {right, second}, kAction,
        [g] { g->OpenStoKAS(); }, 18);
    menu.ActivButton = &activate;
    menu.CustomButton = &custom;
    menu.btn_STO_KAS = &service;
    menu.SellButton = &sell;
    for (SceneObject* o : {&activate, &custom, &service, &sell}) o->setActive(false);

    // The special vehicle's service window.
    menu.STO_KAS = &buildStoKasPanel(panel, hub);

    panel.setActive(false);
    return panel;
}

}  // namespace content
