/*
 * Builds the hub's driving school panel, a window with one card for each of six licence
 * categories. The table kCards drives it: a card's position there is the category index handed to
 * the price, the refusal check, the pictogram and the purchase call. buildDrivingSchoolPanel
 * creates the panel with its Avtoshkola component, then buildCard fills one card per table row and
 * binds the marks and, except for category A, the buy button to that component's fields.
 * Afterwards the buttons call back into Avtoshkola, while CategoryAMarks refreshes category A's
 * two marks on each update.
 */
#include <iterator>
#include <string>

#include "content/gate.h"
#include "content/hub/panels.h"
#include "content/money_line.h"
#include "content/panel_kit.h"
#include "content/ui_kit.h"
#include "hub/city_hub.h"
#include "hub/driving_school.h"
#include "platform/number_format.h"
#include "platform/show.h"
#include "platform/ui.h"
#include "state/catalog.h"

namespace content {

namespace {

using platform::Color;
using platform::Drawing;
using platform::Panel;
using platform::SceneObject;
using platform::Vec2;

const Color kBody = ui::kAccent;
const Color kGlass = Color::hex(0x9CD3F0);
const Color kTyre = Color::hex(0x1C1F24);
const Color kRim = Color::hex(0xC9D2DE);
const Color kTrailer = Color::hex(0x8C98A8);

// Pictograms are drawn on a 2 x 1 field (x 0..2, y 0..1 down) and squeezed into the 0..1 box,
// so that an image kept at aspect 2 shows their wheels round.
constexpr float kPictogramAspect = 2.0f;

// The rim is drawn second so that it lies on the tyre; a tyre of 0.12 gets a rim of 0.054.
void wheel(Drawing& d, Vec2 c, float r) { d.circle(c, r, kTyre).circle(c, r * 0.45f, kRim); }

// The shape is given on a width of 0..1 and p maps only x, as x + px * scale. With x 0.45 and
// scale 1.1 the body runs from 0.505 to 1.528, about the middle of the field. Wheel radii are not
// scaled, so the wheels stay round at any scale.
void car(Drawing& d, float x, float scale) {
    auto p = [&](float px, float py) { return Vec2{x + px * scale, py}; };
    d.polygon({p(0.05f, 0.78f), p(0.05f, 0.55f), p(0.22f, 0.5f), p(0.34f, 0.3f), p(0.7f, 0.3f),
               p(0.84f, 0.5f), p(0.98f, 0.55f), p(0.98f, 0.78f)},
              kBody)
        .outlined(2, ui::kOutline);
    d.polygon({p(0.37f, 0.48f), p(0.42f, 0.35f), p(0.52f, 0.35f), p(0.52f, 0.48f)}, kGlass);
    d.polygon({p(0.56f, 0.48f), p(0.56f, 0.35f), p(0.67f, 0.35f), p(0.77f, 0.48f)}, kGlass);
    wheel(d, p(0.25f, 0.8f), 0.12f);
    wheel(d, p(0.8f, 0.8f), 0.12f);
}

void truck(Drawing& d, float x, float scale) {
    auto p = [&](float px, float py) { return Vec2{x + px * scale, py}; };
    // The rectangle takes a width, not a second corner, so scale is applied to it by hand: with x
    // 0.35 and scale 1.3 the box starts at 0.376 and is 0.806 wide.
    d.rect(p(0.02f, 0).x, 0.2f, 0.62f * scale, 0.55f, kTrailer).outlined(2, ui::kOutline);
    d.polygon({p(0.67f, 0.78f), p(0.67f, 0.3f), p(0.86f, 0.3f), p(0.98f, 0.5f), p(0.98f, 0.78f)},
              kBody)
        .outlined(2, ui::kOutline);
    d.polygon({p(0.72f, 0.48f), p(0.72f, 0.36f), p(0.84f, 0.36f), p(0.92f, 0.48f)}, kGlass);
    wheel(d, p(0.18f, 0.8f), 0.12f);
    wheel(d, p(0.45f, 0.8f), 0.12f);
    wheel(d, p(0.82f, 0.8f), 0.12f);
}

// Here width is a real width on the field, not a scale. The bar reaches 0.1 past the box, so the
// towing vehicle has to start further right: in case 4 the box ends at 0.75, the bar at 0.85, and
// the car's body begins at 0.934.
void trailer(Drawing& d, float x, float width, float hitchY) {
    d.line({x + width, hitchY}, {x + width + 0.1f, hitchY}, 4, ui::kOutline);
    d.rect(x, 0.35f, width, 0.4f, kTrailer).outlined(2, ui::kOutline);
    wheel(d, {x + width * 0.5f, 0.8f}, 0.12f);
}

// The cases follow the row order of kCards and have to be moved together with it. An index outside
// 0..5 gives an empty drawing, not an error.
Drawing pictogram(int category) {
    Drawing d;
    switch (category) {
        case 0:  // motorcycle
            wheel(d, {0.62f, 0.76f}, 0.17f);
            wheel(d, {1.38f, 0.76f}, 0.17f);
            d.line({0.62f, 0.76f}, {0.95f, 0.5f}, 6, ui::kTextDim);
            d.line({1.38f, 0.76f}, {1.25f, 0.3f}, 6, ui::kTextDim);
            d.polygon({{0.85f, 0.58f}, {0.9f, 0.42f}, {1.25f, 0.42f}, {1.2f, 0.6f}}, kBody)
                .outlined(2, ui::kOutline);
            d.roundRect(0.6f, 0.36f, 0.35f, 0.09f, 0.04f, ui::kOutline);
            d.line({1.18f, 0.28f}, {1.34f, 0.24f}, 5, ui::kOutline);
            break;
        case 1:
            car(d, 0.45f, 1.1f);
            break;
        case 2:
            truck(d, 0.35f, 1.3f);
            break;
        case 3:  // bus
            d.roundRect(0.15f, 0.22f, 1.7f, 0.55f, 0.08f, Color::hex(0x4B9CD3))
                .outlined(2, ui::kOutline);
            for (int i = 0; i < 5; ++i) d.rect(0.25f + i * 0.3f, 0.3f, 0.22f, 0.2f, kGlass);
            wheel(d, {0.45f, 0.8f}, 0.12f);
            wheel(d, {1.55f, 0.8f}, 0.12f);
            break;
        case 4:  // car with a trailer
            trailer(d, 0.05f, 0.7f, 0.7f);
            car(d, 0.88f, 1.08f);
            break;
        case 5:  // truck with a semi-trailer
            trailer(d, 0.02f, 0.75f, 0.7f);
            truck(d, 0.9f, 1.08f);
            break;
        default:
            break;
    }
    // Halving x fits the 0..2 field into the 0..1 box, and the image's aspect of 2 stretches it
    // back. Shapes added above have to keep x within 0..2.
    return d.transformed({0, 0}, {1 / kPictogramAspect, 1});
}

// The categories of the panel, in the order of the school's argument: the letter, what it lets
// the player drive, and the school's buy button and marks. Category A's buy button is bound to
// no field: it stays, and once A is held it is disabled and says so.
using Mark = platform::Ref<SceneObject> Avtoshkola::*;
// The strings buy, owned and notOwned name the objects built in the card, and buildCard finds them
// again by those names, so they must differ within a row. The Mark members say which Avtoshkola
// field each object is bound to.
struct CategoryCard {
    const char* letter;
    const char* vehicles;
    const char* buy;
    const char* owned;
    const char* notOwned;
    Mark buyField;
    Mark ownedField;
    Mark notOwnedField;
};

// clang-format off
//   letter vehicles                 buy         owned        not owned  fields
const CategoryCard kCards[] = {
    {"A",  "Мотоциклы",             "ActgBuy",  "Actgopen",  "Ca",
     nullptr,               &Avtoshkola::Actgopen,  &Avtoshkola::Ca},
    {"B",  "Легковые\nмашины",      "BctgBuy",  "Bctgopen",  "Cb",
     &Avtoshkola::BctgBuy,  &Avtoshkola::Bctgopen,  &Avtoshkola::Cb},
    {"C",  "Грузовики",             "CctgBuy",  "Cctgopen",  "Cc",
     &Avtoshkola::CctgBuy,  &Avtoshkola::Cctgopen,  &Avtoshkola::Cc},
    {"D",  "Автобусы",              "DctgBuy",  "Dctgopen",  "Cd",
     &Avtoshkola::DctgBuy,  &Avtoshkola::Dctgopen,  &Avtoshkola::Cd},
    {"BE", "Легковые\nс прицепом",  "BectgBuy", "Bectgopen", "Cbe",
     &Avtoshkola::BectgBuy, &Avtoshkola::Bectgopen, &Avtoshkola::Cbe},
    {"CE", "Грузовики\nс прицепом", "CectgBuy", "Cectgopen", "Cce",
     &Avtoshkola::CectgBuy, &Avtoshkola::Cectgopen, &Avtoshkola::Cce},
};
// clang-format on

// Category A's marks follow its counter; the school itself leaves them to the panel.
class CategoryAMarks : public platform::Component {
public:
    // Set right after the component is added; Update uses it without a check.
    Avtoshkola* school = nullptr;
    void Update() override {
        // Ownership is read afresh on each update, so the marks follow a purchase without being
        // told. The two calls get opposite values, so one pill shows at a time.
        const bool owned = catalog::holds(catalog::Category::A);
        platform::setShown(school->Actgopen, owned);
        platform::setShown(school->Ca, !owned);
    }
};

constexpr Vec2 kWindow{1180, 600};
constexpr Vec2 kCard{178, 444};
constexpr float kCardGap = 12;
constexpr Vec2 kPill{150, 44};
constexpr Color kNotOwned = Color::hex(0x3A4457, 240);

constexpr ui::TextStyle kOwnedText = ui::kPillText.coloured(Color::hex(0x0E2A12));
constexpr ui::TextStyle kPrice = ui::kPrice.coloured(ui::kAccent);

constexpr const char* kHint = "Откройте категорию, чтобы покупать и водить машины этого класса";

// One category's card: the letter on a white licence stamp, a pictogram, what it lets the player
// drive, the price, the marks and the buy button.
void buildCard(SceneObject& window, Avtoshkola& school, int i, float x) {
    const CategoryCard& c = kCards[i];
    ui::Element card = ui::element(window, ui::Box, std::string("Category") + c.letter, "",
                                   ui::kTopLeft, {x, 128}, kCard);
    // A named local, so that the text lives until ui::build has read the rows.
    const std::string price = platform::formatMoney(Avtoshkola::price(i));
    // clang-format off
    const ui::Row<Avtoshkola> rows[] = {
        {.kind = ui::Box,     .name = "Stamp",    .text = c.letter,     .anchor = ui::kTop,    .offset = {0, 16},  .size = {112, 64},          .style = ui::kStampLetter},
        {.kind = ui::Text,    .name = "Vehicles", .text = c.vehicles,   .anchor = ui::kTop,    .offset = {0, 180}, .size = {kCard.x - 10, 56}, .style = ui::kSpecText},
        {.kind = ui::Text,    .name = "Price",    .text = price,        .anchor = ui::kTop,    .offset = {0, 246}, .size = {kCard.x - 10, 50}, .style = kPrice},
        {.kind = ui::Box,     .name = c.owned,    .text = "✓ ОТКРЫТА",  .anchor = ui::kTop,    .offset = {0, 318}, .size = kPill,              .style = kOwnedText,    .binds = c.ownedField},
        {.kind = ui::Box,     .name = c.notOwned, .text = "НЕ ОТКРЫТА", .anchor = ui::kTop,    .offset = {0, 318}, .size = kPill,              .style = ui::kPillText, .binds = c.notOwnedField},
        {.kind = ui::Primary, .name = c.buy,      .text = "КУПИТЬ",     .anchor = ui::kBottom, .offset = {0, -14}, .size = {kCard.x - 16, 64},                                  .binds = c.buyField,      .calls = &Avtoshkola::BuyCategory, .arg = i},
    };
    // clang-format on
    ui::build(*card, school, rows);
    // A category held is not sold again.
    ui::gate(*card->findDescendant(c.buy), [i] { return Avtoshkola::refusal(i); });
    // The size of 160 by 80 matches the aspect, so one unit of the drawing field is 80 on both
    // axes and a wheel of 0.12 gets a radius of 9.6.
    ui::image(*card, "Picture", pictogram(i), ui::kTop, {0, 92}, {160, 80}, kPictogramAspect);

    auto* stamp = card->findDescendant("Stamp")->get<Panel>();
    stamp->color = Color::hex(0xF4F1E8);
    stamp->cornerRadius = 10;
    auto* owned = card->findDescendant(c.owned);
    owned->get<Panel>()->color = ui::kGood;
    owned->get<Panel>()->cornerRadius = kPill.y / 2;
    // Both pills sit at the same offset, 318 down the card, so the card starts with only the "not
    // owned" one showing.
    owned->setActive(false);
    auto* notOwned = card->findDescendant(c.notOwned)->get<Panel>();
    notOwned->color = kNotOwned;
    notOwned->cornerRadius = kPill.y / 2;
}

}  // namespace

platform::SceneObject& buildDrivingSchoolPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto panel = ui::servicePanel<Avtoshkola>(canvas, "Avtoshk", "АВТОШКОЛА", kWindow, hub,
                                              &BrinoCity::CloseAvtoshk);
    Avtoshkola& school = panel.component;
    panel.panel->add<CategoryAMarks>().school = &school;
    ui::moneyLine(panel.window, 320, 64, ui::kNote.left());
    ui::element(panel.window, ui::Text, "Hint", kHint, ui::kTop, {0, 76}, {kWindow.x - 60, 36},
                ui::kHintNote);

    // Six cards and five gaps take 6 * 178 + 5 * 12 = 1128, leaving (1180 - 1128) / 2 = 26 on each
    // side. The loop below counts the rows of kCards, but 6 and 5 are written in here, so a new
    // category needs them raised to keep the row centred.
    const float rowWidth = 6 * kCard.x + 5 * kCardGap;
    float x = (kWindow.x - rowWidth) / 2;
    for (int i = 0; i < int(std::size(kCards)); ++i) {
        buildCard(panel.window, school, i, x);
        x += kCard.x + kCardGap;
    }

    // Stored in the school's own field, which gives the component a handle on the notice; the
    // notice's button calls Avtoshkola::Close.
    school.NotEnoughMoneyC = ui::notice(panel.panel, "NotEnoughMoneyC", ui::kNoMoneyTitle,
                                        "На счёте не хватает денег\nна эту категорию.", "Close",
                                        school, &Avtoshkola::Close);
    return panel.panel;
}

}  // namespace content
