// The garage: the world above shows the vehicle chosen, standing in the hub's workshop; the strip
// along the bottom holds the owned vehicles, the trailers of the one chosen and the actions.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/hub/city_views.h"
#include "content/hub/panels.h"
#include "content/panel_kit.h"
#include "content/service/station_panels.h"
#include "content/ui_kit.h"
#include "content/vehicles/vehicle_looks.h"
#include "content/vehicles/vehicle_names.h"
#include "content/vehicles/vehicle_templates.h"
#include "hub/city_hub.h"
#include "hub/garage.h"
#include "platform/camera.h"
#include "platform/number_format.h"
#include "platform/scene.h"
#include "platform/scene_ref.h"
#include "platform/show.h"
#include "platform/sprite.h"
#include "state/catalog.h"
#include "state/main_state.h"

namespace content {

namespace {

using platform::Label;
using platform::SceneObject;
using platform::TextAlign;
using platform::Vec2;
using platform::Vec3;

// The strip: a header row, the owned vehicles in at most two rows (paged when they need more),
// the trailers' row, and the actions in a two-by-two block on the right. However many vehicles
// are owned, it stays below the workshop floor, on which the preview stands.
constexpr float kStripWidth = 1248;
constexpr Vec2 kAction{196, 64};
constexpr float kActionsWidth = 2 * kAction.x + 8;
constexpr float kGridWidth = kStripWidth - kActionsWidth - 48;
constexpr int kPerRow = 6;       // vehicles in a row while they all fit on one page
constexpr int kPerRowPaged = 5;  // and beside the page arrows
constexpr int kRowsPerPage = 2;
constexpr float kGap = 4;
constexpr float kRowHeight = 64;
constexpr float kHeader = 46;  // the first row of the owned vehicles, in the strip
constexpr float kTrailerHeader = 28;
constexpr int kTrailerSlots = 4;
constexpr Vec2 kArrow{64, 2 * kRowHeight + kGap};
constexpr float kCaptionInset = 6;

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

// A button's name: the vehicle's, or on a combination's chip, which stands in the row of the
// tractor's trailers, the trailer's alone.
std::string caption(int n) {
    std::string text = carName(n);
    const size_t plus = text.find(" + ");
    if (plus == std::string::npos) return text;
    return text.substr(plus + 3);
}

// The vehicle a combination's tractor drives alone; the number itself for a vehicle alone.
int soloOf(int n) {
    const catalog::Car* car = catalog::car(n);
    if (!car || car->trailer.empty()) return n;
    for (const catalog::Car& c : catalog::cars()) {
        if (c.model == car->model && c.trailer.empty()) return c.number;
    }
    return n;
}

// Keeps the strip in order: pages and packs the shown vehicle and trailer buttons into their
// rows, marks the active one, fits the strip to its rows, and writes which vehicle is active and
// what selling it would give back. When the garage opens, the active vehicle's preview is put up.
class GarageStrip : public platform::Component {
public:
    REYS_REF(SceneObject, Buttons);  // the strip itself
    REYS_REF(Label, ActiveText);
    REYS_REF(Label, RefundText);
    REYS_REF(SceneObject, TrailerTitle);
    REYS_REF(SceneObject, NoTrailers);
    REYS_REF(SceneObject, ChooseHint);  // shown while no vehicle is chosen
    REYS_REF(SceneObject, PrevCars);
    REYS_REF(SceneObject, NextCars);
    GarazhMenu* menu = nullptr;
    std::vector<int> own;       // car numbers of the owned-vehicle buttons, in order
    std::vector<int> trailers;  // car numbers of the combination buttons, in order
    std::array<SceneObject*, GarazhMenu::kCars + 1> slots{};  // each button's place
    std::array<float, GarazhMenu::kCars + 1> fittedWidth{};   // the width its caption fits

    void PrevPage() { page_ = std::max(0, page_ - 1); }
    void NextPage() { ++page_; }  // Update keeps the page in range

    // The first opening wakes the strip; every later one shows it again.
    void Awake() override { opening_ = true; }
    void OnShownChanged(bool shown) override {
        opening_ = shown;
        if (!shown) setCameraFor(false);
    }

    void Update() override {
        setCameraFor(true);
        const int n = Main::carnumber;
        if (opening_) {
            // The stage is never empty on arrival: the active vehicle stands on it. Done here,
            // after the hub has told the previews to carry no cargo.
            opening_ = false;
            if (!menu->preview()) menu->ShowImageCar(n);
            followActive_ = true;
        }
        const std::string name = carName(n);
        ActiveText->text = "АКТИВНО: " + (name.empty() ? std::string("НЕТ МАШИНЫ") : name);
        const garage::Sale sale = garage::saleOf(n);
        RefundText->text = sale.item ? "ПРОДАЖА: " + platform::formatMoney(sale.refund)
                           : catalog::car(n) && n > 0 ? "НЕ ПРОДАЁТСЯ"
                                                      : "";

        std::vector<int> owned;
        for (int car : own) {
            if (menu->Gcar[size_t(car)]->activeSelf()) owned.push_back(car);
        }
        const bool paged = int(owned.size()) > kPerRow * kRowsPerPage;
        const int perRow = paged ? kPerRowPaged : kPerRow;
        const int perPage = perRow * kRowsPerPage;
        const int pages = std::max(1, (int(owned.size()) + perPage - 1) / perPage);
        if (followActive_) {
            followActive_ = false;
            const auto at = std::find(owned.begin(), owned.end(), soloOf(n));
            if (at != owned.end()) page_ = int(at - owned.begin()) / perPage;
        }
        page_ = std::clamp(page_, 0, pages - 1);
        const float left = paged ? 16 + kArrow.x + kGap : 16;
        const float width = paged ? kGridWidth - 2 * (kArrow.x + kGap) : kGridWidth;
        const Vec2 size{(width - float(perRow - 1) * kGap) / float(perRow), kRowHeight};
        int onPage = 0;
        for (int car : own) {
            SceneObject* slot = slots[size_t(car)];
            const auto at = std::find(owned.begin(), owned.end(), car);
            if (at == owned.end()) continue;  // not owned: its button is hidden
            const int index = int(at - owned.begin());
            const bool here = index / perPage == page_;
            slot->setActive(here);
            if (!here) continue;
            const int k = index % perPage;
            const int column = k % perRow, row = k / perRow;
            place(car, size,
                  {left + float(column) * (size.x + kGap),
                   kHeader + float(row) * (kRowHeight + kGap)});
            ++onPage;
        }
        platform::setShown(PrevCars, paged);
        platform::setShown(NextCars, paged);
        PrevCars->get<platform::Button>()->interactable = page_ > 0;
        NextCars->get<platform::Button>()->interactable = page_ < pages - 1;
        PrevCars->findDescendant("Caption")->get<Label>()->color =
            page_ > 0 ? ui::kText : ui::kTextDim.withAlpha(90);
        NextCars->findDescendant("Caption")->get<Label>()->color =
            page_ < pages - 1 ? ui::kText : ui::kTextDim.withAlpha(90);

        // The trailers' row follows the rows of vehicles.
        const int rows = std::clamp((onPage + perRow - 1) / perRow, 1, kRowsPerPage);
        const float header = kHeader + float(rows) * (kRowHeight + kGap);
        const float top = header + kTrailerHeader;
        TrailerTitle->get<platform::UiRect>()->offset.y = header;
        NoTrailers->get<platform::UiRect>()->offset.y = top;
        const Vec2 pair{(kGridWidth - (kTrailerSlots - 1) * kGap) / kTrailerSlots, kRowHeight};
        int shown = 0;
        for (int car : trailers) {
            if (!menu->Gcar[size_t(car)]->activeSelf()) continue;
            place(car, pair, {16 + float(shown) * (pair.x + kGap), top});
            ++shown;
        }
        NoTrailers->setActive(shown == 0);
        if (shown == 0) NoTrailers->get<Label>()->text = noTrailersText(soloOf(n));
        Buttons->get<platform::UiRect>()->size.y = top + kRowHeight + 14;
        for (int car = 1; car <= GarazhMenu::kCars; ++car)
            ui::markChosen(*menu->Gcar[size_t(car)]->get<platform::Button>(), car == n);
        ChooseHint->setActive(!menu->ActivButton->activeSelf() && !menu->SellButton->activeSelf());
    }

private:
    // Why the trailers' row is empty, for the vehicle on show.
    static std::string noTrailersText(int solo) {
        const std::string name = carName(solo);
        if (name.empty()) return "Выберите машину, чтобы увидеть её прицепы";
        if (!garage::pullsTrailers(solo)) return name + " ездит без прицепа";
        if (garage::ownedCombinations(solo).empty()) return "У " + name + " нет купленных прицепов";
        return "Нажмите «" + name + "», чтобы выбрать её прицеп";
    }

    void place(int car, Vec2 size, Vec2 offset) {
        auto* rect = slots[size_t(car)]->get<platform::UiRect>();
        rect->size = size;
        rect->offset = offset;
        if (fittedWidth[size_t(car)] == size.x) return;
        fittedWidth[size_t(car)] = size.x;
        Label* text = menu->Gcar[size_t(car)]->findDescendant("Caption")->get<Label>();
        text->fontSize =
            (catalog::car(car)->trailer.empty() ? ui::kSmallCaption : ui::kPairCaption).size;
        ui::setFitted(*text, caption(car), size - Vec2{2 * kCaptionInset, 4},
                      ui::kSmallestVehicleName);
    }

    // The previews are framed for a view 16 world units wide; on screens narrower than 16:9
    // the garage steps back so that the longest of them still fits between the sides.
    void setCameraFor(bool garage) {
        platform::Camera* camera = scene().mainCamera();
        if (!camera) return;
        float half = kHubHalfHeight;
        if (garage && camera->aspect > 0)
            half = std::max(half, (kPreviewWidth / 2 + 0.5f) / camera->aspect);
        camera->halfHeight = half;
    }

    int page_ = 0;
    bool opening_ = false;
    bool followActive_ = false;
};

// clang-format off
const ui::Row<GarageStrip> kHeaderRows[] = {
    {.kind = ui::Text,   .name = "Title",        .text = "ГАРАЖ",                                                   .anchor = ui::kTopLeft,  .offset = {20, 6},                               .size = {150, 36},                           .style = ui::kTitle.left()},
    {.kind = ui::Text,   .name = "ActiveText",                                                                      .anchor = ui::kTopLeft,  .offset = {170, 6},                              .size = {kStripWidth - 170 - 340, 36},       .style = ui::kBodySmall.left(),                 .binds = &GarageStrip::ActiveText},
    {.kind = ui::Text,   .name = "RefundText",                                                                      .anchor = ui::kTopRight, .offset = {-20, 6},                              .size = {300, 36},                           .style = ui::kNote.right(),                          .binds = &GarageStrip::RefundText},
    {.kind = ui::Text,   .name = "TrailerTitle", .text = "С ПРИЦЕПОМ",                                              .anchor = ui::kTopLeft,  .offset = {20, 0},                               .size = {400, kTrailerHeader},               .style = ui::kCaption.coloured(ui::kTextDim).left(), .binds = &GarageStrip::TrailerTitle},
    {.kind = ui::Text,   .name = "NoTrailers",   .text = "У этой машины нет купленных прицепов",                    .anchor = ui::kTopLeft,  .offset = {20, 0},                               .size = {kGridWidth, kRowHeight},            .style = ui::kNote.left(),                           .binds = &GarageStrip::NoTrailers},
    {.kind = ui::Text,   .name = "ChooseHint",   .text = "Выберите машину, чтобы увидеть, что с ней можно сделать", .anchor = ui::kTopRight, .offset = {-16, kHeader},                        .size = {kActionsWidth, 2 * kRowHeight + 8}, .style = ui::kNote,                                  .binds = &GarageStrip::ChooseHint},
    {.kind = ui::Button, .name = "PrevCars",     .text = "◀",                                                       .anchor = ui::kTopLeft,  .offset = {16, kHeader},                         .size = kArrow,                              .style = ui::kArrowText,                  .binds = &GarageStrip::PrevCars,     .calls = &GarageStrip::PrevPage},
    {.kind = ui::Button, .name = "NextCars",     .text = "▶",                                                       .anchor = ui::kTopLeft,  .offset = {16 + kGridWidth - kArrow.x, kHeader}, .size = kArrow,                              .style = ui::kArrowText,                  .binds = &GarageStrip::NextCars,     .calls = &GarageStrip::NextPage},
};
// clang-format on

}  // namespace

SceneObject& buildGaragePanel(SceneObject& canvas, BrinoCity& hub) {
    // No dimmer: the world above the strip is the workshop with the preview in it.
    SceneObject& panel = platform::uiStretch(canvas, "Garag");
    GarazhMenu& menu = panel.add<GarazhMenu>();
    GarazhMenu* g = &menu;

    // Left of the hub's music switch, which stays in its corner.
    ui::Element close = ui::closeButton(panel, "CloseGarag", [g, &hub] {
        g->DestroyCarClose();
        hub.CloseGarag();
    });
    close.rect()->offset = {-96, 14};

    // The strip: title and the active vehicle on top, the vehicles, their trailers, the actions.
    ui::Element body =
        ui::element(panel, ui::Box, "Buttons", "", ui::kBottom, {0, -8}, {kStripWidth, 230});
    body.panel()->color = ui::kPanel.withAlpha(248);
    auto& strip = body->add<GarageStrip>();
    strip.menu = g;
    strip.Buttons = body;
    ui::build(*body, strip, kHeaderRows);

    for (int n = 1; n <= GarazhMenu::kCars; ++n) {
        const catalog::Car* car = catalog::car(n);
        SceneObject& slot = platform::uiElement(*body, "Slot" + std::to_string(n), ui::kTopLeft,
                                                {16, kHeader}, {180, kRowHeight}, ui::kTopLeft);
        strip.slots[size_t(n)] = &slot;
        ui::Element b = ui::build(slot, menu,
                                  ui::Row<GarazhMenu>{.kind = ui::Button,
                                                      .name = "Gcar" + std::to_string(n),
                                                      .anchor = ui::kTopLeft,
                                                      .offset = {0, 0},
                                                      .size = {180, kRowHeight},
                                                      .calls = &GarazhMenu::ChangeCar,
                                                      .arg = n});
        b.rect()->stretch = true;
        ui::Element text = ui::element(*b, ui::Text, "Caption", "", ui::kCentre, {0, 0},
                                       {168, kRowHeight - 4}, ui::kSmallCaption);
        text.rect()->stretch = true;
        text.rect()->insetLeft = text.rect()->insetRight = kCaptionInset;
        text.rect()->insetTop = text.rect()->insetBottom = 2;
        ui::setFitted(*text.label(), caption(n), {168, kRowHeight - 4}, ui::kSmallestVehicleName);
        b->setActive(false);
        menu.Gcar[size_t(n)] = b;
        menu.Icar[size_t(n)] = garagePreview(n);
        (car->trailer.empty() ? strip.own : strip.trailers).push_back(n);
    }

    // The actions on the chosen vehicle, two by two.
    const float right = -16, left = right - kAction.x - 8, first = kHeader, second = first + 72;
    // clang-format off
    const ui::Row<GarazhMenu> actions[] = {
        {.kind = ui::Primary, .name = "ActivButton",  .text = "ВЫБРАТЬ",      .anchor = ui::kTopRight, .offset = {left, first},   .size = kAction,                                     .binds = &GarazhMenu::ActivButton},
        {.kind = ui::Danger,  .name = "SellButton",   .text = "ПРОДАТЬ",      .anchor = ui::kTopRight, .offset = {right, first},  .size = kAction, .style = ui::kSmallButtonText, .binds = &GarazhMenu::SellButton,   .calls = &GarazhMenu::SellCar},
        {.kind = ui::Button,  .name = "CustomButton", .text = "ТЮНИНГ",       .anchor = ui::kTopRight, .offset = {left, second},  .size = kAction, .style = ui::kSmallButtonText, .binds = &GarazhMenu::CustomButton},
        {.kind = ui::Button,  .name = "btn_STO_KAS",  .text = "ОБСЛУЖИВАНИЕ", .anchor = ui::kTopRight, .offset = {right, second}, .size = kAction, .style = ui::kTightButtonText, .binds = &GarazhMenu::btn_STO_KAS,  .calls = &GarazhMenu::OpenStoKAS},
    };
    // clang-format on
    ui::build(*body, menu, actions);
    // The activate button's choice is already written; it closes the garage on the way out.
    menu.ActivButton->get<platform::Button>()->onTap = [g, &hub] {
        g->DestroyCarClose();
        hub.CloseGarag();
    };
    menu.CustomButton->get<platform::Button>()->onTap = [&hub] { hub.ShowAvtoservice(); };
    menu.SellButton->get<platform::Button>()->color = ui::kBad.darker(0.2f);
    for (SceneObject* o : {menu.ActivButton.get(), menu.CustomButton.get(), menu.btn_STO_KAS.get(),
                           menu.SellButton.get()})
        o->setActive(false);

    // The special vehicle's service window.
    menu.STO_KAS = &buildStoKasPanel(panel, hub);

    panel.setActive(false);
    return panel;
}

}  // namespace content
