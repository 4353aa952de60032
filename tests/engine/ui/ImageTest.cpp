/*
 * Tests that an image's fill amount is kept between 0 and 1, whether it is set in code or read
 * from scene JSON, and that numeric enum values in the file reach the matching fields.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using engine::Image;

namespace {

class ImageTest : public support::EngineTest {};

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float set;
        float read;
    };
    // NaN compares false with both bounds, so a plain range check can let it through; it has to
    // read back as 0.
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    Image image;
    for (const Case& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.read) << "set " << c.set;
    }
}

TEST_F(ImageTest, FillAmountFromTheFileIsClampedToo) {
    // The numbers 1 and 2 stand for Filled and Radial360. The fill amount of 3.5 is out of range
    // and must arrive as 1.
    auto& scene = LoadScene("Hud", R"({"name": "Hud", "objects": [{"name": "Timer", "components": [
        {"type": "Image", "sprite": "clock", "imageType": 1, "fillMethod": 2, "fillAmount": 3.5}]}]})");
    auto* timer = scene.Find("Timer")->GetComponent<Image>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->FillAmount(), 1);
    EXPECT_EQ(timer->type, engine::ImageType::Filled);
    EXPECT_EQ(timer->fillMethod, engine::FillMethod::Radial360);
}

}  // namespace
