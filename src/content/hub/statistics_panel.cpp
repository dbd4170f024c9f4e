// The career ledger: what the player has done since the save began, one line each, read from the
// state every frame while the window is open. Its button stands on the hub's top bar.

#include <array>
#include <functional>
#include <string>

#include "content/hub/panels.h"
#include "content/panel_kit.h"
#include "hub/city_hub.h"
#include "platform/number_format.h"
#include "routes/route_table.h"
#include "state/main_state.h"
#include "state/money.h"

namespace content {

namespace {

using platform::Label;
using platform::SceneObject;

constexpr ui::Vec2 kWindow{820, 620};
constexpr float kTop = 84, kLine = 48;

// The best trip's road, "Столица → Близкий", or a dash before the first pay.
std::string bestTrip() {
    const routes::Route* road = routes::byIndex(Main::statBestWay);
    if (Main::statBestTrip <= 0) return "—";
    std::string line = platform::formatMoney(Main::statBestTrip);
    if (!road) return line;
    const routes::City* from = routes::city(road->from);
    const routes::City* to = routes::city(road->to);
    return std::string(from->name) + " → " + std::string(to->name) + ", " + line;
}

struct LedgerLine {
    const char* field;  // the state's field, also the value label's name
    const char* caption;
    std::function<std::string()> value;
};

std::string money(int32_t roubles) { return platform::formatMoney(roubles); }

const LedgerLine kLines[] = {
    {"statTrips", "РЕЙСОВ ВЫПОЛНЕНО", [] { return platform::formatThousands(Main::statTrips); }},
    {"statTripsGivenUp", "РЕЙСОВ ПРЕРВАНО",
     [] { return platform::formatThousands(Main::statTripsGivenUp); }},
    {"statKm", "ПРОЙДЕНО",
     [] { return platform::formatThousands(moneyFromFloat(Main::statKm)) + " км"; }},
    {"statEarned", "ЗАРАБОТАНО ЗА РЕЙСЫ", [] { return money(Main::statEarned); }},
    {"statFinesPost", "ШТРАФЫ НА ПОСТАХ ДПС", [] { return money(Main::statFinesPost); }},
    {"statFinesDriveThrough", "ШТРАФЫ ЗА ПРОЕЗД ПОСТА",
     [] { return money(Main::statFinesDriveThrough); }},
    {"statFinesCamera", "ШТРАФЫ С КАМЕР", [] { return money(Main::statFinesCamera); }},
    {"statFuel", "ТОПЛИВО КУПЛЕНО", [] { return money(Main::statFuel); }},
    {"statRepairs", "РЕМОНТ", [] { return money(Main::statRepairs); }},
    {"statBestTrip", "ЛУЧШИЙ РЕЙС", bestTrip},
};
constexpr size_t kLineCount = std::size(kLines);

// Keeps the value labels in step with the ledger.
class LedgerTexts : public platform::Component {
public:
    std::array<Label*, kLineCount> values{};

    void Update() override {
        for (size_t i = 0; i < kLineCount; ++i)
            if (values[i]) values[i]->text = kLines[i].value();
    }
};

}  // namespace

SceneObject& buildStatisticsPanel(SceneObject& canvas, BrinoCity& hub) {
    auto panel = ui::servicePanel<LedgerTexts>(canvas, "Statistika", "СТАТИСТИКА", kWindow, hub,
                                               &BrinoCity::CloseStatistika);
    for (size_t i = 0; i < kLineCount; ++i) {
        const LedgerLine& line = kLines[i];
        const ui::Vec2 at{32, kTop + float(i) * kLine};
        ui::element(panel.window, ui::Text, std::string("Caption_") + line.field, line.caption,
                    ui::kTopLeft, at, {400, kLine}, ui::kNote.left());
        auto value = ui::element(panel.window, ui::Text, line.field, line.value(), ui::kTopLeft,
                                 {432, at.y}, {kWindow.x - 464, kLine}, ui::kBody.right());
        value.label()->wrap = false;
        panel.component.values[i] = value.label();
    }

    // The button on the top bar, left of the settings and the music switch (two round buttons
    // of 64 with their gaps).
    SceneObject* bar = canvas.findDescendant("TopBar");
    auto open =
        ui::element(bar ? *bar : canvas, ui::Button, "ShowStatistika", "СТАТИСТИКА", ui::kTopRight,
                    {-170, 14}, {220, 64}, ui::kListButtonText, [&hub] { hub.ShowStatistika(); });
    open.label()->wrap = false;
    return panel.panel;
}

}  // namespace content
