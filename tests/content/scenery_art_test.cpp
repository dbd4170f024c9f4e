// The drawings of the scenery keep to their frames and their letters apart.
#include <gtest/gtest.h>

#include <string>

#include "content/loading/loading_pictures.h"
#include "content/routes/sign_font.h"

namespace {

using platform::Drawing;
using platform::Vec2;

// Every point of every shape (a circle by its box, a line by its width) within the 0..1 box.
void expectWithinFrame(const Drawing& d, const std::string& what) {
    constexpr float kSlack = 1e-4f;
    for (const Drawing::Shape& s : d.shapes()) {
        if (s.kind == Drawing::Kind::Circle) {
            EXPECT_GE(s.centre.x - s.radius, -kSlack) << what;
            EXPECT_LE(s.centre.x + s.radius, 1 + kSlack) << what;
            EXPECT_GE(s.centre.y - s.radius, -kSlack) << what;
            EXPECT_LE(s.centre.y + s.radius, 1 + kSlack) << what;
            continue;
        }
        for (Vec2 p : s.points) {
            ASSERT_TRUE(p.x >= -kSlack && p.x <= 1 + kSlack && p.y >= -kSlack && p.y <= 1 + kSlack)
                << what << " reaches " << p.x << "," << p.y;
        }
    }
}

// Rain, snow, lamps and the sun are cut at the edge of the picture, never drawn past it.
TEST(LoadingPictures, StayWithinTheirFrame) {
    for (int n = 1; n <= content::loading::kPictureCount; ++n) {
        const content::loading::Picture p = content::loading::picture(n);
        expectWithinFrame(p.scene, "scene of picture " + std::to_string(n));
        expectWithinFrame(p.over, "weather of picture " + std::to_string(n));
    }
}

// Letters are as wide as their strokes and keep one gap between them: an open letter takes
// less room than a full one, a space more than a gap, and a letter tucks under a Г's bar.
TEST(SignFont, LettersKeepEvenGaps) {
    using content::signTextWidth;
    EXPECT_LT(signTextWidth("Г", 6), signTextWidth("Ж", 6));
    EXPECT_FLOAT_EQ(signTextWidth("00", 6), 2 * signTextWidth("0", 6) + 2.2f);
    EXPECT_GT(signTextWidth("0 0", 6), signTextWidth("00", 6));
    EXPECT_LT(signTextWidth("ГА", 6), signTextWidth("Г", 6) + signTextWidth("А", 6) + 2.2f);
    EXPECT_GT(signTextWidth("ГА", 6), signTextWidth("Г", 6) + 2.2f);  // no deeper than the bar
    EXPECT_FLOAT_EQ(signTextWidth("130", 0.2f), signTextWidth("130", 6) * 0.2f / 6);
    EXPECT_EQ(signTextWidth("", 6), 0);
}

}  // namespace
