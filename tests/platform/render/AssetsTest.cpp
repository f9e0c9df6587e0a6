// Textures, PNG files, meshes and line curves: the data the renderers draw from.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/Png.h"
#include "platform/render/Texture.h"

namespace platform::render {
namespace {

// The sink lambda holds this object's address, so the destructor has to clear the sink before the
// lines it writes to are gone. A test creates one just before the calls whose messages it counts.
class LogCapture {
 public:
  LogCapture() {
    core::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { core::Log::SetSink(nullptr); }
  std::vector<std::string> lines;
};

TEST(TextureTest, PngRoundTripsAndAMissingFileFallsBackToMagenta) {
  // A fixed name under the system's temporary directory, removed at the end of the test; a failed
  // ASSERT returns early and leaves it behind.
  const auto dir = std::filesystem::temp_directory_path() / "hacklands_texture_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "pic.png").string();
  // Two RGBA pixels with unequal channels and an alpha of 128 in the second, so swapped channels
  // or a lost alpha would fail the comparison after loading.
  Texture source(2, 1, {10, 20, 30, 255, 200, 100, 50, 128});
  std::string error;
  ASSERT_TRUE(WritePng(path, 2, 1, source.Pixels(), error)) << error;
  // No file with the .tmp suffix may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  Texture loaded;
  // Read before the load, which must raise it even though this texture was empty.
  const uint32_t version = loaded.Version();
  ASSERT_TRUE(loaded.LoadPng(path));
  EXPECT_EQ(loaded.Pixels(), source.Pixels());
  EXPECT_GT(loaded.Version(), version);

  // Capturing starts after the good load, so the single line expected below belongs to the missing
  // file.
  LogCapture log;
  Texture missing;
  EXPECT_FALSE(missing.LoadPng((dir / "absent.png").string()));
  EXPECT_EQ(missing.Width(), 2);
  // Opaque magenta reads the same with red and blue swapped, so this check does not depend on the
  // channel order of the packed value.
  EXPECT_EQ(missing.GetPixel(1, 1), 0xffff00ffu);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("absent.png"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(TextureTest, SizeMismatchesAreRefused) {
  Texture t(2, 2, std::vector<uint8_t>(3, 0));  // too few bytes: white of the asked size
  EXPECT_EQ(t.Width(), 2);
  EXPECT_EQ(t.GetPixel(1, 1), 0xffffffffu);
  // 3 x 3 RGBA pixels need 36 bytes and only 4 come, so the call fails and the texture keeps its
  // former size.
  EXPECT_FALSE(t.SetPixels(3, 3, std::vector<uint8_t>(4, 0)));
  EXPECT_EQ(t.Width(), 2);
  EXPECT_EQ(t.GetPixel(5, 0), 0u);  // out of range reads 0
  std::string error;
  EXPECT_FALSE(WritePng("unused.png", 2, 2, std::vector<uint8_t>(4, 0), error));
}

TEST(MeshTest, TrianglesOutsideTheVerticesAreDroppedAndBoundsAndNormalsFollow) {
  LogCapture log;
  Mesh m;
  m.SetPositions({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}});
  // With three vertices the valid indices are 0 to 2: the first triangle stays, the second falls
  // for its 7, and the last index has no partners. Both faults together give one log line.
  m.SetTriangles({0, 1, 2, 0, 2, 7, 1});  // a bad triangle and a stray index
  EXPECT_EQ(m.Indices(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(log.lines.size(), 1u);
  ASSERT_EQ(m.SubMeshes().size(), 1u);
  EXPECT_EQ(m.SubMeshes()[0].indexCount, 3u);
  // The corners span (0, 0, 0) to (2, 2, 0), so the centre is (1, 1, 0) and the extents are half
  // the size.
  EXPECT_EQ(m.GetBounds().center, core::Vec3(1, 1, 0));
  EXPECT_EQ(m.GetBounds().extents, core::Vec3(1, 1, 0));
  m.RecalculateNormals();
  // Clockwise seen from -Z: the triangle faces a camera looking along +Z.
  EXPECT_EQ(m.Normals()[0], core::Vec3(0, 0, -1));
  // Shrinking the vertices drops the triangles that no longer fit.
  m.SetPositions({{0, 0, 0}});
  EXPECT_TRUE(m.Indices().empty());
}

// An empty curve stands for a line that has only its start and end widths; t runs from 0 at the
// start to 1 at the end.
struct WidthCase {
  std::vector<WidthKey> curve;
  float t, expected;
};

TEST(LineRendererTest, WidthFollowsTheCurveOrTheStartAndEndWidths) {
  // Without a curve the widths blend from 0.4 to 0.1, giving 0.25 halfway, and the multiplier is
  // not applied. With one, t = 0.25 lies halfway between the keys 1 and 0.5: 0.75 times 2 is 1.5.
  const WidthCase cases[] = {
      {{}, 0, 0.4f},
      {{}, 0.5f, 0.25f},
      {{}, 1, 0.1f},
      {{{0, 1}, {0.5f, 0.5f}, {1, 0}}, 0.25f, 1.5f},  // times the multiplier 2
      {{{0.5f, 1}}, 0, 2},                            // held flat before the first key
      {{{1, 0}, {0, 1}}, 1, 0},                       // keys sorted on the way in
  };
  for (const WidthCase& c : cases) {
    LineRenderer line;
    line.SetStartWidth(0.4f);
    line.SetEndWidth(0.1f);
    line.SetWidthMultiplier(2);
    line.SetWidthCurve(c.curve);
    EXPECT_NEAR(line.WidthAt(c.t), c.expected, 1e-6f) << c.t;
  }
}

TEST(LineRendererTest, PositionsOutsideTheCountAreIgnoredAndColoursBlend) {
  LineRenderer line;
  line.SetPositionCount(2);
  // Neither this index nor the third position below may grow the line; the count set above is the
  // limit.
  line.SetPosition(5, {1, 1, 1});
  line.SetPositions(std::vector<core::Vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(line.Positions(), (std::vector<core::Vec3>{{1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(line.GetPosition(-1), core::Vec3(0));
  line.SetColorGradient({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}});
  EXPECT_EQ(line.ColorAt(0.5f), (core::Rgba{0.5f, 0, 0.5f, 1}));
}

}  // namespace
}  // namespace platform::render
