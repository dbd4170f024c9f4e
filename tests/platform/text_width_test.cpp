#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace {

// Widths are kept per text once measured: asked again, in any order and at any size, each text
// in each weight gives what it gave the first time, scaled with the size alone.
TEST(LineWidthTest, AKeptWidthIsTheTextsOwnInItsWeightAtAnySize) {
    const std::vector<std::string> texts = {
        "ДВИГАТЕЛЬ №2", "ДВИГАТЕЛЬ", "КУПИТЬ", "W", "WW", "РАСХОД: 7 Л НА 100 КМ (СЕЙЧАС 8)"};
    if (platform::lineWidth("W", 20, false) == 0) GTEST_SKIP() << "no font to measure with";
    std::vector<float> regular, bold;
    for (const std::string& t : texts) {
        regular.push_back(platform::lineWidth(t, 20, false));
        bold.push_back(platform::lineWidth(t, 20, true));
    }
    for (int round = 0; round < 2; ++round) {
        for (size_t i = texts.size(); i-- > 0;) {
            SCOPED_TRACE(texts[i]);
            EXPECT_EQ(platform::lineWidth(texts[i], 20, true), bold[i]);
            EXPECT_EQ(platform::lineWidth(texts[i], 20, false), regular[i]);
            EXPECT_FLOAT_EQ(platform::lineWidth(texts[i], 40, false), 2 * regular[i]);
            EXPECT_GT(bold[i], regular[i]);
        }
    }
    EXPECT_LT(regular[1], regular[0]);  // a text is not taken for one that begins it
    EXPECT_LT(regular[3], regular[4]);
    EXPECT_EQ(platform::lineWidth("", 20, false), 0);
}

}  // namespace
