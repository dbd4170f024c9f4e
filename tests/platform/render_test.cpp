#include "platform/render.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/ui.h"

using namespace platform;

namespace {

constexpr int kW = 640, kH = 360;  // a 16:9 picture: the canvas is 1280 x 720, half a pixel each
constexpr float kHalfHeight = 5;   // 36 pixels per world unit
constexpr float kPixelsPerUnit = kH / (2 * kHalfHeight);

std::string show(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

::testing::AssertionResult looksLike(Color got, Color want, int tolerance = 6) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
}

class RenderTest : public ::testing::Test {
protected:
    static EngineConfig headless() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        return EngineConfig{.headless = true};
    }

    Engine engine{headless()};
    Scene scene{engine, "RenderTest", -1};
    std::unique_ptr<Renderer> renderer = Renderer::offscreen(kW, kH);

    SceneObject& camera(Vec3 at) {
        SceneObject& cam = scene.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.setPosition(at);
        Camera& c = cam.add<Camera>();
        c.halfHeight = kHalfHeight;
        c.background = Color::hex(0x2040A0);
        c.backgroundBottom = Color::hex(0xA0C0E0);
        return cam;
    }

    Sprite& sprite(const std::string& name, Vec3 at, Drawing drawing) {
        SceneObject& o = scene.createObject(name);
        o.setPosition(at);
        Sprite& s = o.add<Sprite>();
        s.drawing = std::move(drawing);
        return s;
    }

    // The pixel of a world point seen by a camera centred at `cam`.
    static std::pair<int, int> pixelOf(Vec2 world, Vec2 cam) {
        return {int(kW / 2 + (world.x - cam.x) * kPixelsPerUnit),
                int(kH / 2 - (world.y - cam.y) * kPixelsPerUnit)};
    }

    Color at(std::pair<int, int> p) const { return renderer->pixel(p.first, p.second); }

    // Rows (within the box) holding pixels brighter than the background, grouped into bands of
    // consecutive rows; each band's leftmost and rightmost ink.
    struct Band {
        int top, bottom, left, right;
    };
    std::vector<Band> inkBands(int x0, int y0, int x1, int y1) const {
        std::vector<Band> bands;
        bool inBand = false;
        for (int y = y0; y < y1; ++y) {
            int left = -1, right = -1;
            for (int x = x0; x < x1; ++x) {
                if (renderer->pixel(x, y).g > 150) {
                    if (left < 0) left = x;
                    right = x;
                }
            }
            if (left >= 0 && !inBand) bands.push_back({y, y, left, right});
            if (left >= 0) {
                Band& b = bands.back();
                b.bottom = y;
                b.left = std::min(b.left, left);
                b.right = std::max(b.right, right);
            }
            inBand = left >= 0;
        }
        return bands;
    }

    // Whole w x h frames read back.
    static std::vector<Color> frame(Renderer& r, int w, int h) {
        std::vector<Color> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(r.pixel(x, y));
        return out;
    }

    // Pixels of `got` unlike `want` away from the edges of `want`, where a pixel may land one
    // apart; the first few are reported.
    static int differAwayFromEdges(const std::vector<Color>& got, const std::vector<Color>& want,
                                   int w, int h) {
        int differ = 0;
        for (int y = 1; y + 1 < h; ++y) {
            for (int x = 1; x + 1 < w; ++x) {
                Color c = want[size_t(y * w + x)];
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        edge = edge || !looksLike(want[size_t((y + dy) * w + x + dx)], c, 3);
                if (!edge && !looksLike(got[size_t(y * w + x)], c, 3) && ++differ <= 3)
                    ADD_FAILURE() << "at " << x << ", " << y << ": "
                                  << looksLike(got[size_t(y * w + x)], c, 3).message();
            }
        }
        return differ;
    }

    SceneObject& label(const std::string& text, Vec2 size, bool wrap) {
        SceneObject& canvas = scene.createObject("Canvas");
        SceneObject& o = uiElement(canvas, "Text", {0.5f, 0.5f}, {0, 0}, size);
        Label& l = o.add<Label>();
        l.text = text;
        l.fontSize = 48;
        l.wrap = wrap;
        l.shadow = false;
        l.color = Color(255, 255, 255);
        return o;
    }
};

}  // namespace

// Sky gradient, world sprites through the camera (position, depth, parallax, rotation) and the
// interface on top, read back from the offscreen picture.
TEST_F(RenderTest, DrawsSkyWorldAndInterfaceWhereTheyBelong) {
    ASSERT_TRUE(renderer);
    const Vec2 cam{10, 3};
    camera({cam.x, cam.y, -10});
    const Color green(20, 200, 40), blue(10, 20, 230), yellow(250, 220, 0), orange(240, 120, 0);

    // The near sprite comes first in the scene: only the depth sort puts it in front.
    sprite("Near", {10, 3, 0}, Drawing().rect(-1, -1, 2, 2, green));
    sprite("Far", {10, 3, 5}, Drawing().rect(-3, -2, 6, 4, blue));
    // Fixed on screen: drawn 6 units left of the view's centre wherever the camera is.
    sprite("Hud", {-6, 0, 0}, Drawing().rect(-0.5f, -0.5f, 1, 1, yellow)).parallax = 1;
    // A bar pointing along its own x axis, turned a quarter counter-clockwise: it points up.
    sprite("Bar", {16, 3, 0}, Drawing().rect(0, -0.25f, 2, 0.5f, orange)).object().setRotation(90);
    // Far off to the right: culled, and must not disturb anything.
    sprite("Away", {500, 3, 0}, Drawing().rect(-1, -1, 2, 2, Color(255, 0, 255)));

    SceneObject& canvas = scene.createObject("Canvas");
    SceneObject& panel = uiElement(canvas, "Corner", {0, 0}, {0, 0}, {200, 100}, {0, 0});
    panel.add<Panel>().color = Color(200, 30, 160);
    SceneObject& held = uiElement(canvas, "Held", {1, 1}, {0, 0}, {120, 120}, {1, 1});
    Button& button = held.add<Button>();
    button.color = Color(0, 0, 0);
    button.pressedColor = Color(230, 160, 60);
    button.pointerDown(1);
    SceneObject& hidden = uiElement(canvas, "Hidden", {0, 0}, {0, 0}, {400, 400}, {0, 0});
    hidden.add<Panel>().color = Color(255, 255, 255);
    hidden.setActive(false);

    renderer->render(scene);

    EXPECT_TRUE(looksLike(at(pixelOf(cam, cam)), green));
    EXPECT_TRUE(looksLike(at(pixelOf({cam.x + 2.5f, cam.y + 1.5f}, cam)), blue));
    EXPECT_TRUE(looksLike(at(pixelOf({cam.x - 6, cam.y}, cam)), yellow));
    EXPECT_TRUE(looksLike(at(pixelOf({16, 3 + 1.5f}, cam)), orange));
    EXPECT_FALSE(looksLike(at(pixelOf({16 + 1.5f, 3}, cam)), orange));

    // The panel fills the top-left corner (200 x 100 canvas units = 100 x 50 px), its rounded
    // corner leaves the very corner pixel to the sky.
    EXPECT_TRUE(looksLike(renderer->pixel(50, 25), Color(200, 30, 160)));
    EXPECT_TRUE(looksLike(renderer->pixel(50, 48), Color(200, 30, 160)));
    EXPECT_TRUE(looksLike(renderer->pixel(98, 25), Color(200, 30, 160)));
    EXPECT_FALSE(looksLike(renderer->pixel(0, 0), Color(200, 30, 160)));
    EXPECT_FALSE(looksLike(renderer->pixel(103, 25), Color(200, 30, 160)));
    // A held button shows its pressed colour; a hidden panel draws nothing.
    EXPECT_TRUE(looksLike(renderer->pixel(kW - 30, kH - 30), Color(230, 160, 60)));
    EXPECT_FALSE(looksLike(renderer->pixel(150, 150), Color(255, 255, 255)));

    // The sky runs from the camera's background at the top to its bottom colour.
    EXPECT_TRUE(looksLike(renderer->pixel(kW / 2, 0), Color::hex(0x2040A0), 8));
    EXPECT_TRUE(looksLike(renderer->pixel(kW / 2, kH - 1), Color::hex(0xA0C0E0), 8));
    Color middle = renderer->pixel(kW - 140, kH / 2);
    EXPECT_GT(middle.b, 0xA0 + 8);
    EXPECT_LT(middle.b, 0xE0 - 8);
    EXPECT_FLOAT_EQ(scene.mainCamera()->aspect, float(kW) / kH);

    // A name of this process's own: suites of other builds may run at the same time.
    auto png = std::filesystem::temp_directory_path() /
               ("reys_render_test-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(renderer->savePng(png));
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    std::filesystem::remove(png);
}

// Concave world polygons (a terrain strip with a notch) fill only their inside.
TEST_F(RenderTest, ConcavePolygonsFillOnlyTheirInside) {
    camera({0, 0, -10});
    const Color soil(120, 80, 30);
    // A "U": a notch 2 units wide cut 3 units deep into a 6 x 4 block.
    sprite(
        "Ground", {0, 0, 0},
        Drawing()
            .polygon({{-3, -2}, {3, -2}, {3, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-3, 2}}, soil)
            .outlined(0.1f, Color(0, 0, 0)));
    renderer->render(scene);
    EXPECT_TRUE(looksLike(at(pixelOf({-2, 0}, {0, 0})), soil));
    EXPECT_TRUE(looksLike(at(pixelOf({2, 0}, {0, 0})), soil));
    EXPECT_TRUE(looksLike(at(pixelOf({0, -1.5f}, {0, 0})), soil));
    EXPECT_FALSE(looksLike(at(pixelOf({0, 1}, {0, 0})), soil)) << "the notch is filled";
    // The outline runs along the notch's floor.
    EXPECT_TRUE(looksLike(at(pixelOf({0, -1}, {0, 0})), Color(0, 0, 0), 20));
}

// A shape reaching a hundred thousand units off-screen (a long road strip seen up close) still
// fills what is on screen.
TEST_F(RenderTest, ShapesReachingFarOffScreenStillFill) {
    camera({0, 0, -10});
    const Color soil(120, 80, 30);
    sprite("Slope", {0, 0, 0}, Drawing().polygon({{-100000, -1}, {10, -1}, {10, 100000}}, soil));
    renderer->render(scene);
    EXPECT_TRUE(looksLike(at(pixelOf({0, 0}, {0, 0})), soil));
    EXPECT_TRUE(looksLike(at(pixelOf({-8, 3}, {0, 0})), soil));
    EXPECT_FALSE(looksLike(at(pixelOf({0, -2}, {0, 0})), soil));
}

// The cheap way of filling (strips of rectangles, zigzags, bands of colour) covers the same
// pixels with the same colours as plain fans of triangles: hills reaching far below the screen,
// a big circle, translucent ellipses over them, a gradient, panels and an outlined image.
TEST_F(RenderTest, CheapFillsMatchPlainTriangles) {
    camera({0, 0, -10});
    Drawing hills;
    std::vector<Vec2> top;
    for (float x = -12; x <= 12; x += 0.7f) top.push_back({x, 1.5f * std::sin(x * 0.6f)});
    top.push_back({12, -80});
    top.push_back({-12, -80});
    hills.polygon(top, Color(90, 140, 80));
    hills.circle({-4, 2}, 2.5f, Color(240, 240, 250));
    hills.ellipse({3, 0}, 4, 1.5f, Color(255, 255, 255, 120));
    hills.ellipse({4, 0.5f}, 3, 1.2f, Color(20, 40, 200, 90)).outlined(0.05f, Color(0, 0, 0));
    hills.gradient(-8, -4, 6, 3, Color(200, 40, 40), Color(40, 40, 200, 160));
    hills.line({-9, 3}, {9, -3}, 0.08f, Color(30, 30, 30));
    sprite("Hills", {0, 0, 0}, hills);
    // Opaque on a translucent base: kept as a picture from the second frame on.
    Drawing sign;
    sign.roundRect(-1, -1, 2, 1.5f, 0.3f, Color(250, 250, 240, 160))
        .outlined(0.06f, Color(20, 20, 20));
    sign.circle({0, -0.25f}, 0.5f, Color(200, 40, 40)).outlined(0.04f, Color(0, 0, 0));
    sign.line({-0.8f, 0.4f}, {0.8f, -0.9f}, 0.07f, Color(30, 90, 200));
    sprite("Sign", {-6.3f, 2.2f, -1}, sign);
    SceneObject& canvas = scene.createObject("Canvas");
    SceneObject& card = uiElement(canvas, "Card", {0.5f, 0.5f}, {0, 0}, {500, 300});
    Panel& panel = card.add<Panel>();
    panel.color = Color(30, 34, 44, 220);
    panel.cornerRadius = 24;
    panel.outlineWidth = 3;
    panel.outline = Color(250, 200, 60);
    SceneObject& icon = uiElement(card, "Icon", {0.5f, 0.5f}, {0, 0}, {200, 200});
    icon.add<Image>()
        .drawing.circle({0.5f, 0.5f}, 0.4f, Color(200, 60, 60))
        .outlined(4, Color(0, 0, 0));

    auto grab = [&] {
        std::vector<Color> out;
        renderer->render(scene);
        for (int y = 1; y < kH; y += 4)
            for (int x = 1; x < kW; x += 4) out.push_back(renderer->pixel(x, y));
        return out;
    };
    std::vector<Color> cheap = grab();
    // The pictures are made: the sign's the second frame, the hills' (cut to the screen) once
    // they have stood still a while.
    for (int i = 0; i < 8; ++i) renderer->render(scene);
    std::vector<Color> kept = grab();
    EXPECT_GE(renderer->stats().pictures, 2u);  // the sign and the hills
    renderer->setDirect(true);
    std::vector<Color> plain = grab();
    for (const auto* got : {&cheap, &kept}) {
        ASSERT_EQ(got->size(), plain.size());
        size_t differ = 0;
        for (size_t i = 0; i < got->size(); ++i)
            if (!looksLike((*got)[i], plain[i], 3)) ++differ;
        // Edges may land a pixel apart (well under one sample in 200); nothing else may differ.
        EXPECT_LT(differ, got->size() / 200)
            << differ << " of " << got->size() << " differ, " << (got == &kept ? "kept" : "cheap");
    }
}

// Stacked ground (far hills, nearer hills and soil in bands, each reaching far below the screen,
// a house on a block that does too) is filled only where nearer ground leaves it to be seen,
// wherever the camera stands and the layers slide past each other: the picture stays that of
// plain triangles.
TEST_F(RenderTest, GroundHidesOnlyWhatLiesBehindIt) {
    constexpr int w = 320, h = 180;
    auto small = Renderer::offscreen(w, h);
    ASSERT_TRUE(small);
    SceneObject& cam = camera({0, 0, -10});
    auto hills = [](float height, float wave, Color c) {
        std::vector<Vec2> top;
        for (float x = -40; x <= 40; x += 0.9f)
            top.push_back({x, height + std::sin(x * wave) + 0.4f * std::sin(x * 2.3f)});
        top.push_back({40, -80});
        top.push_back({-40, -80});
        return Drawing().polygon(top, c);
    };
    sprite("Far", {0, 0, 30}, hills(1.5f, 0.3f, Color(150, 160, 190))).parallax = 0.8f;
    sprite("Hills", {0, 0, 20}, hills(0.2f, 0.5f, Color(90, 140, 80))).parallax = 0.5f;
    Drawing house;
    house.rect(2, -60, 2.5f, 61.5f, Color(200, 180, 150));
    house.polygon({{1.8f, 1.5f}, {4.7f, 1.5f}, {3.25f, 2.5f}}, Color(180, 60, 50));
    house.ellipse({-3, 0}, 2, 0.6f, Color(255, 255, 255, 140));  // mist over the hills
    sprite("House", {0, 0, 10}, house).parallax = 0.3f;
    // Soil: a top band over deeper layers down to far below, and a lump over them.
    std::vector<Vec2> surface;
    for (float x = -30; x <= 30; x += 1.3f) surface.push_back({x, -1.5f + 0.6f * std::sin(x)});
    auto band = [&](float from, float to) {
        std::vector<Vec2> p;
        for (Vec2 q : surface) p.push_back({q.x, q.y - from});
        for (auto it = surface.rbegin(); it != surface.rend(); ++it)
            p.push_back({it->x, it->y - to});
        return p;
    };
    Drawing soil;
    soil.polygon(band(0, 60), Color(110, 80, 50));
    soil.polygon(band(1, 60), Color(80, 60, 40));
    soil.polygon(band(0, 0.3f), Color(60, 60, 64));
    soil.circle({1, -3}, 0.5f, Color(140, 140, 130));
    sprite("Soil", {0, 0, 0}, soil);

    auto grab = [&] {
        small->render(scene);
        return frame(*small, w, h);
    };
    for (float camX : {0.0f, 3.7f, -6.2f, 11.5f}) {
        SCOPED_TRACE(camX);
        cam.setPosition({camX, 0.4f, -10});
        small->setDirect(false);
        small->resetStats();
        std::vector<Color> cheap = grab();
        // Drawn whole, the layers fill three screens, over two and a half of them in rectangles;
        // cut, the rectangles fill well under one, the strips' edges the rest.
        const Renderer::Stats& filled = small->stats();
        EXPECT_LT(filled.screens(filled.pixels - filled.trianglePixels), 0.8);
        EXPECT_LT(filled.overdraw(), 2.1);
        small->setDirect(true);
        std::vector<Color> plain = grab();
        EXPECT_EQ(differAwayFromEdges(cheap, plain, w, h), 0);
    }
}

// A drawing kept as a picture looks as it does drawn: translucent shapes over its opaque ones,
// over nothing but the sky, and over each other, in a picture copied over the sky and a hill.
TEST_F(RenderTest, PicturesLayTranslucentShapesAsDrawn) {
    constexpr int w = 320, h = 180;
    auto small = Renderer::offscreen(w, h);
    ASSERT_TRUE(small);
    camera({0, 0, -10});
    sprite("Hill", {0, 0, 1}, Drawing().rect(-20, -20, 40, 19, Color(90, 140, 80)));
    Drawing sign;
    sign.rect(-2, -2, 3, 3, Color(200, 60, 50)).outlined(0.1f, Color(20, 20, 30, 160));
    sign.circle({1, 1}, 1.2f, Color(250, 250, 250, 150));
    sign.circle({1.6f, 1.4f}, 1.0f, Color(30, 60, 220, 120));
    sign.line({-3, 2.5f}, {3, -2.5f}, 0.3f, Color(250, 220, 40, 100));
    sprite("Sign", {0, 0, 0}, sign);
    small->resetStats();
    for (int i = 0; i < 3; ++i) small->render(scene);
    EXPECT_GE(small->stats().picturesMade, 1);
    std::vector<Color> kept = frame(*small, w, h);
    small->setDirect(true);
    small->render(scene);
    EXPECT_EQ(differAwayFromEdges(kept, frame(*small, w, h), w, h), 0);
}

// "\n" breaks the line: two bands of ink, the second (longer word) wider, each about one line.
TEST_F(RenderTest, LabelBreaksLinesAtNewlines) {
    ASSERT_TRUE(renderer->text().available()) << "DejaVu Sans is needed for the interface";
    label("ДОЛГ\nСОСТАВЛЯЕТ", {1200, 400}, true);
    renderer->render(scene);
    std::vector<Band> bands = inkBands(0, 0, kW, kH);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_GT(bands[1].right - bands[1].left, 3 * (bands[0].right - bands[0].left) / 2);
    // Centred lines share a middle.
    EXPECT_NEAR((bands[0].left + bands[0].right) / 2, (bands[1].left + bands[1].right) / 2, 3);

    TextStyle style{.pixelSize = 24};
    Vec2 one = renderer->text().measure("ДОЛГ", style);
    Vec2 two = renderer->text().measure("ДОЛГ\nСОСТАВЛЯЕТ", style);
    EXPECT_GT(one.y, 20);
    EXPECT_NEAR(two.y / one.y, 2.0f, 0.2f);
}

// Wrapping keeps long text inside its rectangle's width; without it the text runs on one line.
TEST_F(RenderTest, WrapsLongTextToTheRectWidth) {
    ASSERT_TRUE(renderer->text().available());
    const std::string text = "Груз доставлен вовремя, оплата получена полностью";
    struct Case {
        bool wrap;
        bool manyLines;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.wrap);
        Scene fresh(engine, "Wrap", -1);
        SceneObject& canvas = fresh.createObject("Canvas");
        SceneObject& o = uiElement(canvas, "Text", {0.5f, 0.5f}, {0, 0}, {500, 600});
        Label& l = o.add<Label>();
        l.text = text;
        l.fontSize = 40;
        l.wrap = c.wrap;
        l.shadow = false;
        renderer->render(fresh);
        std::vector<Band> bands = inkBands(0, 0, kW, kH);
        ASSERT_FALSE(bands.empty());
        EXPECT_EQ(bands.size() >= 2, c.manyLines) << bands.size() << " lines";
        if (c.wrap) {
            // 500 canvas units = 250 px, centred.
            for (const Band& b : bands) {
                EXPECT_GE(b.left, kW / 2 - 125 - 1);
                EXPECT_LE(b.right, kW / 2 + 125 + 1);
            }
        }
    }
}

// The same text in two colours in one frame keeps both, each over its soft dark shadow, from
// frame to frame.
TEST_F(RenderTest, TextKeepsEachColourOverItsShadow) {
    ASSERT_TRUE(renderer->text().available());
    SceneObject& canvas = scene.createObject("Canvas");
    const Color grey(128, 128, 128), red(230, 40, 40), green(40, 200, 60);
    uiElement(canvas, "Back", {0.5f, 0.5f}, {0, 0}, {1280, 720}).add<Panel>().color = grey;
    for (auto [x, colour] : {std::pair{-320.0f, red}, std::pair{320.0f, green}}) {
        Label& l = uiElement(canvas, "Gas", {0.5f, 0.5f}, {x, 0}, {600, 300}).add<Label>();
        l.text = "ГАЗ";
        l.fontSize = 120;
        l.bold = true;
        l.color = colour;
        l.shadow = true;
    }
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        renderer->render(scene);
        for (auto [x0, want, other] : {std::tuple{0, red, green}, std::tuple{kW / 2, green, red}}) {
            int ink = 0, shadow = 0, wrong = 0;
            for (int y = kH / 4; y < 3 * kH / 4; y += 2) {
                for (int x = x0; x < x0 + kW / 2; x += 2) {
                    Color c = renderer->pixel(x, y);
                    ink += looksLike(c, want, 4);
                    wrong += looksLike(c, other, 40);
                    shadow += c.r < 110 && c.g < 110 && c.b < 110;
                }
            }
            EXPECT_GT(ink, 200);
            EXPECT_GT(shadow, 20);
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A screenshot's renderer coming and going must leave the window's text working.
TEST_F(RenderTest, TextSurvivesAnotherRendererGoing) {
    ASSERT_TRUE(renderer->text().available());
    Renderer::offscreen(64, 64)->text().measure("КМ", TextStyle{});
    EXPECT_GT(renderer->text().measure("КМ", TextStyle{.pixelSize = 30}).x, 0);
}

// Ever-changing HUD numbers must not pile up textures.
TEST_F(RenderTest, TextCacheStaysBounded) {
    ASSERT_TRUE(renderer->text().available());
    TextStyle style{.pixelSize = 18};
    for (int i = 0; i < 2000; ++i) renderer->text().measure(std::to_string(i) + " R ", style);
    EXPECT_LE(renderer->text().cachedTextures(), 256u);
    EXPECT_GT(renderer->text().measure("1999 R ", style).x, 0);
}

// REYS_RENDERER picks the window's renderer; anything but "software" or "gpu" leaves the choice
// to the machine.
TEST(RendererKind, ComesFromTheEnvironment) {
    struct Case {
        const char* value;
        RendererKind kind;
    } cases[] = {{"software", RendererKind::Software},
                 {"gpu", RendererKind::Gpu},
                 {"", RendererKind::Automatic},
                 {"vulkan", RendererKind::Automatic},
                 {"Software", RendererKind::Automatic}};
    for (const Case& c : cases) {
        setenv("REYS_RENDERER", c.value, 1);
        EXPECT_EQ(rendererKindFromEnvironment(), c.kind) << c.value;
    }
    unsetenv("REYS_RENDERER");
    EXPECT_EQ(rendererKindFromEnvironment(), RendererKind::Automatic);
}

// A window shrunk to a pixel draws the whole frame into it without trouble.
TEST_F(RenderTest, ATinyTargetStillDraws) {
    camera({0, 0, -10});
    sprite("Hills", {0, 0, 0}, Drawing().rect(-100, -100, 200, 100, Color(20, 200, 40)));
    SceneObject& canvas = scene.createObject("Canvas");
    uiElement(canvas, "Card", {0.5f, 0.5f}, {0, 0}, {500, 300}).add<Panel>();
    for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 3}}) {
        auto tiny = Renderer::offscreen(w, h);
        ASSERT_TRUE(tiny);
        for (int i = 0; i < 3; ++i) tiny->render(scene);
        EXPECT_EQ(tiny->width(), w);
    }
}

// The save's notice lies over everything the scene draws, on a tab at the top centre, and leaves
// the rest of the picture as the scene drew it; without a notice nothing of it is drawn.
TEST_F(RenderTest, TheSaveNoticeLiesAboveEverythingAndGoesWithItsCause) {
    ASSERT_TRUE(renderer);
    camera({0, 0, -10});
    SceneObject& canvas = scene.createObject("Canvas");
    SceneObject& cover = uiStretch(canvas, "Cover");
    cover.add<Panel>().color = Color(255, 255, 255);
    cover.get<Panel>()->cornerRadius = 0;
    const std::string_view notice = saveNotice(SaveProblem::DiskFull);
    ASSERT_FALSE(notice.empty());
    EXPECT_TRUE(saveNotice(SaveProblem::None).empty());

    const int y = 6;  // through the tab's line of text
    auto darkAndInked = [&] {
        int dark = 0, ink = 0;
        for (int x = 0; x < kW; ++x) {
            const Color c = renderer->pixel(x, y);
            if (c.r < 100 && c.g < 100 && c.b < 100) ++dark;
            if (c.r > 200 && c.b < 170) ++ink;  // the notice's amber letters
        }
        return std::pair{dark, ink};
    };
    renderer->render(scene, notice);
    const auto [dark, ink] = darkAndInked();
    EXPECT_GT(dark, kW / 8);  // its tab spans the middle of the picture
    EXPECT_GT(ink, 5);
    EXPECT_TRUE(looksLike(renderer->pixel(kW / 2, 40), Color(255, 255, 255)));
    EXPECT_TRUE(looksLike(renderer->pixel(8, y), Color(255, 255, 255)));
    EXPECT_TRUE(looksLike(renderer->pixel(kW / 2, kH / 2), Color(255, 255, 255)));

    renderer->render(scene);
    EXPECT_EQ(darkAndInked(), std::pair(0, 0));
}
