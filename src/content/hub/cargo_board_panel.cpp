/*
 * Builds the cargo board: a tappable map with lit roads and flags, a list of roads for each
 * departure city, offer cards, purchase buttons for the road groups and the contract panel. The
 * builders hide many of the objects they create and store them in fields of Zagruzka and buyTrass,
 * which can then show or fill them. Pieces find each other by name, so the city groups must exist
 * before the offer cards. OfferCards::Update then reads the active flags of rows, offers and
 * purchase buttons and sets the cards, covers and frames to match.
 */
#include <array>
#include <string>
#include <vector>

#include "content/gate.h"
#include "content/hub/cargo_map.h"
#include "content/hub/panels.h"
#include "content/panel_kit.h"
#include "hub/city_hub.h"
#include "platform/number_format.h"
#include "platform/show.h"
#include "routes/cargo_board.h"
#include "routes/route_access.h"
#include "routes/route_table.h"
#include "state/cities.h"

namespace content {

using platform::Label;
using platform::Ref;
using platform::SceneObject;
using ui::Vec2;

namespace {

// The board's window: the map on the left with the road groups under it; on the right the
// offers from the current city, one row per destination, and the chosen contract under them.
constexpr Vec2 kWindow{1248, 668};
constexpr Vec2 kMapAt{16, 76};
constexpr Vec2 kStripAt{16, 590};
constexpr float kColumn = 752, kColumnWidth = 480;
// Rows start at 110, 200, 290 and 380. The fourth ends at 380 + 84 = 464, just above the info
// panel at 470, so the column has room for four.
constexpr float kRowsTop = 110, kRowStep = 90;
constexpr Vec2 kRow{kColumnWidth, 84};
// Three offers and two gaps fill the row exactly: 150 + 3 × 108 + 2 × 3 = 480, the column width.
// Widening one part means narrowing another.
constexpr Vec2 kOffer{108, 72};
constexpr float kOffersLeft = 150;  // within a row
constexpr float kOfferGap = 3;
constexpr Vec2 kInfoAt{kColumn, 470};
constexpr Vec2 kInfo{kColumnWidth, 184};

using Destination = Zagruzka::Destination;

// clang-format off
// Tapping a city on the map clears the lit roads but for that city's own. The names are the
// city table's; "YZHNIY", the southern town at the end of the road still being built, is on the
// map but is no city.
struct InfoButton {
    // The key for cargo_map::placeOf and for the city table; the button object itself is called by
    // the name field.
    std::string_view code;
    const char* name;
    void (Zagruzka::*op)();
};
const InfoButton kInfoButtons[] = {
    {"STOLICA",     "ShowNovosibirsk", &Zagruzka::ShowNovosibirsk},
    {"BLIZKIY",     "ShowBarnaul",     &Zagruzka::ShowBarnaul},
    {"OZERNIY",     "ShowTomsk",       &Zagruzka::ShowTomsk},
    {"LESNOY",      "ShowKemerovo",    &Zagruzka::ShowKemerovo},
    {"GORNIY",      "ShowOmsk",        &Zagruzka::ShowOmsk},
    {"DALYNIY",     "ShowKrasnoyarsk", &Zagruzka::ShowKrasnoyarsk},
    {"YZHNIY",      "ShowYzhniy",      &Zagruzka::ShowYzhniy},
    {"SEVERNIY",    "ShowSeverniy",    &Zagruzka::ShowSeverniy},
    {"PUSTOSH",     "ShowPustosh",     &Zagruzka::ShowPustosh},
    {"BOLOTA",      "ShowBolota",      &Zagruzka::ShowBolota},
    {"PRIBREGHNIY", "ShowPribreghniy", &Zagruzka::ShowPribreghniy},
    {"BRONTO",      "ShowBronto",      &Zagruzka::ShowBronto},
    {"TAYGA",       "ShowTayga",       &Zagruzka::ShowTayga},
};
constexpr const char* kYzhniyName = "Южный";

// The marks of the three kinds on their buttons.
struct KindLook {
    const char* caption;
    ui::Color tint;
    ui::Color mark;
};
// Indexed by the offer slot k in buildOfferCards: 0 has no extra letter, 1 adds C, 2 adds Z. The
// order must match the offer, play and label arrays of Destination.
const KindLook kKindLooks[] = {
    {"ОБЫЧНЫЙ",     ui::Color::hex(0x2B3445, 240), ui::kTextDim},
    {"C · ЗАПРЕТ",  ui::Color::hex(0x5A2626, 240), ui::Color::hex(0xFF8A80)},
    {"Z · ОСОБЫЙ",  ui::Color::hex(0x23405A, 240), ui::Color::hex(0x8FC8FF)},
};

// Indexed by trass - 1, so group 1 reads the first name.
const char* kGroupNames[] = {"СТОЛИЦА", "ЮГ", "СЕВЕР", "ЗАПАД", "БРОНТО"};

constexpr const char* kHint =
    "Выберите груз в строке города.\n"
    "Оплата: ставка за километр × путь × вместимость.\n"
    "C — запрещённый груз: платят больше всех,\n"
    "но посты ДПС за него штрафуют.";
// clang-format on

// A padlock for the covers of closed roads, in its 0..1 box.
platform::Drawing padlock() {
    platform::Drawing d;
    // The shackle reaches down to 0.58 while the body starts at 0.42, so the body is drawn second
    // to hide the shackle's lower end.
    d.roundRect(0.3f, 0.08f, 0.4f, 0.5f, 0.2f, ui::Color(0, 0, 0, 0)).outlined(5, ui::kAccent);
    d.roundRect(0.12f, 0.42f, 0.76f, 0.52f, 0.08f, ui::kAccent);
    d.circle({0.5f, 0.62f}, 0.07f, ui::Color::hex(0x11151C));
    d.rect(0.47f, 0.64f, 0.06f, 0.16f, ui::Color::hex(0x11151C));
    return d;
}

// "10 000 R": roubles with the thousands apart.
std::string roubles(int32_t value) { return platform::formatMoney(value); }

// Lays the offers of a destination over its row in the current city's group, and covers them
// while the road from here belongs to a group not yet bought. A destination no road from here
// reaches shows no row and no offers.
class OfferCards : public platform::Component {
public:
    // One entry per route that ends at the destination. The pointers own nothing; the objects
    // belong to the window's tree.
    struct Road {
        SceneObject* row;       // the destination's row in a city's group
        SceneObject* lock;      // the cover over the offers while the road is closed
        SceneObject* purchase;  // the road group's purchase button: shown while not bought
    };
    // One card serves a destination for every departure city: it moves to the active row instead
    // of being built again for each city.
    struct Card {
        SceneObject* card = nullptr;
        std::vector<Road> roads;
        std::array<SceneObject*, 3> offers{};
        SceneObject* none = nullptr;  // "no cargo today"
    };
    std::vector<Card> cards;
    SceneObject* info = nullptr;    // the chosen contract's panel
    SceneObject* chosen = nullptr;  // the offer last taken, framed while its contract is shown

    // Works everything out afresh from the active flags, so a purchase, a new offer or a change of
    // city needs no call to this component; the next update picks it up.
    void Update() override {
        // chosen keeps its value after the contract panel closes, so the panel's flag is what
        // takes the frame off.
        const bool showing = info && info->activeSelf();
        for (Card& c : cards) {
            for (SceneObject* o : c.offers)
                if (o) platform::setShown(o->findDescendant("ChosenFrame"), showing && o == chosen);
            // Rows are not hidden one by one, their city group is, hence activeInHierarchy. With
            // no break the last match wins, which relies on at most one city group being active.
            const Road* here = nullptr;
            for (const Road& r : c.roads)
                if (r.row->activeInHierarchy()) here = &r;
            platform::setShown(c.card, here != nullptr);
            // The cover and the no-cargo text keep their old flags here. They are children of the
            // hidden card and are set again once it is shown.
            if (!here) continue;
            auto* rect = c.card->get<platform::UiRect>();
            // A destination can be first in one city's list and third in another's, at y 110 or
            // 290, so the card takes the active row's offset. The window and the city group must
            // share one origin for this to fit.
            rect->offset = here->row->get<platform::UiRect>()->offset;
            // Of the covers for all roads into this destination, only the one for the road from
            // the current city can show, and only while its purchase button is active. Hiding that
            // button uncovers the offers.
            for (const Road& r : c.roads)
                platform::setShown(r.lock, &r == here && r.purchase && r.purchase->activeSelf());
            // One offer with its own flag set is enough to hide the no-cargo text.
            bool any = false;
            for (SceneObject* o : c.offers) any = any || (o && o->activeSelf());
            platform::setShown(c.none, !any);
        }
    }
};

// ---- the map ----

void buildMap(SceneObject& window, Zagruzka& board) {
    ui::image(window, "Map", cargo_map::countryDrawing(), ui::kTopLeft, kMapAt, cargo_map::kSize);
    auto frame =
        ui::element(window, ui::Box, "MapFrame", "", ui::kTopLeft, kMapAt, cargo_map::kSize);
    frame.panel()->color = ui::Color(0, 0, 0, 0);
    // The frame is as large as the map and would otherwise take the taps over all of it.
    frame.panel()->blocksTaps = false;
    frame.panel()->cornerRadius = 6;

    // The lit roads, hidden until a contract lights one.
    for (const Zagruzka::MapLine& line : Zagruzka::mapLines()) {
        // Two names are special: goStolica is a ring, and goYzhniy runs to the town that is no
        // city. The others take the ends of the first route with that mapLine; d.empty() keeps a
        // later match from replacing it. With no match the drawing stays empty, but the field
        // below is still set.
        platform::Drawing d;
        if (line.name == "goStolica") {
            d = cargo_map::litRing("STOLICA");
        } else if (line.name == "goYzhniy") {
            d = cargo_map::litRoad("LESNOY", "YZHNIY");
        } else {
            for (const routes::Route& r : routes::all())
                if (r.mapLine == line.name && d.empty()) d = cargo_map::litRoad(r.from, r.to);
        }
        auto lit = ui::image(window, std::string(line.name), std::move(d), ui::kTopLeft, kMapAt,
                             cargo_map::kSize);
        // line.ref is a pointer to a member, so each image lands in the board's own field for that
        // road.
        board.*line.ref = lit;
        lit->setActive(false);
    }

    // The group's number on the middle of each road.
    for (const routes::Route& r : routes::all()) {
        // Each road is listed once per direction and the lower way gets the badge: with ways 3 and
        // 17, 17 is skipped. The result of between is used unchecked, so every route needs its way
        // back in the table.
        if (routes::between(r.to, r.from)->way < r.way) continue;
        Vec2 mid = (cargo_map::placeOf(r.from) + cargo_map::placeOf(r.to)) * 0.5f;
        // Taking off half of the 22 × 22 badge centres it on the midpoint, and the corner radius
        // of 11 makes it a circle.
        auto badge =
            ui::element(window, ui::Box, "Road" + std::to_string(r.way), std::to_string(r.trass),
                        ui::kTopLeft, kMapAt + mid - Vec2{11, 11}, {22, 22}, ui::kMarkCaption);
        badge.panel()->color = cargo_map::groupColor(r.trass);
        badge.panel()->cornerRadius = 11;
        badge.panel()->blocksTaps = false;
    }

    // The cities: a dot and a name, tapped to clear the map but for the city's own road.
    for (const InfoButton& b : kInfoButtons) {
        Vec2 at = kMapAt + cargo_map::placeOf(b.code);
        // Copied into the handler by value, while the board is held by reference and must outlive
        // the button.
        auto op = b.op;
        const bool capital = b.code == "STOLICA", unbuilt = b.code == "YZHNIY";
        const float w = unbuilt ? 100 : 124;
        // The tap area runs from 22 above the city's point to 42 below it, so it takes in both the
        // dot and the name.
        auto button =
            ui::element(window, ui::Button, b.name, "", ui::kTopLeft, at - Vec2{w / 2, 22}, {w, 64},
                        {}, [&board, op] { (board.*op)(); });
        button.button()->drawBackground = false;
        // The dot's centre falls 22 below the button's top, on the city's point, whatever its
        // size: 30 gives an offset of 7, 22 gives 11.
        float dot = capital ? 30 : 22;
        ui::image(button, "Dot", cargo_map::cityDot(capital, unbuilt), ui::kTop, {0, 22 - dot / 2},
                  {dot, dot}, 1);
        ui::TextStyle style = capital ? ui::kCapitalName : ui::kItemCaption;
        if (unbuilt) style = style.coloured(ui::kTextDim).plain();
        // May be null, and the fixed southern name is then used. The label is wider than the
        // button, 140 against 124 or 100, and is kept on one line.
        const world::City* city = world::city(b.code);
        ui::element(button, ui::Text, "Name", city ? std::string(city->name) : kYzhniyName,
                    ui::kTop, {0, 36}, {140, 24}, style)
            .label()
            ->wrap = false;
    }
    // The name ends 38 below the town's point (-22 + 36 + 24), and the note starts right there.
    ui::element(window, ui::Text, "YzhniyNote", "дорога строится", ui::kTopLeft,
                kMapAt + cargo_map::placeOf("YZHNIY") + Vec2{-75, 38}, {150, 20}, ui::kTinyNote);

    // The destinations' flags, hidden until chosen.
    for (const Destination& c : Zagruzka::destinations()) {
        // The box starts 8 left of the point and is 36 wide, so the pole in its middle stands 10
        // to the right, with its foot about 7 above the point.
        Vec2 foot = kMapAt + cargo_map::placeOf(c.code);
        auto f = ui::image(window, "finish" + std::string(c.suffix), cargo_map::flag(),
                           ui::kTopLeft, foot + Vec2{-8, -50}, {36, 44}, 36.0f / 44.0f);
        board.*c.finish = f;
        f->setActive(false);
    }
    // Done outside the loop because this flag goes to a named field and not through a Destination
    // entry.
    Vec2 foot = kMapAt + cargo_map::placeOf("YZHNIY");
    board.finishYzhniy = ui::image(window, "finishYzhniy", cargo_map::flag(), ui::kTopLeft,
                                   foot + Vec2{-8, -50}, {36, 44}, 36.0f / 44.0f);
    board.finishYzhniy->setActive(false);
}

// ---- the cities' groups: where the player is and the roads from there ----

void buildCityGroup(SceneObject& window, std::string_view code) {
    // buildOfferCards finds this group by the code plus "Start" and its rows by "row" plus the
    // suffix, so a rename here must be made there too. The group is hidden at once, and that
    // lookup has to reach hidden objects.
    auto group = ui::element(window, ui::Group, std::string(code) + "Start", "", {}, {}, {});
    group->setActive(false);
    Vec2 at = kMapAt + cargo_map::placeOf(code);
    ui::image(group, "Here", cargo_map::hereRing(), ui::kTopLeft, at - Vec2{26, 26}, {52, 52}, 1);
    // The tag on a dark pill of its own, so that it reads over the fields and the roads.
    auto tag = ui::element(group, ui::Box, "HereTag", "ВЫ ЗДЕСЬ", ui::kTopLeft, at - Vec2{52, 58},
                           {104, 26}, ui::kMarkCaption.coloured(ui::kAccent));
    tag.panel()->color = ui::kPanel.withAlpha(240);
    tag.panel()->outline = ui::kAccent.withAlpha(200);
    tag.panel()->cornerRadius = 13;
    // Used unchecked: each code passed in must also be known to routes::city.
    const routes::City* city = routes::city(code);
    ui::element(group, ui::Text, "From", "Отправление: " + std::string(city->name), ui::kTopLeft,
                {kColumn, 76}, {kColumnWidth, 30}, ui::kListText.left());
    // Counts only destinations with a road from here, so the rows close up: if the second of three
    // has none, the third takes y 200, not 290.
    int k = 0;
    for (const Destination& c : Zagruzka::destinations()) {
        const routes::Route* r = routes::between(code, c.code);
        if (!r) continue;
        auto row = ui::element(group, ui::Box, "row" + std::string(c.suffix), "", ui::kTopLeft,
                               {kColumn, kRowsTop + kRowStep * float(k++)}, kRow);
        auto stripe = ui::element(row, ui::Box, "Stripe", "", {0, 0.5f}, {0, 0}, {8, kRow.y});
        stripe.panel()->color = cargo_map::groupColor(r->trass);
        stripe.panel()->cornerRadius = 4;
        stripe.panel()->outlineWidth = 0;
        ui::element(row, ui::Text, "Name", std::string(routes::city(c.code)->name), ui::kTopLeft,
                    {16, 10}, {kOffersLeft - 18, 34}, ui::kSpecText.left())
            .label()
            ->wrap = false;
        ui::element(row, ui::Text, "Km", std::to_string(r->rasstoyanie) + " км", ui::kTopLeft,
                    {16, 44}, {132, 28}, ui::kCardNote.left());
    }
}

// ---- the offers over the rows ----

void buildOfferCards(SceneObject& window, Zagruzka& board, buyTrass& access,
                     const std::array<SceneObject*, 5>& purchases, OfferCards& cards) {
    // Each destination gets one card with its three offers and a cover per incoming road. All of
    // them start hidden, apart from the no-cargo text.
    for (const Destination& c : Zagruzka::destinations()) {
        OfferCards::Card card;
        auto o = ui::element(window, ui::Group, "offers" + std::string(c.suffix), "", {}, {}, {});
        // A card sits where its row sits: anchored and sized like the row, not stretched.
        auto* rect = o->get<platform::UiRect>();
        rect->stretch = false;
        rect->anchor = rect->pivot = ui::kTopLeft;
        rect->size = kRow;
        card.card = o;
        card.none =
            ui::element(o, ui::Text, "None", "Сегодня грузов нет", ui::kTopLeft, {kOffersLeft, 0},
                        {kRow.x - kOffersLeft - 8, kRow.y}, ui::kCardNote);
        for (int k = 0; k < 3; ++k) {
            const KindLook& look = kKindLooks[k];
            // For a suffix X the buttons are named X, XC and XZ, and their rate texts pgX, pgXC
            // and pgXZ.
            std::string name = std::string(c.suffix) + (k == 1 ? "C" : k == 2 ? "Z" : "");
            ui::Row<Zagruzka> button{.kind = ui::Button,
                                     .name = name,
                                     .anchor = ui::kTopLeft,
                                     .offset = {kOffersLeft + float(k) * (kOffer.x + kOfferGap), 6},
                                     .size = kOffer,
                                     .binds = c.offer[size_t(k)],
                                     .calls = c.play[size_t(k)]};
            // Must come before the tap handler is wrapped below, since the handler to keep is the
            // one set up from calls.
            auto b = ui::build(o, board, button);
            b.button()->color = look.tint;
            // Taking an offer frames it, so that the contract below reads as this one.
            b.button()->onTap = [&cards, take = b.button()->onTap, self = b.object] {
                cards.chosen = self;
                if (take) take();
            };
            // Update finds the frame by this name. It covers the whole button, so it must let taps
            // through.
            auto frame = ui::element(b, ui::Box, "ChosenFrame", "", ui::kCentre, {0, 0}, kOffer);
            frame.panel()->color = ui::Color(0, 0, 0, 0);
            frame.panel()->outline = ui::kAccent;
            frame.panel()->outlineWidth = 3;
            frame.panel()->cornerRadius = b.button()->cornerRadius;
            frame.panel()->blocksTaps = false;
            frame->setActive(false);
            // Update reads this same flag to decide whether the destination has cargo.
            b->setActive(false);
            card.offers[size_t(k)] = b;
            ui::element(b, ui::Text, "Kind", look.caption, ui::kTop, {0, 8}, {kOffer.x - 4, 22},
                        ui::kTinyCaption.coloured(look.mark))
                .label()
                ->wrap = false;
            ui::Row<Zagruzka> rate{.kind = ui::Text,
                                   .name = "pg" + name,
                                   .anchor = ui::kBottom,
                                   .offset = {0, -8},
                                   .size = {kOffer.x - 4, 32},
                                   .style = ui::kMarkCaption.plain(),
                                   .binds = c.label[size_t(k)]};
            ui::build(b, board, rate).label()->wrap = false;
        }
        // A cover per road into this city, shown over the offers while that road is closed.
        for (const routes::Route& r : routes::all()) {
            if (r.to != c.code) continue;
            // Used unchecked: each route's trass needs a road group, and must be 1 to 5 because it
            // also indexes purchases below.
            const routes::RoadGroup* g = routes::roadGroup(r.trass);
            std::string caption =
                "ДОРОГА " + std::to_string(r.trass) + " ЗАКРЫТА\nОТКРЫТЬ ЗА " + roubles(g->price);
            // BuyTrass counts from 0, so group 3 is bought with 2. The cover makes the same call
            // as the button under the map.
            int arg = r.trass - 1;
            auto lock = ui::element(
                o, ui::Button, "lock" + std::string(r.from), caption, ui::kTopLeft,
                {kOffersLeft - 4, 4}, {kRow.x - kOffersLeft, kRow.y - 8},
                ui::kSmallCaption.coloured(ui::kAccent), [&access, arg] { access.BuyTrass(arg); });
            lock.button()->color = ui::Color::hex(0x11151C);
            // Moves the caption right to make room for the padlock, which takes 14 to 54 from the
            // left edge.
            lock.label()->object().get<platform::UiRect>()->offset = {24, 0};
            ui::image(lock, "Padlock", padlock(), {0, 0.5f}, {14, 0}, {40, 48}, 40.0f / 48.0f);
            lock->setActive(false);
            // The cover follows the group's own purchase button, so no second record of what is
            // bought is kept here. The row is filled in next, from the group of the city where the
            // road starts; both lookups must succeed.
            card.roads.push_back({nullptr, lock, purchases[size_t(r.trass - 1)]});
            card.roads.back().row = window.findDescendant(std::string(r.from) + "Start")
                                        ->findDescendant("row" + std::string(c.suffix));
        }
        o->setActive(false);
        cards.cards.push_back(std::move(card));
    }
}

// ---- the road groups under the map ----

std::array<SceneObject*, 5> buildRoadGroups(SceneObject& window, buyTrass& access) {
    ui::element(window, ui::Text, "RoadsCaption", "ДОРОГИ", ui::kTopLeft, kStripAt, {92, 64},
                ui::kItemCaption.coloured(ui::kTextDim));
    using Buttons = platform::Ref<SceneObject> buyTrass::*;
    // Ordered by trass, like kGroupNames: index 0 is group 1.
    const Buttons fields[] = {&buyTrass::Trass1Buy, &buyTrass::Trass2Buy, &buyTrass::Trass3Buy,
                              &buyTrass::Trass4Buy, &buyTrass::Trass5Buy};
    std::array<SceneObject*, 5> purchases{};
    for (const routes::RoadGroup& g : routes::roadGroups()) {
        // Group 1 starts at x 16 + 96 = 112 and group 5 at 612, ending at 733, short of the right
        // column at 752.
        const Vec2 at = kStripAt + Vec2{96 + float(g.trass - 1) * 125, 0};
        const std::string n = std::to_string(g.trass);
        // Not switched on or off here: it has the same place and size as the purchase button built
        // after it, and comes into view when that button is hidden.
        auto owned = ui::element(window, ui::Box, "Trass" + n + "Owned",
                                 n + " · " + kGroupNames[g.trass - 1] + "\nОТКРЫТО", ui::kTopLeft,
                                 at, {121, 64}, ui::kTinyCaption.coloured(ui::kGood).plain());
        owned.panel()->outline = cargo_map::groupColor(g.trass);
        ui::Row<buyTrass> buy{
            .kind = ui::Button,
            .name = g.button,
            .text = n + " · " + kGroupNames[g.trass - 1] + "\n" + roubles(g.price),
            .anchor = ui::kTopLeft,
            .offset = at,
            .size = {121, 64},
            .style = ui::kMarkCaption,
            .binds = fields[g.trass - 1],
            .calls = &buyTrass::BuyTrass,
            .arg = g.trass - 1};
        auto b = ui::build(window, access, buy);
        b.button()->color = cargo_map::groupColor(g.trass).darker(0.45f).withAlpha(245);
        // Stored by trass, not by loop position, because the covers look buttons up by trass - 1.
        purchases[size_t(g.trass - 1)] = b;
    }
    return purchases;
}

// ---- the chosen contract ----

void buildInfo(SceneObject& window, Zagruzka& board) {
    // The contract panel has the same place and size, so it covers the hint while open and
    // uncovers it when closed.
    ui::element(window, ui::Box, "Hint", kHint, ui::kTopLeft, kInfoAt, kInfo, ui::kFieldNote);
    auto info = ui::element(window, ui::Box, "PanelInfo", "", ui::kTopLeft, kInfoAt, kInfo);
    info.panel()->color = ui::Color::hex(0x1C2433, 252);
    info.panel()->outline = ui::kAccent.withAlpha(200);
    // In the rows below, NoCargo and GoButton share one corner and size. NoCargo comes first and
    // has no field, so it is seen when the button after it is hidden.
    board.PanelInfo = info;
    // clang-format off
    const ui::Row<Zagruzka> kInfoRows[] = {
        {.kind = ui::Text,    .name = "CostCaption",          .text = "ОПЛАТА",                     .anchor = ui::kTopLeft,     .offset = {8, 10},    .size = {176, 24}, .style = ui::kFieldNoteSmall},
        {.kind = ui::Text,    .name = "costText",                                                   .anchor = ui::kTopLeft,     .offset = {8, 34},    .size = {176, 44}, .style = ui::kCardFigure.coloured(ui::kAccent), .binds = &Zagruzka::costText},
        {.kind = ui::Text,    .name = "KmCaption",            .text = "ПУТЬ",                       .anchor = ui::kTopLeft,     .offset = {188, 10},  .size = {140, 24}, .style = ui::kFieldNoteSmall},
        {.kind = ui::Text,    .name = "rasstoyanieText",                                            .anchor = ui::kTopLeft,     .offset = {188, 34},  .size = {140, 44}, .style = ui::kRowFigure,                       .binds = &Zagruzka::rasstoyanieText},
        {.kind = ui::Text,    .name = "CarryCaption",         .text = "ВМЕСТИМОСТЬ",                .anchor = ui::kTopLeft,     .offset = {332, 10},  .size = {140, 24}, .style = ui::kFieldNoteSmall},
        {.kind = ui::Text,    .name = "carryingText",                                               .anchor = ui::kTopLeft,     .offset = {332, 34},  .size = {140, 44}, .style = ui::kRowFigure,                       .binds = &Zagruzka::carryingText},
        {.kind = ui::Text,    .name = "NoCargo",              .text = "Эта машина\nне возит грузы", .anchor = ui::kBottomRight, .offset = {-16, -14}, .size = {240, 68}, .style = ui::kFieldNote},
        {.kind = ui::Button,  .name = "ClosePanelInfoGoroda", .text = "ОТМЕНА",                     .anchor = ui::kBottomLeft,  .offset = {16, -14},  .size = {170, 68},                                                                                            .calls = &Zagruzka::ClosePanelInfoGoroda},
        {.kind = ui::Primary, .name = "GoButton",             .text = "В ПУТЬ",                     .anchor = ui::kBottomRight, .offset = {-16, -14}, .size = {240, 68}, .style = ui::kBigPrimaryText,                  .binds = &Zagruzka::GoButton,        .calls = &Zagruzka::GoToLevel},
    };
    // clang-format on
    ui::build(info, board, kInfoRows);
    // A vehicle the save names but the player no longer owns does not leave.
    ui::gate(*info->findDescendant("GoButton"), [&board] { return board.goRefusal(); });
    // Starts closed, so the hint shows and Update frames no offer.
    info->setActive(false);

    // Sits where the first row would be, so it suits only a city without rows.
    board.NoOffers =
        ui::element(window, ui::Text, "NoOffers", "Отсюда не ведёт ни одна дорога:\nгрузов нет.",
                    ui::kTopLeft, {kColumn, kRowsTop}, {kColumnWidth, 120}, ui::kBody);
    board.NoOffers->setActive(false);
}

}  // namespace

platform::SceneObject& buildCargoBoardPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    // Closing shuts the board's own panels first and then tells the hub, which is held by
    // reference and must outlive the panel.
    auto board =
        ui::servicePanel<Zagruzka>(canvas, "Zagruzka", "ГРУЗЫ", kWindow, [&hub](Zagruzka& z) {
            z.CloseAllpanelZagruzka();
            hub.CloseZagruzka();
        });
    auto& access = board.panel->add<buyTrass>();
    auto& cards = board.panel->add<OfferCards>();

    // The order matters: the offer cards look up rows inside the city groups and keep the purchase
    // buttons, so both must be built before them. Each city a route starts from needs a group
    // here, or that lookup finds nothing.
    buildMap(board.window, board.component);
    for (const world::City& city : world::kCities) buildCityGroup(board.window, city.code);
    auto purchases = buildRoadGroups(board.window, access);
    buildOfferCards(board.window, board.component, access, purchases, cards);
    buildInfo(board.window, board.component);
    // buildInfo sets PanelInfo, so this comes after it. While info is null, Update frames nothing.
    cards.info = board.component.PanelInfo;

    // Both the field and the close action belong to buyTrass, so the purchase component can open
    // and close its own notice.
    access.NotEnoughMoneyC =
        ui::notice(board.panel, "NotEnoughMoneyC", ui::kNoMoneyTitle,
                   "На эти дороги пока не хватает денег.", "Close", access, &buyTrass::Close);
    return board.panel;
}

}  // namespace content
