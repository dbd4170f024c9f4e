// The parts shop, inside the service station's window: a tile per family (pads, tanks, springs,
// engines); each opens the family's page with the vehicle's items on the left, the chosen item's
// card on the right and the buy button or the installed sign under it.

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/gate.h"
#include "content/panel_kit.h"
#include "content/service/part_drawings.h"
#include "content/service/part_names.h"
#include "content/service/station_panels.h"
#include "content/vehicles/vehicle_names.h"
#include "platform/number_format.h"
#include "service/parts_tables.h"
#include "service/service_station.h"
#include "state/main_state.h"

namespace content {

namespace {

using platform::Color;
using platform::Label;
using platform::SceneObject;
using service::Family;
using ui::Vec2;

constexpr Vec2 kShop{1180, 596};  // the window below its title bar
constexpr Vec2 kTile{266, 400};
constexpr Vec2 kList{420, 440};
// With the 12 of margin that itemButton and refresh put on the left, 396 leaves 12 on the right of
// the 420 wide list as well.
constexpr Vec2 kItem{396, 100};
// The card starts 16 right of the list, at x 460, and ends at 1156, which leaves the same margin
// of 24 that the list has on the left. Its bottom at 60 + 440 = 500 stays clear of the bottom
// buttons, whose top is at 596 - 16 - 68 = 512.
constexpr Vec2 kCard{696, 440};
constexpr float kTop = 60;
constexpr Vec2 kBottomButton{320, 68};

const Color kShopColour = Color::hex(0x141A24, 255);
const Color kCardColour = Color::hex(0x1D2532, 252);
const Color kChosen = Color::hex(0x5A4520, 245);

// A family: its panel and buttons (named by the station's fields and operations), how it is
// introduced, and where its items and detail panels are kept.
struct FamilyLook {
    Family family;
    const char* prefix;  // items are "N" + prefix + n, details "P" + prefix + n
    const char* panel;
    // Pointers to members let one table drive four sets of the station's fields: buildPage and
    // pageButtons write the objects they create into sto through them, so a row must name fields
    // and operations of one and the same family.
    platform::Ref<SceneObject> Sto::*panelField;
    const char* open;
    void (Sto::*show)();
    // Shared by all the item buttons of a family; each button passes its own item number as the
    // argument.
    void (Sto::*choose)(int32_t);
    const char* buyName;
    platform::Ref<SceneObject> Sto::*buyField;
    void (Sto::*buy)();
    const char* boughtName;
    platform::Ref<SceneObject> Sto::*boughtField;
    const char* closeName;
    void (Sto::*close)();
    // Returns a view of the station's own array, so writing through the span fills the field
    // itself. It is indexed by item number, which starts at 1; buildPage leaves slot 0 alone.
    std::span<SceneObject*> (*items)(Sto&);
    std::span<SceneObject*> (*details)(Sto&);
    // Used twice: as the caption of the family's tile and as the heading of its page.
    const char* title;
    const char* subtitle;
};

// clang-format off
const FamilyLook kFamilies[] = {
    {Family::Pads,    "Kol", "PanelBuyKol",    &Sto::PanelBuyKol,    "ShowKol",    &Sto::ShowKol,    &Sto::ShowNkol,
     "BBuyKol", &Sto::BBuyKol, &Sto::BuyNewKol,   "BBoughtKol", &Sto::BBoughtKol, "CloseBuyKolPanel",   &Sto::CloseBuyKolPanel,
     [](Sto& s) { return std::span<SceneObject*>(s.NKol); }, [](Sto& s) { return std::span<SceneObject*>(s.PKol); },
     "ТОРМОЗНЫЕ КОЛОДКИ", "Тормозят сильнее\nи служат дольше."},
    {Family::Tanks,   "Bak", "PanelBuyBak",    &Sto::PanelBuyBak,    "ShowBak",    &Sto::ShowBak,    &Sto::ShowNbak,
     "BBuyBak", &Sto::BBuyBak, &Sto::BuyNewBak,   "BBoughtBak", &Sto::BBoughtBak, "CloseBuyBakPanel",   &Sto::CloseBuyBakPanel,
     [](Sto& s) { return std::span<SceneObject*>(s.NBak); }, [](Sto& s) { return std::span<SceneObject*>(s.PBak); },
     "ТОПЛИВНЫЕ БАКИ",    "Больше топлива\nна дальний рейс."},
    {Family::Springs, "Res", "PanelBuyRessor", &Sto::PanelBuyRessor, "ShowRes",    &Sto::ShowRes,    &Sto::ShowNres,
     "BBuyRes", &Sto::BBuyRes, &Sto::BuyNewRes,   "BBoughtRes", &Sto::BBoughtRes, "CloseResBuyPanel",   &Sto::CloseResBuyPanel,
     [](Sto& s) { return std::span<SceneObject*>(s.NRes); }, [](Sto& s) { return std::span<SceneObject*>(s.PRes); },
     "РЕССОРЫ",           "Больше груза\nза один рейс."},
    {Family::Engines, "Mot", "PanelBuyMotor",  &Sto::PanelBuyMotor,  "ShowMotors", &Sto::ShowMotors, &Sto::ShowNmot,
     "BBuy",    &Sto::BBuy,    &Sto::BuyNewMotor, "BBought",    &Sto::BBought,    "CloseBuyMotorPanel", &Sto::CloseBuyMotorPanel,
     [](Sto& s) { return std::span<SceneObject*>(s.NMot); }, [](Sto& s) { return std::span<SceneObject*>(s.PMot); },
     "ДВИГАТЕЛИ",         "Тяга, скорость\nи расход топлива."},
};
// clang-format on

std::string money(int32_t roubles) { return platform::formatMoney(roubles); }
std::string number(float value) { return platform::formatGeneral(value); }
// Starts with a space so that it can be appended straight to a figure: now("60 Л") gives " (СЕЙЧАС
// 60 Л)". The unit has to be part of the value passed in.
std::string now(const std::string& value) { return " (СЕЙЧАС " + value + ")"; }
// The speedometer's figure for a motor speed.
std::string speed(float motorSpeed) {
    // The sign of the motor speed is dropped before dividing by 20, so 1800 and -1800 both stand
    // for 90.
    return platform::formatPattern(std::fabs(motorSpeed) / 20.0, "0 КМ/Ч");
}

// What an item says for the vehicle at the station: its name, price, figures and a note.
struct Description {
    bool offered = false;  // the tables have a row for the vehicle and the item
    std::string name, price, note;
    std::vector<std::string> lines;
};

// Some parts are sold whatever the balance: the player is told what that means for the money.
constexpr const char* kOnCredit =
    "\nМожно купить и в долг: если денег не хватит, счёт уйдёт в минус.";

// Looks the item up in the parts tables and sets its figures beside those the station holds for
// the vehicle now. When the lookup finds nothing, the result keeps offered false and its texts and
// lines empty, and refresh then blanks the card. It is called again on each refresh, so it must
// stay free of side effects.
Description describe(Family family, int n, const Sto& sto) {
    Description d;
    // The tables go by selection, not by the item's number on the page. The two can differ, so the
    // number itself must not be handed to the offer lookups.
    const int selection = service::selectionOf(family, n);
    switch (family) {
        case Family::Pads:
            if (auto offer = service::padOffer(sto.carnumber, selection)) {
                d.offered = true;
                d.name = std::string("КОЛОДКИ ") + padName(selection);
                d.price = money(offer->part.price);
                d.lines = {"ТОРМОЖЕНИЕ: " + number(offer->part.brakeForce) +
                               now(number(sto.maxbrakeForce)),
                           "РЕСУРС: " + number(offer->part.life) + " КМ" +
                               now(number(sto.kolodkiResMax) + " КМ")};
                d.note = "Новые колодки ставятся с полным ресурсом.";
                // The credit remark belongs only to offers that do not need the balance to cover
                // the price; for the others the note ends here.
                if (!offer->needsBalance) d.note += kOnCredit;
            }
            break;
        case Family::Tanks:
            if (auto offer = service::tankOffer(sto.carnumber, selection)) {
                d.offered = true;
                d.name = tankName(offer->part.size);
                d.price = money(offer->part.price);
                d.lines = {"ОБЪЁМ: " + number(offer->part.size) + " Л" +
                           now(number(sto.maxfuel) + " Л")};
                d.note = "Новый бак ставится полным: топливо входит в цену.";
                if (!offer->needsBalance) d.note += kOnCredit;
            }
            break;
        case Family::Springs:
            if (auto offer = service::springOffer(sto.carnumber, selection)) {
                d.offered = true;
                d.name = springName(selection);
                d.price = money(offer->part.price);
                d.lines = {"ГРУЗОПОДЪЁМНОСТЬ: " + number(offer->part.carrying) +
                           now(number(sto.carrying))};
                // Unlike the other families, springs get the credit remark without a look at any
                // needsBalance flag.
                d.note =
                    std::string("Грузоподъёмность решает, сколько платят за груз.") + kOnCredit;
            }
            break;
        case Family::Engines:
            // Engines are looked up by selection alone, without the vehicle's number, so offered
            // here does not tell whether this vehicle may take the engine. That shows in which
            // item buttons are active.
            if (const service::Engine* e = service::engine(selection)) {
                d.offered = true;
                d.name = engineName(e->number);
                d.price = money(e->price);
                // Five lines, exactly as many as buildCard makes labels for. A sixth would be
                // dropped without notice by the loop in refresh, so both places have to grow
                // together.
                d.lines = {"РАЗГОН: " + number(e->acceleration) + now(number(sto.maxacceleration)),
                           "СКОРОСТЬ: " + speed(e->topSpeed) + now(speed(sto.maxspeed)),
                           "РАСХОД: " + number(e->consumption) + " Л НА 100 КМ" +
                               now(number(sto.maxdamage)),
                           "РЕСУРС: " + number(e->life) + " КМ", "ТОПЛИВО: " + fuelName(e->fuel)};
                d.note = "Новый двигатель ставится без износа.";
                if (!e->needsBalance) d.note += kOnCredit;
            }
            break;
    }
    return d;
}

// The picture of an item: what the item installs looks the same on every vehicle.
platform::Drawing drawPicture(Family family, int n) {
    const int selection = service::selectionOf(family, n);
    switch (family) {
        case Family::Pads:
            return service_art::brakePads(selection);
        case Family::Tanks:
            return service_art::fuelTank(selection);
        case Family::Springs:
            return service_art::springs(selection);
        case Family::Engines:
            // The pointer is dereferenced at once, so n has to be an engine the table knows.
            return service_art::engine(*service::engine(n));
    }
    return {};
}

// Each item's picture is drawn once a run: the town's station and the road's mechanic show the
// same shop, and copies of a drawing share its shapes. Scenes may be built on a loading thread.
platform::Drawing pictureOf(Family family, int n) {
    // Both statics are shared by every shop built in the process. The lock is held through the
    // drawing as well, so a second thread asking for the same picture waits for the finished one
    // and never sees the empty entry.
    static std::mutex guard;
    static std::map<std::pair<Family, int>, platform::Drawing> drawn;
    const std::lock_guard lock(guard);
    // Inserts an empty drawing when the key is new and says so in the second value. A picture
    // already there is left as it is, so drawPicture runs just for fresh keys.
    auto [it, fresh] = drawn.try_emplace({family, n});
    if (fresh) it->second = drawPicture(family, n);
    // Returned by value: the copy is made before the lock is released, so the caller holds no
    // reference into the shared map.
    return it->second;
}

// An item's detail panel and the labels it refreshes.
struct Card {
    int n = 0;
    // The same object that buildPage stores in the station's details array; whether it is active
    // tells refresh that this card is the one on show.
    SceneObject* panel = nullptr;
    Label* name = nullptr;
    Label* price = nullptr;
    Label* note = nullptr;
    std::vector<Label*> lines;
};

// What ShopTexts needs to refresh one family's page. The pointers do not own anything: look points
// into the constant table, the rest at objects and labels of the scene, which have to live as long
// as the component uses them.
struct Page {
    const FamilyLook* look = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* hint = nullptr;
    // Shown when the vehicle has no item in this family. The hint needs at least one shown item,
    // so the two never appear together.
    SceneObject* empty = nullptr;
    Label* vehicle = nullptr;
    std::vector<std::pair<int, SceneObject*>> items;  // in item order
    std::vector<Card> cards;
};

// Keeps the shop's pages in order while they are open: stacks the shown items, writes their
// captions and the shown card's figures for the vehicle at the station, marks the chosen item.
class ShopTexts : public platform::Component {
public:
    // Has to be set before the first Update, which reads it without a check; buildPartsShop does
    // so right after adding the component.
    Sto* sto = nullptr;
    Label* vehicle = nullptr;
    std::vector<Page> pages;

    // Rebuilds the texts from the station's present state each time, so a change of vehicle, a
    // purchase or a new choice needs no notice to this class. The name is written to the shop's
    // label first because refresh copies it from there to the page. Pages that are not visible are
    // passed over.
    void Update() override {
        const std::string name = carName(sto->carnumber);
        vehicle->text = name;
        for (Page& page : pages) {
            if (page.panel->activeInHierarchy()) refresh(page);
        }
    }

private:
    // Reads which items and cards are active but never switches them itself; it only lays out and
    // captions what it finds. The empty notice and the hint are the two objects it turns on and
    // off.
    void refresh(Page& page) {
        page.vehicle->text = vehicle->text;
        int shown = 0;
        for (auto& [n, item] : page.items) {
            if (!item->activeSelf()) continue;
            auto* rect = item->get<platform::UiRect>();
            // Places go by the count of shown items, not by item number, so hidden items leave no
            // holes: with items 1 and 3 shown, they sit at y 12 and 12 + 110 = 122.
            rect->offset = {12, 12 + float(shown) * (kItem.y + 10)};
            ++shown;
            const Description d = describe(page.look->family, n, *sto);
            item->findDescendant("Caption")->get<Label>()->text = d.name + "\n" + d.price;
            // The size test comes first and guards the index that follows it: a number beyond the
            // end of the array counts as not chosen.
            const bool chosen = n < int(page.look->details(*sto).size()) &&
                                page.look->details(*sto)[size_t(n)]->activeSelf();
            item->get<platform::Button>()->color = chosen ? kChosen : ui::kButton;
        }
        page.empty->setActive(shown == 0);
        bool anyCard = false;
        for (Card& card : page.cards) {
            if (!card.panel->activeSelf()) continue;
            anyCard = true;
            const Description d = describe(page.look->family, card.n, *sto);
            card.name->text = d.name;
            // Without an offer the label is emptied, so the word for the price does not stand
            // there with no figure after it.
            card.price->text = d.offered ? "ЦЕНА: " + d.price : "";
            card.note->text = d.note;
            // Goes through the labels, not the lines, so that unused ones are cleared: pads fill
            // two and blank the other three, and nothing stays from an earlier text.
            for (size_t l = 0; l < card.lines.size(); ++l)
                card.lines[l]->text = l < d.lines.size() ? d.lines[l] : "";
        }
        // The hint takes the place of the card, so it has to go as soon as any card is active.
        page.hint->setActive(!anyCard && shown > 0);
    }
};

// Creates one item's card with empty labels; refresh writes them once the card is active. All
// cards of a page lie at the same spot, so no more than one should be active at a time. The
// object's name joins "P", the prefix and the number, as in "PKol2".
Card buildCard(SceneObject& page, const FamilyLook& look, int n, const platform::Drawing& picture) {
    Card card;
    card.n = n;
    auto box = ui::element(page, ui::Box, "P" + std::string(look.prefix) + std::to_string(n), "",
                           ui::kTopLeft, {kList.x + 40, kTop}, kCard);
    box.panel()->color = kCardColour;
    card.panel = box;
    auto stage = ui::element(box, ui::Box, "Stage", "", ui::kTopLeft, {16, 16}, {260, 190});
    stage.panel()->color = Color::hex(0x2E3A4E, 255);
    ui::image(stage, "Picture", picture, ui::kCentre, {0, 0}, {236, 168}, service_art::kPartAspect);
    card.name = ui::element(box, ui::Text, "Name", "", ui::kTopLeft, {296, 16}, {384, 48},
                            ui::kRowFigure.left())
                    .label();
    // The rows are 36 apart from y 70, so the fifth ends at 70 + 4 * 36 + 34 = 248, above the note
    // that starts at 262.
    for (int l = 0; l < 5; ++l) {
        Label* line = ui::element(box, ui::Text, "Line" + std::to_string(l + 1), "", ui::kTopLeft,
                                  {296, 70 + float(l) * 36}, {384, 34}, ui::kSpecText.left())
                          .label();
        // A row is 34 high with 2 to the next one, so a long text that wrapped would run into the
        // line below.
        line->wrap = false;
        card.lines.push_back(line);
    }
    card.note = ui::element(box, ui::Text, "Note", "", ui::kTopLeft, {16, 262}, {kCard.x - 32, 90},
                            ui::kCardNote.left())
                    .label();
    card.price = ui::element(box, ui::Text, "Price", "", ui::kBottomLeft, {16, -14},
                             {kCard.x - 32, 52}, ui::kPrice.left().coloured(ui::kAccent))
                     .label();
    box->setActive(false);
    return card;
}

// An item's button on the page's list: its caption right of its picture; hidden until the
// vehicle at the station may take the item.
ui::Element itemButton(SceneObject& list, Sto& sto, const FamilyLook& look, int n,
                       const platform::Drawing& picture) {
    const std::string p = look.prefix;
    // The caption's text is only a blank here; refresh replaces it with the name and price for the
    // vehicle at the station. The offset is provisional too, since refresh stacks the shown items.
    ui::Row<Sto> row{.kind = ui::Button,
                     .name = "N" + p + std::to_string(n),
                     .text = " ",
                     .anchor = ui::kTopLeft,
                     .offset = {12, 12},
                     .size = kItem,
                     .style = ui::kListButtonText.left(),
                     .calls = look.choose,
                     .arg = n};
    auto item = ui::build(list, sto, row);
    auto* caption = item->findDescendant("Caption")->get<platform::UiRect>();
    // Anchor and pivot are set together so that the offset runs from the button's top left corner
    // to the caption's own. The picture covers x 10 to 130, the caption 140 to 386, inside the 396
    // wide button.
    caption->anchor = caption->pivot = ui::kTopLeft;
    caption->offset = {140, 4};
    caption->size = {kItem.x - 150, kItem.y - 8};
    // The pivot in the middle of the left edge matches the anchor, so the picture starts 10 from
    // the button's left side and is centred in its height.
    ui::image(item, "Picture", picture, {0, 0.5f}, {10, 0}, {120, 86}, service_art::kPartAspect)
        .rect()
        ->pivot = {0, 0.5f};
    item->setActive(false);
    return item;
}

// The page's buttons at the bottom: buy (or the sign of a part installed) and back.
void pageButtons(SceneObject& panel, Sto& sto, const FamilyLook& look) {
    // The row's binds entry puts the button into the station's field; the code at the end of this
    // function relies on that when it hides the button through the same field.
    auto buy = ui::build(panel, sto,
                         ui::Row<Sto>{.kind = ui::Primary,
                                      .name = look.buyName,
                                      .text = "КУПИТЬ",
                                      .anchor = ui::kBottomRight,
                                      .offset = {-24, -16},
                                      .size = {340, kBottomButton.y},
                                      .binds = look.buyField,
                                      .calls = look.buy});
    // A part for no vehicle of the player's would be paid for and fitted to nothing.
    ui::gate(buy, [&sto] { return sto.shopRefusal(); });
    // Has the same corner, offset and size as the buy button, so the sign takes the button's
    // place. Only one of the two should be active at a time.
    auto bought = ui::element(panel, ui::Box, look.boughtName, "УСТАНОВЛЕНО", ui::kBottomRight,
                              {-24, -16}, {340, kBottomButton.y}, ui::kBigButtonText);
    bought.panel()->color = ui::kGood.withAlpha(235);
    // A plain element has no binds entry, so the station's field is filled by hand.
    sto.*look.boughtField = bought;
    ui::build(panel, sto,
              ui::Row<Sto>{.kind = ui::Button,
                           .name = look.closeName,
                           .text = "◀ РАЗДЕЛЫ",
                           .anchor = ui::kBottomLeft,
                           .offset = {24, -16},
                           .size = kBottomButton,
                           .calls = look.close});
    (sto.*look.buyField)->setActive(false);
    // Both start hidden, so a page shows neither the button nor the sign until one of them is
    // switched on.
    bought->setActive(false);
}

// Builds a family's page, hidden, and connects it both ways: the station gets its panel, item
// buttons, cards and bottom buttons through the fields named in look, and the returned Page gives
// ShopTexts the same objects to refresh.
Page buildPage(SceneObject& shop, Sto& sto, const FamilyLook& look) {
    Page page;
    // Keeps the address, so look must outlive the page. The rows of kFamilies do; a temporary
    // would leave the pointer dangling.
    page.look = &look;
    const std::string p = look.prefix;
    auto panel = ui::element(shop, ui::Box, look.panel, "", ui::kTopLeft, {0, 0}, kShop);
    panel.panel()->color = kShopColour;
    panel.panel()->outlineWidth = 0;
    page.panel = panel;
    sto.*look.panelField = panel;
    // The family's prefix keeps the names of the four pages apart, as in "KolTitle" and
    // "BakTitle".
    ui::element(panel, ui::Text, p + "Title", look.title, ui::kTopLeft, {24, 8}, {600, 44},
                ui::kCardTitle.left());
    page.vehicle = ui::element(panel, ui::Text, p + "Vehicle", "", ui::kTopRight, {-24, 8},
                               {520, 44}, ui::kBody.right())
                       .label();

    auto list = ui::element(panel, ui::Box, p + "List", "", ui::kTopLeft, {24, kTop}, kList);
    list.panel()->color = kCardColour;
    page.empty =
        ui::element(list, ui::Text, p + "Empty", "Для этой машины таких деталей нет.", ui::kCentre,
                    {0, 0}, {kList.x - 40, 120}, ui::kBody.coloured(ui::kTextDim));
    // Has the card's position and size, so the request to choose stands where the chosen card will
    // appear.
    page.hint =
        ui::element(panel, ui::Text, p + "Hint", "Выберите деталь в списке слева.", ui::kTopLeft,
                    {kList.x + 40, kTop}, kCard, ui::kBody.coloured(ui::kTextDim));

    // Both spans look into the station's arrays, which need room for index last, since the loop
    // runs up to and including it.
    std::span<SceneObject*> items = look.items(sto), details = look.details(sto);
    const int last = service::lastItem(look.family);
    for (int n = 1; n <= last; ++n) {
        // A selection of 0 marks a number without an item. It gets no button, card or array entry,
        // and the numbers after it are not shifted, so an item's index stays its own number.
        if (service::selectionOf(look.family, n) == 0) continue;  // no item 33
        // The list and the card show one picture: drawn once, it is kept once.
        const platform::Drawing picture = pictureOf(look.family, n);
        auto item = itemButton(list, sto, look, n, picture);
        items[size_t(n)] = item;
        page.items.push_back({n, item});
        page.cards.push_back(buildCard(panel, look, n, picture));
        // Stores the panel's pointer, not the Card's address: the vector may move its cards as it
        // grows, while the panel stays where it is.
        details[size_t(n)] = page.cards.back().panel;
    }
    pageButtons(panel, sto, look);
    panel->setActive(false);
    return page;
}

}  // namespace

// Builds the whole shop hidden: the updater first, then the tiles, the way back to the service and
// a page per family. It fills the fields of sto that the station's operations work with, and sto
// has to outlive the shop, because the updater keeps its address.
void buildPartsShop(SceneObject& window, Sto& sto) {
    auto shop = ui::element(window, ui::Box, "PanelMagazina", "", ui::kTopLeft, {0, 64}, kShop);
    shop.panel()->color = kShopColour;
    shop.panel()->outlineWidth = 0;
    sto.PanelMagazina = shop;

    auto& texts = shop->createChild("ShopTexts").add<ShopTexts>();
    texts.sto = &sto;
    ui::element(shop, ui::Text, "ShopTitle", "МАГАЗИН ЗАПЧАСТЕЙ", ui::kTopLeft, {24, 8}, {600, 44},
                ui::kCardTitle.left());
    texts.vehicle = ui::element(shop, ui::Text, "ShopVehicle", "", ui::kTopRight, {-24, 8},
                                {520, 44}, ui::kBody.right())
                        .label();

    // Centres the row of four tiles and three gaps of 16: (1180 - 1064 - 48) / 2 = 34, so the
    // tiles start at 34, 316, 598 and 880 and the last one ends at 1146, 34 from the right edge.
    const float left = (kShop.x - 4 * kTile.x - 3 * 16) / 2;
    // In the order of kFamilies, because the loop below uses one index for both. A new or moved
    // family needs its picture at the same place here.
    const platform::Drawing pictures[] = {service_art::brakePads(2), service_art::fuelTank(2),
                                          service_art::springs(2),
                                          service_art::engine(*service::engine(8))};
    for (size_t f = 0; f < std::size(kFamilies); ++f) {
        const FamilyLook& look = kFamilies[f];
        ui::Row<Sto> row{.kind = ui::Button,
                         .name = look.open,
                         .text = look.title,
                         .anchor = ui::kTopLeft,
                         .offset = {left + float(f) * (kTile.x + 16), kTop},
                         .size = kTile,
                         .style = ui::kSmallButtonText,
                         .calls = look.show};
        auto tile = ui::build(shop, sto, row);
        tile.button()->color = ui::kPanelLight;
        auto* caption = tile->findDescendant("Caption")->get<platform::UiRect>();
        // The tile is filled from the top: the picture's stage ends at 14 + 220 = 234, the caption
        // runs from 250 to 290, and the subtitle from 296 to 376 within the height of 400.
        caption->anchor = caption->pivot = ui::kTop;
        caption->offset = {0, 250};
        caption->size = {kTile.x - 12, 40};
        auto stage =
            ui::element(tile, ui::Box, "Stage", "", ui::kTop, {0, 14}, {kTile.x - 28, 220});
        stage.panel()->color = Color::hex(0x2E3A4E, 255);
        // The stage covers much of the tile. It lets taps through, so that pressing the picture
        // opens the family as well.
        stage.panel()->blocksTaps = false;
        ui::image(stage, "Picture", pictures[f], ui::kCentre, {0, 0}, {kTile.x - 52, 190},
                  service_art::kPartAspect);
        ui::element(tile, ui::Text, "Subtitle", look.subtitle, ui::kTop, {0, 296},
                    {kTile.x - 24, 80}, ui::kNote);
    }
    ui::build(shop, sto,
              ui::Row<Sto>{.kind = ui::Button,
                           .name = "CloseMagazin",
                           .text = "◀ К СЕРВИСУ",
                           .anchor = ui::kBottomLeft,
                           .offset = {24, -16},
                           .size = kBottomButton,
                           .calls = &Sto::CloseMagazin});

    // Pages are handed to the updater as they are built; one left out would keep empty captions
    // and unstacked items.
    for (const FamilyLook& look : kFamilies) texts.pages.push_back(buildPage(shop, sto, look));
    shop->setActive(false);
}

}  // namespace content
