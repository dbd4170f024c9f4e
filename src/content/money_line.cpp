#include "content/money_line.h"

#include <cstdint>
#include <optional>

#include "platform/number_format.h"
#include "state/main_state.h"

namespace content::ui {

namespace {

// Paints the label red while the money is below zero, in its own colour otherwise.
class MoneyColour : public platform::Component {
public:
    platform::Label* label = nullptr;
    Color own;

    void Update() override { label->color = Main::money < 0 ? kBad : own; }
};

// Writes the money into its label when it has changed since the last frame.
class MoneyLine : public platform::Component {
public:
    platform::Label* label = nullptr;

    void Update() override {
        if (shown == Main::money) return;
        shown = Main::money;
        label->text = "ДЕНЬГИ: " + platform::formatMoney(*shown);
    }

private:
    std::optional<int32_t> shown;
};

}  // namespace

void redWhileInDebt(platform::Label& label) {
    auto& colour = label.object().add<MoneyColour>();
    colour.label = &label;
    colour.own = label.color;
}

Element moneyLine(SceneObject& window, float width, float height, TextStyle style) {
    Element e = element(window, Text, "MoneyText", "", kTopLeft, {24, 0}, {width, height}, style);
    e->add<MoneyLine>().label = e.label();
    redWhileInDebt(*e.label());
    // One line in the title bar: the widest sums are drawn a little smaller instead of wrapping.
    e.label()->wrap = false;
    fitToWidth(e);
    return e;
}

}  // namespace content::ui
