// First-trip hints: each shows once, at its moment, and is kept as seen; turned off, none shows.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "state/main_state.h"
#include "support/fresh_state.h"

namespace {

class FirstTripHints : public ::testing::Test, protected test_support::FreshState {
protected:
    platform::Engine engine{test_support::headlessConfig()};
    platform::Console console{engine, {}, 1};
    std::string run(const std::string& line) { return console.execute(line).value_or(""); }
    void SetUp() override {
        engine.setStore(&store);
        content::registerScenes(engine);
    }
};

TEST_F(FirstTripHints, EachShowsOnceAtItsMomentAndNeverAgain) {
    ASSERT_EQ(run("load 13"), "ok");
    run("frames 2");
    EXPECT_EQ(run("shown Canvas/FirstTripHint"), "ok true");
    EXPECT_EQ(run("text Canvas/FirstTripHint/Text"),
              "ok Сначала включите зажигание (ПУСК), потом жмите ГАЗ.");
    EXPECT_EQ(run("get hintIgnitionSeen"), "ok int 1");
    EXPECT_EQ(run("until hidden Canvas/FirstTripHint max 600"), "ok 419");  // 7 s in all
    // The post comes next: shown as the vehicle nears it.
    run("tap OnZazhiganie");
    run("press Acceler");
    ASSERT_EQ(run("until shown Canvas/FirstTripHint max 3000").substr(0, 2), "ok");
    EXPECT_EQ(run("text Canvas/FirstTripHint/Text"),
              "ok Пост ДПС: остановитесь в его зоне, иначе штраф 3.000 R.");
    EXPECT_EQ(run("get hintPostSeen"), "ok int 1");

    // Seen, they stay away on the next road.
    ASSERT_EQ(run("load 13"), "ok");
    run("frames 30");
    EXPECT_EQ(run("shown Canvas/FirstTripHint"), "ok false");
}

TEST_F(FirstTripHints, TurnedOffNoneShows) {
    Main::HintsOff = 1;
    ASSERT_EQ(run("load 13"), "ok");
    run("frames 30");
    EXPECT_EQ(run("shown Canvas/FirstTripHint"), "ok false");
    EXPECT_EQ(run("get hintIgnitionSeen"), "ok none");
}

}  // namespace
