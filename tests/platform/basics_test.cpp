// Random ranges and reproducibility, number formats and the camera.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/number_format.h"
#include "platform/random.h"

using namespace platform;

// The seed is fixed, so the outcome is the same on every run. With 2000 draws over 13 values each
// value is expected about 154 times, so a missing one points to a range that stops short and not
// to bad luck.
TEST(Random, WholeNumbersStayInHalfOpenRangeAndCoverIt) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(0, 13);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 13);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 13u);
    // An empty range and a reversed one both give back the first bound, so a caller needs no check
    // of its own before drawing.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    // The full int32 span does not overflow.
    for (int i = 0; i < 100; ++i) r.range(INT32_MIN, INT32_MAX);
}

TEST(Random, FloatsStayInClosedRange) {
    Random r(7);
    // Both start far outside the range, on the wrong side, so the first draw replaces them.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.range(3.5f, 4.9f);
        ASSERT_GE(v, 3.5f);
        ASSERT_LE(v, 4.9f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The range is 1.4 wide and each margin is 0.01 of it, so about 140 of the 20000 draws should
    // land within each margin.
    EXPECT_LT(lo, 3.51f);
    EXPECT_GT(hi, 4.89f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(2024), b(2024), c(2025);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        // The draw is kept in x because a second call would move a one step ahead of b. A single
        // draw of c may match by chance, so c only has to differ once in the 100.
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(NumberFormat, Patterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {259, "0 KM ", "259 KM "},
        {720.9, "0 R ", "721 R "},
        {720.4, "0 R ", "720 R "},
        {2.5, "0 П ", "3 П "},
        {-2.5, "0 R ", "-3 R "},
        {-0.4, "0 R ", "0 R "},
        {4.23, "0.0 R ЗА КМ", "4.2 R ЗА КМ"},
        {4.25, "0.0 R ЗА КМ", "4.3 R ЗА КМ"},
        {10, "0.0 R ЗА КМ", "10.0 R ЗА КМ"},
        {3e9, "0 R ", "3000000000 R "},
    };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A value that rounds to zero
    // loses its sign, as -0.4 does. The text after the digits is kept to its last space, and 3e9
    // shows that the whole part may exceed 32 bits.
    for (auto& c : cases) EXPECT_EQ(formatPattern(c.value, c.pattern), c.expected) << c.value;
}

TEST(NumberFormat, PlainAndGeneral) {
    EXPECT_EQ(formatInt(-5000), "-5000");
    EXPECT_EQ(formatInt(2147483647), "2147483647");
    EXPECT_EQ(formatGeneral(130.0f), "130");
    EXPECT_EQ(formatGeneral(130.5f), "130.5");
    EXPECT_EQ(formatGeneral(451.5f), "451.5");
    EXPECT_EQ(formatGeneral(-3045.6f), "-3045.6");
    EXPECT_EQ(formatGeneral(0.1f), "0.1");
    EXPECT_EQ(formatFloat9(3.5f), "3.5");
    // The float nearest to -3045.6 is about -3045.600098. Nine significant digits show that
    // difference as -3045.6001, while formatGeneral above gives the shorter -3045.6.
    EXPECT_EQ(formatFloat9(-3045.6f), "-3045.6001");
}

// The thousands stand apart by thin spaces; the sign and the shortest and longest numbers keep
// their digits whole.
TEST(NumberFormat, MoneyGroupsThousands) {
    const std::string t(kThinSpace);
    struct Case {
        int64_t value;
        std::string expected;
    } cases[] = {
        {0, "0 R"},
        {999, "999 R"},
        {1000, "1" + t + "000 R"},
        {-1000, "-1" + t + "000 R"},
        {-999, "-999 R"},
        {12600, "12" + t + "600 R"},
        {250000, "250" + t + "000 R"},
        {2147483647, "2" + t + "147" + t + "483" + t + "647 R"},
        {-2147483648LL, "-2" + t + "147" + t + "483" + t + "648 R"},
    };
    for (auto& c : cases) EXPECT_EQ(formatMoney(c.value), c.expected) << c.value;
    // The sign is not counted as a digit: -100000 gets one space before its last three digits and
    // none after the minus.
    EXPECT_EQ(formatThousands(-100000), "-100" + t + "000");
}

// Turning by +0 skips the sine and cosine; every result, signed zeros included, must be the one
// they give.
TEST(Vec2, TurnsExactlyAsTheSineAndCosineDo) {
    const float zero = 0.0f, negativeZero = -0.0f;
    // The vector {-0, -2} shows why a turn by +0 can't just return its input: x becomes -0 * 1 -
    // (-2 * 0) = -0 + 0 = +0, so the sign of the zero changes. With {-0, 1} it stays -0.
    const Vec2 vectors[] = {{3.5f, -1.25f}, {-0.0f, 1.0f}, {-0.0f, -2.0f}, {0.0f, -0.0f}};
    const float angles[] = {zero, negativeZero, 90.0f, -37.5f, 180.0f, 1e-30f};
    for (Vec2 v : vectors) {
        for (float degrees : angles) {
            SCOPED_TRACE(testing::Message() << v.x << "," << v.y << " by " << degrees);
            float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
            Vec2 turned = v.rotated(degrees);
            // The bits are compared because == takes +0 and -0 for equal and would hide a wrong
            // sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(turned.x),
                      std::bit_cast<uint32_t>(v.x * c - v.y * s));
            EXPECT_EQ(std::bit_cast<uint32_t>(turned.y),
                      std::bit_cast<uint32_t>(v.x * s + v.y * c));
        }
    }
}

TEST(Camera, ViewportRoundTripAndSmoothFollow) {
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    Camera* cam = nullptr;
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& o = s.createObject("Main Camera");
        o.tag = "MainCamera";
        o.setPosition({10, 2, -10});
        cam = &o.add<Camera>();
        cam->halfHeight = 5;
    });
    engine.startScene("A");
    Vec3 world{12, 4, 0};
    // The point lies 10 in front of the camera, which gives z. It is 2 above the camera's centre
    // in a view 2 * 5 = 10 high, so y is 0.5 + 0.2 = 0.7.
    Vec3 v = cam->worldToViewport(world);
    EXPECT_NEAR(v.z, 10, 1e-5);
    EXPECT_NEAR(v.y, 0.5f + 2.0f / 10.0f, 1e-5);
    Vec3 back = cam->viewportToWorld(v);
    EXPECT_NEAR(back.x, world.x, 1e-4);
    EXPECT_NEAR(back.y, world.y, 1e-4);
    EXPECT_NEAR(back.z, world.z, 1e-4);
    EXPECT_EQ(engine.activeScene()->mainCamera(), cam);

    // A critically damped follow approaches without overshoot.
    float x = 0, vel = 0;
    // The 200 steps of 0.02 make 4 seconds, over 13 times the smoothing time of 0.3, so x has
    // settled by the end. vel carries the speed from one step to the next.
    for (int i = 0; i < 200; ++i) {
        x = smoothDamp(x, 10, vel, 0.3f, 0.02f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3);
}

// A camera that keeps a width in view grows taller on a narrow screen and keeps its height on a
// wide one; the viewport mapping follows what it shows.
TEST(Camera, KeepsItsWidthOnNarrowScreens) {
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    Camera* cam = nullptr;
    engine.registerScene(0, "A", [&](Scene& s) {
        auto& o = s.createObject("Main Camera");
        o.tag = "MainCamera";
        o.setPosition({0, 0, -10});
        cam = &o.add<Camera>();
        cam->halfHeight = 4.5f;
        cam->minHalfWidth = 8;
    });
    engine.startScene("A");
    // The height gives way only when 4.5 * aspect falls below 8. At 4:3 it would be 6, so the half
    // height grows to 8 / (4/3) = 6; at 0.5 it grows to 8 / 0.5 = 16. At 16:9 the width is exactly
    // 8 and nothing changes.
    struct Case {
        float aspect, halfHeight, halfWidth;
    } cases[] = {{16.0f / 9, 4.5f, 8}, {21.0f / 9, 4.5f, 10.5f}, {4.0f / 3, 6, 8}, {0.5f, 16, 8}};
    for (const Case& c : cases) {
        cam->aspect = c.aspect;
        EXPECT_NEAR(cam->viewHalfHeight(), c.halfHeight, 1e-5) << c.aspect;
        EXPECT_NEAR(cam->halfWidth(), c.halfWidth, 1e-5) << c.aspect;
        EXPECT_NEAR(cam->worldToViewport({0, c.halfHeight, 0}).y, 1, 1e-5) << c.aspect;
        EXPECT_NEAR(cam->worldToViewport({c.halfWidth, 0, 0}).x, 1, 1e-5) << c.aspect;
    }
    cam->minHalfWidth = 0;  // unset: the height holds whatever the screen
    cam->aspect = 4.0f / 3;
    EXPECT_NEAR(cam->viewHalfHeight(), 4.5f, 1e-5);
}
