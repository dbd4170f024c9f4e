#include <string>

#include "content/hub/panels.h"
#include "content/panel_kit.h"
#include "content/ui_kit.h"
#include "hub/city_hub.h"
#include "hub/driving_school.h"
#include "platform/number_format.h"
#include "platform/ui.h"
#include "state/main_state.h"

namespace content {

namespace {

using platform::Color;
using platform::Drawing;
using platform::Label;
using platform::Panel;
using platform::SceneObject;
using platform::TextAlign;
using platform::Vec2;

const Color kBody = ui::kAccent;
const Color kGlass = Color::hex(0x9CD3F0);
const Color kTyre = Color::hex(0x1C1F24);
const Color kRim = Color::hex(0xC9D2DE);
const Color kTrailer = Color::hex(0x8C98A8);

// Pictograms are drawn on a 2 x 1 field (x 0..2, y 0..1 down) and squeezed into the 0..1 box,
// so that an image kept at aspect 2 shows their wheels round.
constexpr float kPictogramAspect = 2.0f;

void wheel(Drawing& d, Vec2 c, float r) { d.circle(c, r, kTyre).circle(c, r * 0.45f, kRim); }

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
    d.rect(p(0.02f, 0).x, 0.2f, 0.62f * scale, 0.55f, kTrailer).outlined(2, ui::kOutline);
    d.polygon({p(0.67f, 0.78f), p(0.67f, 0.3f), p(0.86f, 0.3f), p(0.98f, 0.5f), p(0.98f, 0.78f)},
              kBody)
        .outlined(2, ui::kOutline);
    d.polygon({p(0.72f, 0.48f), p(0.72f, 0.36f), p(0.84f, 0.36f), p(0.92f, 0.48f)}, kGlass);
    wheel(d, p(0.18f, 0.8f), 0.12f);
    wheel(d, p(0.45f, 0.8f), 0.12f);
    wheel(d, p(0.82f, 0.8f), 0.12f);
}

void trailer(Drawing& d, float x, float width, float hitchY) {
    d.line({x + width, hitchY}, {x + width + 0.1f, hitchY}, 4, ui::kOutline);
    d.rect(x, 0.35f, width, 0.4f, kTrailer).outlined(2, ui::kOutline);
    wheel(d, {x + width * 0.5f, 0.8f}, 0.12f);
}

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
    return d.transformed({0, 0}, {1 / kPictogramAspect, 1});
}

// The categories of the panel: its letter, what it lets the player drive, and where the school
// keeps its buy button and marks.
struct CategoryCard {
    const char* letter;
    const char* vehicles;
    const char* buy;
    const char* owned;
    const char* notOwned;
    SceneObject* Avtoshkola::*buyField;
    SceneObject* Avtoshkola::*ownedField;
    SceneObject* Avtoshkola::*notOwnedField;
};

// clang-format off
const CategoryCard kCards[] = {
    {"A",  "МОТОЦИКЛЫ",             "ActgBuy",  "Actgopen",  "Ca",
     nullptr,               &Avtoshkola::Actgopen,  &Avtoshkola::Ca},
    {"B",  "ЛЕГКОВЫЕ\nМАШИНЫ",      "BctgBuy",  "Bctgopen",  "Cb",
     &Avtoshkola::BctgBuy,  &Avtoshkola::Bctgopen,  &Avtoshkola::Cb},
    {"C",  "ГРУЗОВИКИ",             "CctgBuy",  "Cctgopen",  "Cc",
     &Avtoshkola::CctgBuy,  &Avtoshkola::Cctgopen,  &Avtoshkola::Cc},
    {"D",  "АВТОБУСЫ",              "DctgBuy",  "Dctgopen",  "Cd",
     &Avtoshkola::DctgBuy,  &Avtoshkola::Dctgopen,  &Avtoshkola::Cd},
    {"BE", "ЛЕГКОВЫЕ\nС ПРИЦЕПОМ",  "BectgBuy", "Bectgopen", "Cbe",
     &Avtoshkola::BectgBuy, &Avtoshkola::Bectgopen, &Avtoshkola::Cbe},
    {"CE", "ГРУЗОВИКИ\nС ПРИЦЕПОМ", "CectgBuy", "Cectgopen", "Cce",
     &Avtoshkola::CectgBuy, &Avtoshkola::Cectgopen, &Avtoshkola::Cce},
};
// clang-format on

// Category A's marks follow its counter; the school itself leaves them to the panel. Its buy
// button stays, so the licence may be bought again.
class CategoryAMarks : public platform::Component {
public:
    Avtoshkola* school = nullptr;
    void Update() override {
        bool owned = Main::actg > 0;
        if (school->Actgopen) school->Actgopen->setActive(owned);
        if (school->Ca) school->Ca->setActive(!owned);
    }
};

constexpr Vec2 kWindow{1180, 600};
constexpr Vec2 kCard{178, 444};
constexpr float kCardGap = 12;

SceneObject& pill(SceneObject& card, std::string name, std::string text, Color color,
                  Color textColor) {
    auto& o = ui::old::panel(card, std::move(name), ui::kTop, {0, 318}, {150, 44}, color);
    o.get<Panel>()->cornerRadius = 22;
    auto& l = ui::old::label(o, "Text", std::move(text), ui::kCentre, {0, 0}, {146, 40}, 18,
                        TextAlign::Centre, textColor);
    l.bold = true;
    l.shadow = false;
    return o;
}

}  // namespace

platform::SceneObject& buildDrivingSchoolPanel(platform::SceneObject& canvas, BrinoCity& hub) {
    auto& panel = ui::old::modal(canvas, "Avtoshk", "АВТОШКОЛА", kWindow);
    auto& window = ui::old::windowOf(panel);
    auto& school = panel.add<Avtoshkola>();
    panel.add<CategoryAMarks>().school = &school;
    ui::old::closeButton(window, "CloseAvtoshk", [&hub] { hub.CloseAvtoshk(); });
    ui::old::label(window, "Hint", "Откройте категорию, чтобы покупать и водить машины этого класса",
              ui::kTop, {0, 76}, {kWindow.x - 60, 36}, 21, TextAlign::Centre, ui::kTextDim);

    const float rowWidth = 6 * kCard.x + 5 * kCardGap;
    float x = (kWindow.x - rowWidth) / 2;
    for (int i = 0; i < 6; ++i) {
        const CategoryCard& c = kCards[i];
        auto& card = ui::old::panel(window, std::string("Category") + c.letter, ui::kTopLeft, {x, 128},
                               kCard, ui::kPanelLight);
        x += kCard.x + kCardGap;

        // The letter on a white licence stamp.
        auto& stamp = ui::old::panel(card, "Stamp", ui::kTop, {0, 16}, {112, 64}, Color::hex(0xF4F1E8));
        stamp.get<Panel>()->cornerRadius = 10;
        auto& letter = ui::old::label(stamp, "Letter", c.letter, ui::kCentre, {0, 0}, {108, 60}, 40,
                                 TextAlign::Centre, Color::hex(0x1B2233));
        letter.bold = true;
        letter.shadow = false;
        ui::old::image(card, "Picture", pictogram(i), ui::kTop, {0, 92}, {160, 80}, kPictogramAspect);
        ui::old::label(card, "Vehicles", c.vehicles, ui::kTop, {0, 180}, {kCard.x - 10, 56}, 18);
        auto& price =
            ui::old::label(card, "Price", platform::formatPattern(Avtoshkola::price(i), "0 R"), ui::kTop,
                      {0, 246}, {kCard.x - 10, 50}, 32, TextAlign::Centre, ui::kAccent);
        price.bold = true;

        auto& owned = pill(card, c.owned, "✓ ОТКРЫТА", ui::kGood, Color::hex(0x0E2A12));
        auto& notOwned =
            pill(card, c.notOwned, "НЕ ОТКРЫТА", Color::hex(0x3A4457, 240), ui::kTextDim);
        school.*c.ownedField = &owned;
        school.*c.notOwnedField = &notOwned;
        owned.setActive(false);

        auto& buy = ui::old::primaryButton(card, c.buy, "КУПИТЬ", ui::kBottom, {0, -14}, {150, 60},
                                      [&school, i] { school.BuyCategory(i); });
        if (c.buyField) school.*c.buyField = &buy;
    }

    school.NotEnoughMoneyC =
        ui::notice(panel, "NotEnoughMoneyC", ui::kNoMoneyTitle,
                   "На счёте не хватает денег\nна эту категорию.", "Close", school, &Avtoshkola::Close);

    panel.setActive(false);
    return panel;
}

}  // namespace content
