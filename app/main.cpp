// hacklands: the game's executable. Parses the command line, builds the
// engine with its systems, installs the game's content and runs it, in a
// window or headless.
#include <CLI/CLI.hpp>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Game.h"
#include "content/Texts.h"
#include "platform/app/EngineSystems.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/core/AssetPaths.h"
#include "platform/app/StateHash.h"
#include "platform/app/WindowedLoop.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

struct Options {
  bool headless = false;
  int64_t frames = 600;
  uint64_t seed = 1;
  std::string dataDir;
  std::string assets;
  bool checkContent = false;
  std::string screenshot;
  std::string windowSize;
  bool fullscreen = false;
};

void PrintSummary(const platform::app::HeadlessResult& r, platform::scene::Engine& engine) {
  std::printf("frames: %" PRId64 "\n", r.frames);
  std::printf("game time: %.3f s\n", r.gameSeconds);
  std::printf("real time: %.3f s\n", r.realSeconds);
  std::printf("state hash: %016" PRIx64 "\n", platform::app::StateHash(engine));
  std::printf("frame cost: mean %.3f ms, median %.3f ms, p99 %.3f ms, worst %.3f ms\n", r.cost.Mean() * 1e3,
              r.cost.Median() * 1e3, r.cost.P99() * 1e3, r.cost.Worst() * 1e3);
}

// Adds the engine's systems, installs the game and loads the splash.
void StartGame(platform::scene::Engine& engine, const Options& options, bool silent) {
  platform::app::EngineSystemsSettings systems;
  systems.dataDir = options.dataDir;
  systems.silent = silent;
  platform::app::AddEngineSystems(engine, systems);
  content::GameSettings settings;
  settings.seed = options.seed;
  settings.dataDir = options.dataDir;
  content::InstallGame(engine, settings);
  engine.Scenes().LoadSceneNow(content::kSplashScene);
}

int RunHeadless(const Options& options) {
  platform::scene::Engine engine;
  StartGame(engine, options, true);
  platform::app::HeadlessSettings run;
  run.frames = options.frames;
  const platform::app::HeadlessResult result = platform::app::RunHeadless(engine, run);
  PrintSummary(result, engine);
  return 0;
}

// Reads every content file without running the game; one line per fault.
int CheckContent() {
  int faults = 0;
  for (const std::string& line : content::CheckTextsFile(platform::core::AssetPath("texts.json"))) {
    std::printf("%s\n", line.c_str());
    ++faults;
  }
  std::printf("content check: %d fault%s in %s\n", faults, faults == 1 ? "" : "s",
              platform::core::AssetRoot().c_str());
  return faults == 0 ? 0 : 1;
}

int RunWindowedGame(const Options& options, bool framesGiven) {
  platform::app::WindowedSettings run;
  if (!options.windowSize.empty() &&
      !platform::app::ParseWindowSize(options.windowSize, run.window.width, run.window.height)) {
    std::fprintf(stderr, "hacklands: --window wants WIDTHxHEIGHT, e.g. 540x960\n");
    return 2;
  }
  run.window.fullscreen = options.fullscreen;
  run.screenshotPath = options.screenshot;
  run.frames = framesGiven || !options.screenshot.empty() ? options.frames : 0;
  platform::scene::Engine engine;
  StartGame(engine, options, false);
  return platform::app::RunWindowed(engine, run);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Hacklands: slice the zombies before they fall back down."};
  app.set_version_flag("--version", std::string("hacklands ") + HACKLANDS_VERSION + "\n");
  Options options;
  app.add_flag("--headless", options.headless, "Run without a window (for tests and the autoplay bot)");
  app.add_option("--frames", options.frames, "Number of frames to run (headless, or windowed with --screenshot)")
      ->check(CLI::Validator(
          [](const std::string& v) {
            return !v.empty() && v[0] == '-' ? std::string("the frame count must be 0 or more") : std::string();
          },
          "N >= 0"));
  app.add_option("--seed", options.seed, "Seed of the random generator (a whole number)");
  app.add_option("--data-dir", options.dataDir, "Folder for saves and settings (default: the per-user folder)");
  app.add_option("--assets", options.assets, "Folder of the game's data files (default: found beside the program)");
  app.add_flag("--check-content", options.checkContent, "Check every content file, report faults and exit");
  app.add_option("--screenshot", options.screenshot, "Render --frames frames in a window and write the last as a PNG");
  app.add_option("--window", options.windowSize, "Window size WIDTHxHEIGHT (default 540x960)");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "hacklands: %s\n%s", e.what(), app.help().c_str());
    return 2;
  }
  if (options.dataDir.empty())
    if (const char* env = std::getenv("HACKLANDS_DATA_DIR")) options.dataDir = env;

  if (!options.assets.empty()) platform::core::SetAssetRoot(options.assets);
  if (options.checkContent) return CheckContent();
  if (options.headless) return RunHeadless(options);
  return RunWindowedGame(options, app.count("--frames") > 0);
}
