#include "content/money_line.h"

#include <cstdint>
#include <optional>

#include "platform/number_format.h"
#include "state/main_state.h"

namespace content::ui {

namespace {

// Writes the money into its label when it has changed since the last frame.
class MoneyLine : public platform::Component {
public:
    platform::Label* label = nullptr;

    void Update() override {
        if (shown == Main::money) return;
        shown = Main::money;
        label->text = "ДЕНЬГИ: " + platform::formatInt(*shown) + " R";
    }

private:
    std::optional<int32_t> shown;
};

}  // namespace

Element moneyLine(SceneObject& window, float width, float height, TextStyle style) {
    Element e = element(window, Text, "MoneyText", "", kTopLeft, {24, 0}, {width, height}, style);
    e->add<MoneyLine>().label = e.label();
    return e;
}

}  // namespace content::ui
