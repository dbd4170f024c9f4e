// The console's words, paths and answers, on a small scene.

#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/ui.h"

using namespace platform;

TEST(ConsoleWords, QuotesAndEscapes) {
    std::string err;
    auto w = Console::split(R"(tap "Main Camera" a\b "x \"y\" \\ \n")", &err);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->size(), 4u);
    EXPECT_EQ((*w)[1], "Main Camera");
    EXPECT_EQ((*w)[2], "a\\b");  // no escapes outside quotes
    EXPECT_EQ((*w)[3], "x \"y\" \\ \n");
    // Three ways to be malformed: a quote left open, an escape that is not known, and text stuck
    // to a closing quote. Each is refused as a whole line, with no words returned.
    for (const char* bad : {R"(tap "open)", R"(tap "a\q")", R"(tap "a"b)"}) {
        EXPECT_FALSE(Console::split(bad, &err)) << bad;
        EXPECT_FALSE(err.empty());
    }
}

EngineConfig headlessConfig() {  // fixed frames, as under a script
    EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = true;
    return c;
}

// Gives each test an engine of its own with the Hub scene running. The scene holds one of each
// thing the commands must tell apart: a button nested in a menu, two panels with equal names, a
// hidden button and one that is held down. The handlers record into taps_ and holding_, so a test
// can see what a command really set off and not just what it answered.
class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture() : engine_(headlessConfig()) {
        engine_.registerScene(0, "Hub", [this](Scene& s) {
            auto& canvas = s.createObject("Canvas");
            canvas.add<UiRect>().stretch = true;
            auto& menu = uiElement(canvas, "Menu", {0.5f, 0.5f}, {}, {400, 400});
            auto& azs = uiElement(menu, "ShowAZS", {0.5f, 0.5f}, {}, {100, 64});
            azs.add<Button>().onTap = [this] { taps_++; };
            // Both panels and both labels share their names, so the bare name is ambiguous and
            // only an index on the panel picks one. The second text has a line break, to show how
            // an answer writes it.
            for (int i = 0; i < 2; ++i) {
                auto& p = uiElement(canvas, "panelProverki", {0, 0}, {}, {10, 10});
                auto& t = uiElement(p, "textProverka", {0, 0}, {}, {10, 10});
                t.add<Label>().text = i ? "второй\nряд" : "первый";
            }
            // It has a button on purpose: a tap on it must fail because it is hidden, not because
            // there is nothing to tap.
            auto& hidden = uiElement(canvas, "Hidden", {0, 0}, {}, {10, 10});
            hidden.add<Button>();
            hidden.setActive(false);
            auto& held = uiElement(canvas, "Acceler", {0, 0}, {}, {100, 100});
            auto& b = held.add<Button>();
            b.onDown = [this] { holding_ = true; };
            b.onUp = [this] { holding_ = false; };
        });
        engine_.registerScene(1, "Route01", [](Scene& s) { s.createObject("road"); });
        engine_.startScene("Hub");
    }
    std::string run(const std::string& line) { return console_.execute(line).value_or("<none>"); }

    // The order of these members matters: console_ is built from engine_ and hooks_, so both must
    // be declared before it.
    Engine engine_;
    ConsoleHooks hooks_;
    Console console_{engine_, hooks_, 1};
    int taps_ = 0;
    bool holding_ = false;
};

TEST_F(ConsoleFixture, PathsResolveOneObject) {
    Scene& s = *engine_.activeScene();
    EXPECT_EQ(Console::resolve(s, "Menu/ShowAZS").object->name, "ShowAZS");
    // A path need not name each level: Canvas/ShowAZS leaves out Menu, which lies between the two,
    // and still finds the same object.
    EXPECT_EQ(Console::resolve(s, "ShowAZS").object, Console::resolve(s, "Canvas/ShowAZS").object);
    EXPECT_EQ(Console::resolve(s, "textProverka").error, "textProverka is ambiguous (2 objects)");
    EXPECT_EQ(Console::resolve(s, "nothing").error, "no object nothing");
    // Indices count from 0, so with two panels [2] is one past the end. The error repeats the path
    // as it was typed.
    EXPECT_EQ(Console::resolve(s, "panelProverki[2]/textProverka").error,
              "no object panelProverki[2]/textProverka");
    EXPECT_TRUE(Console::resolve(s, "Hidden").object);  // hidden objects resolve too
    auto* second = Console::resolve(s, "panelProverki[1]/textProverka").object;
    ASSERT_TRUE(second);
    // find names every object by a path that resolves to it alone.
    EXPECT_EQ(Console::resolve(s, Console::pathTo(s, *second)).object, second);
    // A name that is unique in the scene needs no ancestors in front, so the path is the bare
    // name.
    EXPECT_EQ(Console::pathTo(s, *Console::resolve(s, "Menu/ShowAZS").object), "ShowAZS");
}

TEST_F(ConsoleFixture, AnswersAndErrors) {
    // The lines run in order on one console, and none of them may leave Hub, since later lines
    // rely on it. `expect` runs the command after it and compares the answer without its "ok".
    // `until` answers with the number of frames it waited: 0 when the condition already holds.
    struct Case {
        const char* line;
        const char* answer;
    } cases[] = {
        {"scene", "ok 0 Hub"},
        {"shown Menu/ShowAZS", "ok true"},
        {"shown Hidden", "ok false"},
        {"text panelProverki[1]/textProverka", "ok второй\\nряд"},
        {"text Menu", "error: Menu has no text"},
        {"tap Hidden", "error: Hidden is not shown"},
        {"tap Menu", "error: Menu has no button"},
        {"tap textProverka", "error: textProverka is ambiguous (2 objects)"},
        {"get money", "ok none"},
        {"frames x", "error: bad frame count x"},
        {"dance", "error: unknown command dance"},
        {"expect shown Hidden false", "ok"},
        {"expect shown Hidden true", "error: expected true, got false"},
        {"expect text panelProverki[0]/textProverka первый", "ok"},
        {"expect scene 0 Hub", "ok"},
        {"vehicle", "error: no vehicle in this scene"},
        {"load 9", "error: no scene 9"},
        {"until shown Hidden max 3", "error: condition not met within 3 frames"},
        {"until hidden Hidden", "ok 0"},
        {"# a comment", "<none>"},
        {"   ", "<none>"},
    };
    for (auto& c : cases) EXPECT_EQ(run(c.line), c.answer) << c.line;
}

TEST_F(ConsoleFixture, TapRunsTheOperationOnPointerUp) {
    // One command does both halves, pointer down and pointer up, so the count is already 1 when it
    // returns.
    EXPECT_EQ(run("tap Menu/ShowAZS"), "ok");
    EXPECT_EQ(taps_, 1);
    EXPECT_EQ(run("press Acceler"), "ok");
    EXPECT_TRUE(holding_);
    // Frames that pass do not let go of the button: only the release below calls onUp.
    EXPECT_EQ(run("frames 3"), "ok");
    EXPECT_TRUE(holding_);
    EXPECT_EQ(run("release Acceler"), "ok");
    EXPECT_FALSE(holding_);
}

// A disabled button (not interactable) is drawn greyed: a tap on it runs nothing, no finger can
// reach it (`buttons` leaves it out) and the monkey never taps it; enabled again, it works.
TEST_F(ConsoleFixture, ADisabledButtonTakesNoTap) {
    SceneObject* azs = engine_.activeScene()->find("ShowAZS");
    ASSERT_NE(azs, nullptr);
    auto* button = azs->get<Button>();
    button->interactable = false;
    // The answer is still ok, because the object is shown and has a button. Only taps_ tells that
    // nothing ran.
    EXPECT_EQ(run("tap Menu/ShowAZS"), "ok");
    EXPECT_EQ(taps_, 0);
    EXPECT_EQ(run("buttons").find("ShowAZS"), std::string::npos);
    // The monkey's answer names the scene it ends in. Of the fixture's buttons only Acceler can be
    // reached here, so the 40 actions have something to do other than this tap.
    EXPECT_EQ(run("monkey 40"), "ok Hub");
    EXPECT_EQ(taps_, 0);
    button->interactable = true;
    EXPECT_NE(run("buttons").find("ShowAZS"), std::string::npos);
    EXPECT_EQ(run("tap Menu/ShowAZS"), "ok");
    EXPECT_EQ(taps_, 1);
}

TEST_F(ConsoleFixture, GetPrintsTheStoredType) {
    // Each value is stored under its own type, and the answer puts that type before the value. A
    // key that was never set answers "none" instead, as the table of answers above shows.
    engine_.store().setInt("money", 5000);
    engine_.store().setFloat("fuelUaz", 3.5f);
    engine_.store().setString("nameCity", "STOLICA");
    EXPECT_EQ(run("get money"), "ok int 5000");
    EXPECT_EQ(run("get fuelUaz"), "ok float 3.5");
    EXPECT_EQ(run("get nameCity"), "ok string STOLICA");
    EXPECT_EQ(run("expect get money int 5000"), "ok");
}

TEST_F(ConsoleFixture, LoadSwitchesAndScriptStatusCountsFailures) {
    EXPECT_EQ(run("load 1"), "ok");
    EXPECT_EQ(run("scene"), "ok 1 Route01");
    // The unknown command does not stop the script, but makes the status 1. `quit` is answered and
    // ends the run, so the last `scene` leaves no output. Scenes load by name here and by index
    // above.
    std::istringstream script("load Hub\nscene\nbogus\nquit\nscene\n");
    std::ostringstream out;
    Console fresh(engine_, hooks_, 1);
    EXPECT_EQ(fresh.run(script, out), 1);
    EXPECT_EQ(out.str(), "ok\nok 0 Hub\nerror: unknown command bogus\nok\n");
}

namespace {
struct Finish : Component {
    // The name given here is the one `find` looks for: the test asks for FinishScript, not for the
    // C++ name Finish.
    REYS_COMPONENT(FinishScript)
};
}  // namespace

TEST(ConsoleFind, ListsGameObjectsWithTheirPlaceAndTriggerArea) {
    Engine engine(headlessConfig());
    engine.registerScene(1, "Route01", [](Scene& s) {
        // The trigger is 4 wide and centred on its object, so it reaches 2 to each side: 10 gives
        // 8..12 and 20.5 gives 18.5..22.5. The equal names force an index, and the space in them
        // forces quotes.
        for (float x : {10.0f, 20.5f}) {
            auto& f = s.createObject("Finish Line");
            f.setPosition({x, 0});
            f.add<Finish>();
            Collider::trigger(f, {4, 10});
        }
        // It has no trigger and is not active: `find` still lists it, with its place alone and no
        // span.
        auto& hidden = s.createObject("Spare");
        hidden.add<Finish>();
        hidden.setActive(false);
        auto& car = s.createObject("car");
        // The two sources differ in state, pitch and volume, so an answer shows which one was
        // read. Without a number the first is meant, and #1 is the second, so #2 is past the end.
        auto& engineSound = car.add<AudioSource>();
        engineSound.loop = true;
        car.add<AudioSource>().setVolume(0.3f);
        engineSound.play();
        engineSound.setPitch(1.5f);
    });
    engine.startScene("Route01");
    ConsoleHooks hooks;
    Console console(engine, hooks, 1);
    EXPECT_EQ(console.execute("find FinishScript").value(),
              "ok \"Finish Line[0]\"@10:8..12 \"Finish Line[1]\"@20.5:18.5..22.5 Spare@0");
    EXPECT_EQ(console.execute("find Nothing").value(), "ok");
    EXPECT_EQ(console.execute("audio car").value(), "ok playing pitch=1.5 volume=1");
    EXPECT_EQ(console.execute("audio car#1").value(), "ok stopped pitch=1 volume=0.3");
    EXPECT_EQ(console.execute("audio car#2").value(), "error: car has no audio source #2");
    EXPECT_EQ(console.execute("audio Spare").value(), "error: Spare has no audio source");
}

// monkey draws from one sequence for the whole run: a second call goes on with it, and the same
// seed plays the same actions again.
TEST(ConsoleMonkey, ASecondCallGoesOnWithTheRunsRandomSequence) {
    Engine engine(headlessConfig());
    std::string pressed;
    engine.registerScene(0, "Hub", [&pressed](Scene& s) {
        auto& canvas = s.createObject("Canvas");
        canvas.add<UiRect>().stretch = true;
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            auto& button = uiElement(canvas, name, {0.5f, 0.5f}, {}, {10, 10});
            button.add<Button>().onTap = [&pressed, name] { pressed += name; };
        }
    });
    engine.startScene("Hub");
    ConsoleHooks hooks;
    // pressed is emptied before each call, so the returned string holds the taps of that call
    // only, in their order.
    auto play = [&](Console& console) {
        pressed.clear();
        EXPECT_EQ(console.execute("monkey 40").value(), "ok Hub");
        return pressed;
    };
    Console console(engine, hooks, 7);
    const std::string first = play(console);
    const std::string second = play(console);
    // Some actions may press nothing. The lower bound makes sure there is a real sequence to
    // compare, as two empty strings would pass the last check.
    EXPECT_GT(first.size(), 20u);
    EXPECT_NE(first, second);
    // The engine has been through 80 actions by now, yet a new console with the same seed starts
    // the sequence from its beginning. The replay must not depend on how long the engine has run.
    Console again(engine, hooks, 7);
    EXPECT_EQ(play(again), first);
}

namespace {
// What the driver's fingers did on a road, frame by frame.
struct Dashboard : Component {
    REYS_COMPONENT(Dashboard)
    bool throttle = false;
    int frames = 0, throttleFrames = 0;
    std::map<std::string, int> taps;
    // Samples the throttle once per frame, so the share of frames with it held can be measured,
    // however often it was pressed and let go.
    void Update() override {
        ++frames;
        throttleFrames += throttle ? 1 : 0;
    }
};
}  // namespace

// On a road the monkey plays like a driver: the throttle held most of the time, the ignition
// tapped, the trip seldom given up, the game never quit.
TEST(ConsoleMonkey, OnARoadKeepsTheThrottleHeldAndSeldomGivesUp) {
    Engine engine(headlessConfig());
    Dashboard* dash = nullptr;
    engine.registerScene(1, "Route01", [&dash](Scene& s) {
        auto& canvas = s.createObject("Canvas");
        canvas.add<UiRect>().stretch = true;
        dash = &canvas.add<Dashboard>();
        // The builder holds dash by reference, but the handlers run long after the builder has
        // returned, so they copy the plain pointer d.
        Dashboard* d = dash;
        auto& throttle = uiElement(canvas, "Acceler", {0.9f, 0.9f}, {}, {60, 60}).add<Button>();
        throttle.onDown = [d] { d->throttle = true; };
        throttle.onUp = [d] { d->throttle = false; };
        auto& brake = uiElement(canvas, "Braker", {0.1f, 0.9f}, {}, {60, 60}).add<Button>();
        // The empty handlers make the brake a button to be held, like the throttle. What it does
        // is not counted.
        brake.onDown = [] {};
        brake.onUp = [] {};
        float x = 0.1f;
        for (const char* name :
             {"OpenSospanel", "SmenaSceniDosrochno", "QuitGame", "PauseButton"}) {
            uiElement(canvas, name, {x, 0.1f}, {}, {60, 60}).add<Button>().onTap = [d, name] {
                ++d->taps[name];
            };
            x += 0.2f;
        }
        // The ignition's two buttons in one place: the one that starts the engine, and the one
        // that stops it.
        auto& on = uiElement(canvas, "OnZazhiganie", {0.5f, 0.5f}, {}, {60, 60});
        // The second button starts hidden, so just one of the pair is shown at any time and a
        // finger at that spot always meets the one that applies.
        auto& off = uiElement(canvas, "OffZazhiganie", {0.5f, 0.5f}, {}, {60, 60});
        off.setActive(false);
        // The first pass wires on to hand over to off, the second wires off to hand over to on.
        // Each tap is counted under the button's own name, then hides that button and shows its
        // partner.
        for (auto [from, to] : {std::pair{&on, &off}, std::pair{&off, &on}}) {
            const std::string name = from->name;
            from->add<Button>().onTap = [d, name, from, to] {
                ++d->taps[name];
                from->setActive(false);
                to->setActive(true);
            };
        }
    });
    engine.startScene("Route01");
    ConsoleHooks hooks;
    Console console(engine, hooks, 3);
    EXPECT_EQ(console.execute("monkey 200").value(), "ok Route01");
    ASSERT_GT(dash->frames, 0);
    // The whole-number division comes first and rounds the bound down: 1234 frames require more
    // than 12 * 98 = 1176 with the throttle held.
    EXPECT_GT(dash->throttleFrames, dash->frames / 100 * 98);
    EXPECT_GT(dash->taps["OnZazhiganie"], 0);
    EXPECT_GT(dash->taps["OpenSospanel"], 0);
    // Giving up and switching the engine off are a quarter as common as any other tap at most.
    EXPECT_LE(4 * dash->taps["SmenaSceniDosrochno"], dash->taps["OpenSospanel"]);
    // Multiplying the rare side avoids a division that would round: 3 such taps need at least 12
    // of OpenSospanel. That is also why OpenSospanel has to be above zero first.
    EXPECT_LE(4 * dash->taps["OffZazhiganie"], dash->taps["OpenSospanel"]);
    // Reading a name that was never tapped creates its entry with 0, so the check works without
    // looking the key up first.
    EXPECT_EQ(dash->taps["QuitGame"], 0);
}

// A tap that opens a panel keeps the monkey in it: it goes on from there more often than it
// closes the panel again.
TEST(ConsoleMonkey, GoesOnIntoWhatItsTapOpened) {
    Engine engine(headlessConfig());
    int goes = 0, closes = 0;
    engine.registerScene(0, "Hub", [&](Scene& s) {
        auto& canvas = s.createObject("Canvas");
        canvas.add<UiRect>().stretch = true;
        auto& panel = uiElement(canvas, "Offer", {0.5f, 0.5f}, {}, {300, 300});
        // The panel starts hidden, so its two buttons can be reached only after a tap on
        // ShowOffer. Both of them hide it again, which lets the same choice come up many times in
        // one run.
        panel.setActive(false);
        // The handlers outlive the builder's local reference, so they copy this pointer. The
        // counters belong to the test itself and are captured by reference.
        SceneObject* p = &panel;
        uiElement(panel, "GoButton", {0.3f, 0.5f}, {}, {60, 60}).add<Button>().onTap = [&, p] {
            ++goes;
            p->setActive(false);
        };
        uiElement(panel, "CloseOffer", {0.7f, 0.5f}, {}, {60, 60}).add<Button>().onTap = [&, p] {
            ++closes;
            p->setActive(false);
        };
        uiElement(canvas, "ShowOffer", {0.1f, 0.1f}, {}, {60, 60}).add<Button>().onTap = [p] {
            p->setActive(true);
        };
        float x = 0.3f;
        // These four do nothing when tapped. They stay on screen while the panel is open and give
        // the monkey other places to go, so staying in the panel is a choice.
        for (const char* name : {"Music", "Bank", "School", "Garage"}) {
            uiElement(canvas, name, {x, 0.9f}, {}, {60, 60}).add<Button>();
            x += 0.18f;
        }
    });
    engine.startScene("Hub");
    ConsoleHooks hooks;
    Console console(engine, hooks, 5);
    EXPECT_EQ(console.execute("monkey 400").value(), "ok Hub");
    // Without a minimum the ratio below would pass on a single go and no close. With 30 goes it
    // allows at most 14 closes, while an even pick between the two would bring them close to
    // equal.
    EXPECT_GT(goes, 10);
    EXPECT_GT(goes, 2 * closes);
}

TEST_F(ConsoleFixture, NumbersOutOfRangeAreErrorsNotWrapped) {
    // The large numbers are picked so that wrapping would show: 4294967297 cut to 32 bits is 1, a
    // scene that exists, and 18446744073709551617 cut to 64 bits is 1, a valid frame count. Text
    // that is not a plain count, such as -1 or 1e3, gets the "bad" message instead.
    struct Case {
        const char* line;
        const char* answer;
    } cases[] = {
        {"load 4294967297", "error: scene index 4294967297 is out of range"},  // 2^32 + 1
        {"load 99999999999999999999", "error: scene index 99999999999999999999 is out of range"},
        {"frames 99999999999999999999", "error: frame count 99999999999999999999 is out of range"},
        {"frames -1", "error: bad frame count -1"},
        {"monkey 1e3", "error: bad action count 1e3"},
        {"until hidden Hidden max 18446744073709551617",
         "error: frame count 18446744073709551617 is out of range"},
        {"scene", "ok 0 Hub"},  // nothing of the above switched scenes
    };
    for (auto& c : cases) EXPECT_EQ(run(c.line), c.answer) << c.line;
}

// A quoted \n makes a word with a line break; an error that names the word stays one line.
TEST_F(ConsoleFixture, AnErrorThatEchoesALineBreakStaysOneLine) {
    // The raw strings contain a backslash and an n. The split turns them into a real line break
    // within the word, and the error has to write it back as the two characters.
    struct Case {
        const char* line;
        const char* answer;
    } cases[] = {
        {R"("a\nb")", "error: unknown command a\\nb"},
        {R"(tap "Menu\nx")", "error: no object Menu\\nx"},
        {R"(frames "1\n")", "error: bad frame count 1\\n"},
    };
    for (auto& c : cases) EXPECT_EQ(run(c.line), c.answer) << c.line;
    // The same through a script: each command must give exactly one line, or a reader that pairs
    // answers with commands would lose its place from there on.
    std::istringstream in("\"x\\n\"\nscene\n");
    std::ostringstream out;
    Console console(engine_, hooks_, 1);
    console.run(in, out);
    EXPECT_EQ(out.str(), "error: unknown command x\\n\nok 0 Hub\n");
}

// Lines come whole and bounded, from wherever the stream reads.
TEST_F(ConsoleFixture, ALineLongerThanTheLimitIsAnsweredOnceAndSkipped) {
    struct Case {
        std::string input;
        const char* answers;
        int status;
    };
    // One byte over the limit of 65536, the shortest line that has to be refused.
    const std::string tooLong(64 * 1024 + 1, 'x');
    // The lines around the long one still run, and a long line that ends with the input is
    // reported too. In the last case the text before the y's is 42 bytes, so the line is exactly
    // 65536 long: it runs, and fails only because the label's text differs.
    const Case cases[] = {
        {"scene\n" + tooLong + "\nscene\n",
         "ok 0 Hub\nerror: the line is longer than 65536 bytes; it is skipped\nok 0 Hub\n", 1},
        {tooLong, "error: the line is longer than 65536 bytes; it is skipped\n", 1},
        {"shown Hidden\nscene", "ok false\nok 0 Hub\n", 0},  // the last line needs no newline
        {"expect text panelProverki[0]/textProverka " + std::string(65536 - 42, 'y') + "\n",
         "error: expected yyy", 1},  // a line at the limit runs
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        Console console(engine_, hooks_, 1);
        EXPECT_EQ(console.run(in, out), c.status) << c.input.substr(0, 40);
        // Only the start of the output is compared, since the last case echoes tens of thousands
        // of y's. The input is cut to 40 characters in the messages for the same reason.
        EXPECT_EQ(out.str().substr(0, std::strlen(c.answers)), c.answers) << c.input.substr(0, 40);
    }
}

// `buttons` lists what a finger can reach: shown, interactable, on top at its centre, each by a
// path that names it alone ([k] where the names repeat all the way up).
TEST(ConsoleButtons, WhatAFingerCanReachByPathsOfItsOwn) {
    Engine engine(headlessConfig());
    engine.registerScene(0, "Hub", [](Scene& s) {
        auto& canvas = s.createObject("Canvas");
        canvas.add<UiRect>().stretch = true;
        // Both buttons have the full path Canvas/Row/Go, so no ancestor can tell them apart. The
        // index counts the matches of the whole path: the second row's button is Go[1], though it
        // is the only Go in its row.
        for (float x : {0.2f, 0.4f}) {
            auto& row = uiElement(canvas, "Row", {x, 0.5f}, {}, {100, 100});
            uiElement(row, "Go", {0.5f, 0.5f}, {}, {60, 60}).add<Button>();
        }
        uiElement(canvas, "Off", {0.6f, 0.5f}, {}, {60, 60}).add<Button>().interactable = false;
        auto& hidden = uiElement(canvas, "Hidden", {0.7f, 0.5f}, {}, {60, 60});
        hidden.add<Button>();
        hidden.setActive(false);
        // A panel over a button covers it.
        uiElement(canvas, "Under", {0.9f, 0.5f}, {}, {60, 60}).add<Button>();
        // The cover is added after the button at the same place and is larger, so it lies over the
        // button's centre. Under stays shown and enabled, yet must be missing from the list.
        uiElement(canvas, "Cover", {0.9f, 0.5f}, {}, {200, 200}).add<Panel>().blocksTaps = true;
    });
    engine.startScene("Hub");
    ConsoleHooks hooks;
    Console console(engine, hooks, 1);
    const std::string answer = console.execute("buttons").value();
    EXPECT_EQ(answer, "ok Canvas/Row/Go[0] Canvas/Row/Go[1]");
    // Each listed path must work when given back to a command, which is what makes the list usable
    // in a script.
    for (const char* path : {"Canvas/Row/Go[0]", "Canvas/Row/Go[1]"})
        EXPECT_EQ(console.execute(std::string("tap ") + path).value(), "ok") << path;
    EXPECT_EQ(console.execute("buttons now").value(), "error: usage: buttons");
}

// A key held down over frames, as the arrows are on a road, until it is let go.
TEST_F(ConsoleFixture, KeyDownHoldsTheKeyUntilKeyUp) {
    EXPECT_EQ(run("keydown right"), "ok");
    // The key counts as down as soon as the command returns, before any frame has run, and this
    // still counts as the frame of the press.
    EXPECT_TRUE(engine_.input().held(Key::Right));
    EXPECT_TRUE(engine_.input().pressedThisFrame(Key::Right));
    EXPECT_EQ(run("frames 3"), "ok");
    EXPECT_TRUE(engine_.input().held(Key::Right));
    // The press is reported for one frame only, while held stays true until the key is let go.
    // Code that acts once per press relies on that difference.
    EXPECT_FALSE(engine_.input().pressedThisFrame(Key::Right));
    EXPECT_EQ(run("keyup right"), "ok");
    EXPECT_FALSE(engine_.input().held(Key::Right));
    EXPECT_TRUE(engine_.input().releasedThisFrame(Key::Right));
    // A name that is not known and a name left out are told apart: the first is echoed back, the
    // second gets the usage line.
    EXPECT_EQ(run("keydown nokey"), "error: unknown key nokey");
    EXPECT_EQ(run("keyup"), "error: usage: keyup NAME");
}
