/*
 * Checks the quads an image emits for bar fills, radial fills and sprites. Each test changes the
 * fixture's image, runs a frame or a draw, and then reads positions and uvs from the recording
 * sink, which holds the quads of the latest draw only. In an unrotated full quad or bar, vertex 0
 * is the bottom left and vertex 2 the top right, with uv y running downwards, so the bottom edge
 * has v = 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UITestWorld.h"

namespace {

using platform::core::Vec2;
using platform::ui::FillMethod;
using platform::ui::FillOrigin;
using platform::ui::Image;
using platform::ui::ImageType;

// A 200 x 100 image centred on a 540 x 960 screen: x 170..370, y 430..530.
class ImageTest : public ::testing::Test {
 protected:
  ImageTest() : image(ui.AddRect("Image", {200, 100}).Object().AddComponent<Image>()) {}
  // Must stay declared before the image reference: members are initialised in this order, and the
  // reference is bound to a component created in this world.
  ui_test::UITestWorld ui;
  Image& image;
};

// A fill cuts position and uv by the same share, so the texture is cropped rather than squeezed.
// With Right and 0.25, 50 of the 200 units remain: x 320..370 and u 0.75..1.
TEST_F(ImageTest, BarFillsCutTheQuadAndItsTextureFromTheOrigin) {
  image.Type = ImageType::Filled;
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    Vec2 bottomLeft, topRight, uvBottomLeft, uvTopRight;
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.5f, {170, 430}, {270, 530}, {0, 1}, {0.5f, 0}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {320, 430}, {370, 530}, {0.75f, 1}, {1, 0}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {170, 430}, {370, 480}, {0, 1}, {1, 0.5f}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {170, 480}, {370, 530}, {0, 0.5f}, {1, 0}},
  };
  for (const Case& c : cases) {
    image.Method = c.method;
    image.Origin = c.origin;
    image.SetFillAmount(c.amount);
    ui.Frame();
    ASSERT_EQ(ui.sink.quads.size(), 1u);
    const auto& v = ui.sink.quads[0].v;
    EXPECT_EQ(v[0].position, c.bottomLeft);
    EXPECT_EQ(v[2].position, c.topRight);
    EXPECT_EQ(v[0].uv, c.uvBottomLeft);
    EXPECT_EQ(v[2].uv, c.uvTopRight);
  }
  image.SetFillAmount(0);
  ui.Draw();
  EXPECT_TRUE(ui.sink.quads.empty());
}

TEST_F(ImageTest, FillAmountIsClampedAndANaNEmptiesIt) {
  // NaN compares false with both bounds, so an ordinary clamp would let it through into the
  // geometry.
  const struct {
    float in, out;
  } cases[] = {{1.5f, 1}, {-0.5f, 0}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    image.SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image.FillAmount(), c.out) << c.in;
  }
}

TEST_F(ImageTest, RadialFillSweepsQuarterByQuarterFromTheTop) {
  image.Type = ImageType::Filled;
  image.Method = FillMethod::Radial360;
  image.Origin = FillOrigin::Top;
  // Each quarter that is at least partly swept takes one quad: 0.6 of a turn is 2.4 quarters,
  // hence 3. Exactly 0.25 must not add an empty second quad.
  const struct {
    float amount;
    size_t quads;
  } cases[] = {{0.1f, 1}, {0.25f, 1}, {0.6f, 3}, {1, 4}};
  for (const auto& c : cases) {
    image.SetFillAmount(c.amount);
    ui.Frame();
    EXPECT_EQ(ui.sink.quads.size(), c.quads) << c.amount;
  }
  // A quarter clockwise from the top covers the top-right quarter of the rect.
  image.SetFillAmount(0.25f);
  ui.Draw();
  const auto& v = ui.sink.quads[0].v;
  EXPECT_EQ(v[0].position, Vec2(270, 480));  // centre
  EXPECT_EQ(v[1].position, Vec2(270, 530));  // top middle
  EXPECT_EQ(v[2].position, Vec2(370, 530));  // top-right corner
  EXPECT_EQ(v[3].position, Vec2(370, 480));  // right middle
  // An eighth stops at the corner's diagonal: a triangle.
  image.SetFillAmount(0.125f);
  ui.Draw();
  EXPECT_EQ(ui.sink.quads[0].v[2].position, ui.sink.quads[0].v[3].position);
}

TEST_F(ImageTest, SpriteRegionOverrideAndPreservedAspect) {
  platform::render::Texture texture(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
  // Each sprite is one 2 x 2 half of the 4 x 2 texture, so their u ranges are 0..0.5 and 0.5..1.
  platform::render::Sprite left(&texture, {0, 0, 2, 2}), right(&texture, {2, 0, 2, 2});
  image.SetSprite(&left);
  image.PreserveAspect = true;
  ui.Frame();
  ASSERT_EQ(ui.sink.quads.size(), 1u);
  EXPECT_EQ(ui.sink.quads[0].texture, &texture);
  // The square sprite sits in the middle of the 200 x 100 rect.
  EXPECT_EQ(ui.sink.quads[0].v[0].position, Vec2(220, 430));
  // The height of 100 limits the square, so it is 100 wide around the centre x of 270: 220..320.
  EXPECT_EQ(ui.sink.quads[0].v[2].position, Vec2(320, 530));
  EXPECT_EQ(ui.sink.quads[0].v[2].uv, Vec2(0.5f, 0));
  image.SetOverrideSprite(&right);
  ui.Draw();
  EXPECT_EQ(ui.sink.quads[0].v[0].uv, Vec2(0.5f, 1));
  // Clearing the override brings back the sprite set earlier, whose left edge is at u = 0.
  image.SetOverrideSprite(nullptr);
  ui.Draw();
  EXPECT_EQ(ui.sink.quads[0].v[0].uv, Vec2(0, 1));
}

}  // namespace
