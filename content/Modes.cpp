#include "content/Modes.h"

#include <filesystem>
#include <functional>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariableReference.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Waves/WaveList.h"
#include "Scripts/MaterialTools/MaterialSet.h"
#include "Scripts/MaterialTools/MaterialSetReference.h"
#include "content/WavesJson.h"
#include "content/ZombieLooks.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace content {
namespace {

using nlohmann::json;
using platform::core::Rgba;
using platform::core::Vec3;
using platform::scene::AssetRegistry;
using rules_json::Problems;

template <typename T>
T& Shared(AssetRegistry& assets, const std::string& name) {
  return assets.FindOrCreate<T>(name, [&]() -> T& { return assets.Create<T>(name); });
}

// A backdrop far behind the play field: a grid of coloured vertices that
// `paint(x, y)` colours, x and y in [0, 1] from the bottom left.
const platform::scene::ObjectTemplate& Backdrop(AssetRegistry& assets, const char* name,
                                                std::function<Rgba(float, float)> paint) {
  constexpr int kColumns = 48, kRows = 64;
  constexpr float kWidth = 24, kHeight = 36, kDepth = 14;
  std::vector<Vec3> positions;
  std::vector<Rgba> colors;
  std::vector<uint32_t> indices;
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i <= kColumns; ++i) {
      const float x = float(i) / kColumns, y = float(j) / kRows;
      positions.push_back({(x - 0.5f) * kWidth, (y - 0.5f) * kHeight, kDepth});
      colors.push_back(paint(x, y));
    }
  for (uint32_t j = 0; j < kRows; ++j)
    for (uint32_t i = 0; i < kColumns; ++i) {
      const uint32_t a = j * (kColumns + 1) + i, b = a + 1, c = a + kColumns + 1, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  auto& mesh = assets.Create<platform::render::Mesh>(std::string(name) + "Mesh");
  mesh.SetPositions(std::move(positions));
  mesh.SetColors(std::move(colors));
  mesh.SetTriangles(std::move(indices));
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  auto& look =
      assets.Create<platform::render::Material>(std::string(name) + "Look", platform::render::ShaderKind::Unlit);
  const platform::render::Mesh* m = &mesh;
  return assets.Create<platform::scene::ObjectTemplate>(
      name, [m, &look, n = std::string(name)](platform::scene::Scene& scene) -> platform::scene::SceneObject& {
        auto& o = scene.CreateObject(n);
        o.AddComponent<platform::render::MeshRenderer>(m, &look);
        return o;
      });
}

Rgba Mix(Rgba a, Rgba b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}; }

// Night over a graveyard: a dark sky with a pale moon above black hills.
Rgba PaintGraveyard(float x, float y) {
  const float hills = 0.22f + 0.05f * std::sin(x * 9) + 0.03f * std::sin(x * 23 + 1);
  if (y < hills) return Rgba{0.04f, 0.07f, 0.05f, 1};
  const float moon = std::hypot((x - 0.72f) * 0.66f, y - 0.8f);
  if (moon < 0.06f) return Rgba{0.92f, 0.93f, 0.8f, 1};
  return Mix({0.18f, 0.24f, 0.2f, 1}, {0.03f, 0.04f, 0.1f, 1}, y);
}

// Inside a circus tent: red and cream stripes meeting overhead, a sawdust ring below.
Rgba PaintCircus(float x, float y) {
  if (y < 0.18f) return Rgba{0.75f, 0.55f, 0.3f, 1};
  const float fan = std::atan2(x - 0.5f, 1.3f - y) * 10;
  const bool red = std::fmod(fan + 100, 2.0f) < 1;
  const Rgba stripe = red ? Rgba{0.7f, 0.08f, 0.1f, 1} : Rgba{0.95f, 0.88f, 0.72f, 1};
  return Mix(stripe, {0.1f, 0.02f, 0.05f, 1}, std::clamp((y - 0.2f) * 0.9f, 0.0f, 0.8f));
}

void InstallBackdrops(AssetRegistry& assets) {
  if (assets.Find<platform::scene::ObjectTemplate>("GraveyardBackground")) return;
  Backdrop(assets, "GraveyardBackground", PaintGraveyard);
  Backdrop(assets, "CircusBackground", PaintCircus);
}

std::vector<Hacklands::GameMode*> ReadModes(AssetRegistry* assets, const json& doc, Problems& problems) {
  std::vector<Hacklands::GameMode*> modes;
  const auto list = doc.find("modes");
  if (list == doc.end() || !list->is_array() || list->empty()) {
    problems.Add("modes", "missing, empty or not a list");
    return modes;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const json& m = (*list)[i];
    std::string where = "modes[" + std::to_string(i) + "]";
    if (!m.is_object()) {
      problems.Add(where, "not an object");
      continue;
    }
    const std::string name = rules_json::Text(m, "name", where, problems, true);
    if (!name.empty()) where += " (" + name + ")";
    Hacklands::GameMode defaults;
    Hacklands::GameMode& mode = assets && !name.empty() ? assets->Create<Hacklands::GameMode>(name) : defaults;
    mode.Lives = rules_json::Int(m, "lives", where, mode.Lives, problems);
    mode.GameOverWhenOutOfLives = rules_json::Bool(m, "gameOverWhenOutOfLives", where, false, problems);
    mode.NotSlicedOffScreenCostsLife = rules_json::Bool(m, "notSlicedOffScreenCostsLife", where, false, problems);
    mode.KeepScore = rules_json::Bool(m, "keepScore", where, true, problems);
    mode.UseTimeLimit = rules_json::Bool(m, "useTimeLimit", where, false, problems);
    mode.InitialTimeLimitInMs = rules_json::Int(m, "initialTimeLimitInMs", where, 0, problems);
    mode.MaxTimeLimitInMs = rules_json::Int(m, "maxTimeLimitInMs", where, 0, problems);
    mode.UnlimitedPowerUps = rules_json::Bool(m, "unlimitedPowerUps", where, false, problems);
    if (mode.UseTimeLimit && mode.MaxTimeLimitInMs < mode.InitialTimeLimitInMs)
      problems.Add(where + ".maxTimeLimitInMs", "below initialTimeLimitInMs");
    if (!mode.GameOverWhenOutOfLives && !mode.UseTimeLimit) problems.Add(where, "a game of this mode never ends");
    const auto skins = rules_json::Texts(m, "skins", where, problems);
    if (skins.empty()) problems.Add(where + ".skins", "needs at least one material");
    const std::string intro = rules_json::Text(m, "introText", where, problems, true);
    const std::string highScore = rules_json::Text(m, "highScore", where, problems, true);
    const std::string waves = rules_json::Text(m, "waves", where, problems, true);
    const auto moans = rules_json::Texts(m, "moanEvents", where, problems);
    const std::string background = rules_json::Text(m, "background", where, problems);
    if (!assets || name.empty()) continue;

    auto& set = assets->Create<Quendrix::MaterialTools::MaterialSet>(name + "Skins");
    for (const auto& skin : skins) {
      if (auto* material = assets->Find<platform::render::Material>(skin)) {
        set._materials.push_back(material);
      } else {
        problems.Add(where + ".skins", "no material named " + skin);
      }
    }
    mode.ZombieSkins = &set;
    mode.IntroText = assets->Find<Quendrix::DataAssets::TextItem>(intro);
    if (!intro.empty() && !mode.IntroText) problems.Add(where + ".introText", "no text named " + intro);
    if (!highScore.empty()) mode.HighScore = &Shared<Quendrix::Variables::IntVariable>(*assets, highScore);
    mode.Waves = assets->Find<Hacklands::WaveList>(waves);
    if (!waves.empty() && !mode.Waves) problems.Add(where + ".waves", "no wave list named " + waves);
    for (const auto& moan : moans) mode.MoanEvents.push_back(&Shared<Quendrix::DataAssets::GameEvent>(*assets, moan));
    if (!background.empty()) {
      mode.BackgroundPrefab = assets->Find<platform::scene::ObjectTemplate>(background);
      if (!mode.BackgroundPrefab) problems.Add(where + ".background", "no template named " + background);
    }
    modes.push_back(&mode);
  }
  return modes;
}

}  // namespace

Hacklands::GameModeReference& InstallGameState(AssetRegistry& assets) {
  if (auto* current = assets.Find<Hacklands::GameModeReference>(kCurrentGameMode)) return *current;
  auto& current = assets.Create<Hacklands::GameModeReference>(kCurrentGameMode);
  current._currentMaterialSet = &Shared<Quendrix::MaterialTools::MaterialSetReference>(assets, kCurrentSkins);
  current._currentLives = &Shared<Quendrix::Variables::IntVariable>(assets, kCurrentLives);
  current._timeLeft = &Shared<Quendrix::Variables::IntVariable>(assets, kTimeLeft);
  current._currentHighScore = &Shared<Quendrix::Variables::IntVariableReference>(assets, kCurrentHighScore);
  for (const char* name : {kCurrentScore, kCurrentMultiplier, kMultiplierLower, kMultiplierUpper})
    Shared<Quendrix::Variables::IntVariable>(assets, name);
  Shared<Quendrix::Variables::IntVariable>(assets, kCurrentMultiplier).SetValue(1);
  return current;
}

ModesLoadResult LoadModes(AssetRegistry& assets, const std::string& path) {
  Problems problems(std::filesystem::path(path).filename().string());
  ModesLoadResult result;
  ZombieLooks(assets);
  InstallBackdrops(assets);
  result.Current = &InstallGameState(assets);
  const json doc = rules_json::ReadJson(path, problems);
  if (!doc.is_null()) result.Modes = ReadModes(&assets, doc, problems);
  if (!result.Current->Reference && !result.Modes.empty()) result.Current->Reference = result.Modes.front();
  for (const auto& line : problems.Lines()) platform::core::Log::Write(line);
  result.Problems = std::move(problems.Lines());
  return result;
}

std::vector<std::string> CheckModesFile(const std::string& path) {
  Problems problems(std::filesystem::path(path).filename().string());
  const json doc = rules_json::ReadJson(path, problems);
  if (!doc.is_null()) ReadModes(nullptr, doc, problems);
  return std::move(problems.Lines());
}

}  // namespace content
