// hacklands: the game's executable. Parses the command line, builds the
// engine with its systems, installs the game's content and runs it, in a
// window or headless.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/Bot.h"
#include "content/Game.h"
#include "content/ModeTable.h"
#include "content/Modes.h"
#include "content/Scenes/PlayLog.h"
#include "content/Scenes/SceneLinks.h"
#include "content/Texts.h"
#include "content/Waves.h"
#include "platform/app/BuildId.h"
#include "platform/app/EngineSystems.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/app/InputTape.h"
#include "platform/app/StateHash.h"
#include "platform/app/WindowedLoop.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/FileReplace.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/social/GameSubmission.h"
#include "platform/social/OnlineBoards.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserBuild.h"
#include "app/BrowserStatus.h"
#endif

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
  bool bot = false;
  float botSkill = 0.8f;
  bool mute = false;
  std::string record;
  std::string replay;
  std::string leaderboardUrl;
  bool offline = false;
  bool buildId = false;
  std::string verify;
};

// Exit codes besides 0 (done) and 1 (a content check found faults).
constexpr int kExitBadArguments = 2;
constexpr int kExitFolderInUse = 5;
constexpr int kExitNoAssets = 6;
// The help's footer; the man page lists the same variables and codes.
constexpr const char* kHelpFooter =
    "Environment:\n"
    "  HACKLANDS_DATA_DIR  folder for saves and settings, when --data-dir is not given\n"
    "  HACKLANDS_ASSETS    folder of the game's data files, when --assets is not given\n"
    "Exit codes:\n"
    "  0 done\n"
    "  1 the content check found faults\n"
    "  2 bad arguments or an unreadable replay or recorded game\n"
    "  3 no display (DISPLAY and WAYLAND_DISPLAY unset)\n"
    "  4 the recording or the screenshot could not be written\n"
    "  5 the data folder is in use by another running game (it is left as it is)\n"
    "  6 no game assets found (one line says where the program looked)";

// A command line the program cannot run: one line saying why, and exit code 2.
int CommandLineError(const std::string& message) {
  std::fprintf(stderr, "hacklands: %s (see hacklands --help)\n", message.c_str());
  return kExitBadArguments;
}

// What the games of the session came to and the state they left; the same for the same seed and input.
void PrintGames(platform::scene::Engine& engine) {
  if (const auto* log = engine.Assets().Find<content::PlayLog>(content::PlayLog::kName))
    std::printf("%s", log->Summary().c_str());
  std::printf("state hash: %016" PRIx64 "\n", platform::app::StateHash(engine));
}

// `gameOver` holds the costs of the frames a game ended in (they save the records).
void PrintSummary(const platform::app::HeadlessResult& r, const platform::app::FrameStats& gameOver,
                  platform::scene::Engine& engine) {
  std::printf("frames: %" PRId64 "\n", r.frames);
  std::printf("game time: %.3f s\n", r.gameSeconds);
  std::printf("real time: %.3f s\n", r.realSeconds);
  PrintGames(engine);
  std::printf("frame cost: mean %.3f ms, median %.3f ms, p99 %.3f ms, worst %.3f ms", r.cost.Mean() * 1e3,
              r.cost.Median() * 1e3, r.cost.P99() * 1e3, r.cost.Worst() * 1e3);
  if (gameOver.Count() > 0)
    std::printf("; game-over frames median %.3f ms, worst %.3f ms", gameOver.Median() * 1e3, gameOver.Worst() * 1e3);
  std::printf("\n");
}

std::string BuildId(std::string& why) {
#ifdef __EMSCRIPTEN__
  return app::PageBuildId(why);
#else
  return platform::app::BuildId(HACKLANDS_VERSION, "/proc/self/exe", platform::core::AssetRoot(), why);
#endif
}

// The online boards replay a game from the session's tape, so a run that
// may submit games records one from its start (with --record, the same tape).
void RecordForTheBoards(platform::scene::Engine& engine, platform::app::InputTape& tape, const Options& options) {
  auto* online = engine.Get<platform::social::OnlineBoards>();
  if (!online || !online->Enabled() || tape.GetMode() == platform::app::InputTape::Mode::Playing) return;
  std::string why;
  const std::string build = BuildId(why);
  if (build.empty()) {
    platform::core::Log::Warn("games are not submitted to the online boards: " + why);
    return;
  }
  // A window's run has no frame count: it reserves the most a tape reserves, so that play does not grow it.
  if (tape.GetMode() == platform::app::InputTape::Mode::Off)
    tape.StartRecording(options.seed, options.frames > 0 ? size_t(options.frames) : SIZE_MAX);
  online->SetTapeSource([&tape](std::string& out) { tape.AppendBytes(out); }, build);
}

// Adds the engine's systems, installs the game and loads the splash. A replay
// takes its seed from the tape (the file of --replay, or `tapeToPlay`, the
// tape of a recorded game). 0 when the game is ready, else the exit code
// (after a message): the tape cannot be read, or another running game holds
// the data folder, whose records this run must then not touch.
int StartGame(platform::scene::Engine& engine, Options& options, bool silent, std::string_view tapeToPlay = {}) {
  platform::app::EngineSystemsSettings systems;
  systems.dataDir = options.dataDir;
  systems.leaderboardUrl = options.leaderboardUrl;
  systems.offline = options.offline;
  systems.silent = silent || options.mute;
  // Every headless run builds the same engine, bot or not, recording or not: the physics layer
  // orders simultaneous events by memory address, so runs that are to repeat must lay out
  // their memory alike.
  systems.scriptedInput = silent;
  systems.inputTape = true;
  platform::app::AddEngineSystems(engine, systems);
  if (const auto* storage = engine.Get<platform::storage::Storage>(); storage && storage->Folder().InUse()) {
    std::fprintf(stderr, "hacklands: the data folder %s is in use by another running game\n",
                 storage->Folder().Path().c_str());
    return kExitFolderInUse;
  }
  if (auto* tape = engine.Get<platform::app::InputTape>()) {
    if (!options.replay.empty() || !tapeToPlay.empty()) {
      std::string error;
      const bool read =
          tapeToPlay.empty() ? tape->Load(options.replay, error) : tape->Load(tapeToPlay, options.verify, error);
      if (!read) {
        std::fprintf(stderr, "hacklands: %s\n", error.c_str());
        return kExitBadArguments;
      }
      options.seed = tape->Seed();
      options.frames = int64_t(tape->FrameCount());
    } else if (!options.record.empty()) {
      tape->StartRecording(options.seed, size_t(options.frames > 0 ? options.frames : 0));
    }
    RecordForTheBoards(engine, *tape, options);
  }
  content::GameSettings settings;
  settings.seed = options.seed;
  settings.dataDir = options.dataDir;
  settings.mute = options.mute;
  content::InstallGame(engine, settings);
  engine.Scenes().LoadSceneNow(content::kSplashScene);
  return 0;
}

// Writes the recorded session; false (with a message) when it cannot be written.
bool SaveRecording(platform::scene::Engine& engine, const Options& options) {
  auto* tape = engine.Get<platform::app::InputTape>();
  if (options.record.empty() || !tape) return true;
  std::string error;
  if (tape->Save(options.record, error)) return true;
  std::fprintf(stderr, "hacklands: %s\n", error.c_str());
  return false;
}

// A headless run hands its finished games to the board server before it
// ends (a window's run leaves them queued for the next one, as a kill would).
void SendQueuedGames(platform::scene::Engine& engine) {
  auto* online = engine.Get<platform::social::OnlineBoards>();
  if (!online || !online->Enabled() || online->Flush(30)) return;
  std::fprintf(stderr, "hacklands: %lld games wait for the board server; the next run sends them\n",
               static_cast<long long>(online->Queued()));
}

std::function<double(double)> TapeClock(platform::scene::Engine& engine) {
  auto* tape = engine.Get<platform::app::InputTape>();
  if (!tape) return {};
  return [tape](double seconds) { return tape->FrameSeconds(seconds); };
}

// The line the board server reads of a replayed recorded game: the head's
// claims beside what the replay reached in the last game that ended in it.
void PrintVerdict(platform::scene::Engine& engine, const platform::social::GameSubmissionHead& head) {
  const auto* online = engine.Get<platform::social::OnlineBoards>();
  const auto* ended = online && online->LastEndedGame() ? &*online->LastEndedGame() : nullptr;
  const nlohmann::json line = {{"build", head.build},
                               {"board", ended ? ended->board : std::string()},
                               {"complete", ended != nullptr},
                               {"claimed", head.claimedScore},
                               {"score", ended ? ended->score : 0}};
  std::printf("%s\n", line.dump().c_str());
}

int RunHeadless(Options options) {
  // --verify: the recorded game's bytes stay here while its tape plays.
  platform::storage::ReadResult recorded;
  std::optional<platform::social::GameSubmission> game;
  if (!options.verify.empty()) {
    recorded = platform::storage::Files::ReadBytes(options.verify);
    std::string why = "cannot read the recorded game " + options.verify;
    if (recorded.Ok()) {
      game = platform::social::ReadGameSubmission(
          std::string_view(reinterpret_cast<const char*>(recorded.bytes.data()), recorded.bytes.size()), why);
      if (!game) why = "the recorded game " + options.verify + " is damaged: " + why;
    }
    if (!game) {
      std::fprintf(stderr, "hacklands: %s\n", why.c_str());
      return kExitBadArguments;
    }
  }
  platform::scene::Engine engine;
  if (const int code = StartGame(engine, options, true, game ? game->tape : std::string_view())) return code;
  // Made in every headless run for the same reason; it plays only with --bot.
  std::unique_ptr<content::Bot> bot;
  if (auto* script = engine.Get<platform::input::ScriptedInput>()) {
    content::BotSettings botSettings;
    botSettings.seed = options.seed;
    botSettings.skill = options.botSkill;
    bot = std::make_unique<content::Bot>(engine, *script, botSettings);
  }
  platform::app::HeadlessSettings run;
  run.frames = options.frames;
  run.frameSecondsOf = TapeClock(engine);
  // A frame that adds a game to the play log is the frame that game ended in.
  platform::app::FrameStats gameOverCost;
  const auto* log = engine.Assets().Find<content::PlayLog>(content::PlayLog::kName);
  size_t gamesSeen = 0;
  run.afterFrame = [&](double seconds) {
    if (!log || log->Games().size() == gamesSeen) return;
    gamesSeen = log->Games().size();
    gameOverCost.Record(seconds);
  };
  const platform::app::HeadlessResult result = platform::app::RunHeadless(engine, run, [&bot](int64_t) {
    if (bot) bot->BeforeFrame();
  });
  PrintSummary(result, gameOverCost, engine);
  if (game) PrintVerdict(engine, game->head);
  SendQueuedGames(engine);
  return SaveRecording(engine, options) ? 0 : 4;
}

// Builds every scene and template of the game in a headless engine on a data
// folder of its own (the player's saves are not touched) and lists its link faults.
std::vector<std::string> CheckLinks() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder =
      fs::temp_directory_path(error) / ("hacklands-check-" + platform::core::Random::Shared().Guid());
  std::vector<std::string> faults;
  {
    platform::scene::Engine engine;
    platform::app::EngineSystemsSettings systems;
    systems.dataDir = folder.string();
    systems.silent = true;
    systems.inMemoryLeaderboards = true;
    platform::app::AddEngineSystems(engine, systems);
    content::GameSettings settings;
    settings.dataDir = systems.dataDir;
    settings.mute = true;
    content::InstallGame(engine, settings);
    faults = content::CheckSceneLinks(engine);
  }
  fs::remove_all(folder, error);
  return faults;
}

// Reads every content file and builds every scene without running the game; one line per fault.
int CheckContent() {
  using Check = std::vector<std::string> (*)(const std::string&);
  const std::pair<const char*, Check> files[] = {
      {"texts.json", &content::CheckTextsFile},
      {"modes.json", &content::CheckModesFile},
      {"waves.json", &content::CheckWavesFile},
  };
  std::vector<std::string> lines;
  for (const auto& [file, check] : files) {
    const std::vector<std::string> found = check(platform::core::AssetPath(file));
    lines.insert(lines.end(), found.begin(), found.end());
  }
  // Across files: the texts the modes name.
  const std::vector<std::string> texts =
      content::CheckModeTexts(platform::core::AssetPath("modes.json"), platform::core::AssetPath("texts.json"));
  lines.insert(lines.end(), texts.begin(), texts.end());
  // The wiring: every scene and template built, with every link it needs.
  const std::vector<std::string> links = CheckLinks();
  lines.insert(lines.end(), links.begin(), links.end());
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  const size_t faults = lines.size();
  std::printf("content check: %zu fault%s in %s\n", faults, faults == 1 ? "" : "s",
              platform::core::AssetRoot().c_str());
  return faults == 0 ? 0 : 1;
}

int RunWindowedGame(Options options, bool framesGiven) {
  platform::app::WindowedSettings run;
  if (!options.windowSize.empty() &&
      !platform::app::ParseWindowSize(options.windowSize, run.window.width, run.window.height)) {
    return CommandLineError("--window wants WIDTHxHEIGHT, e.g. 540x960");
  }
  run.window.fullscreen = options.fullscreen;
  run.screenshotPath = options.screenshot;
  const int64_t framesAsked = options.frames;
  platform::scene::Engine engine;
  if (const int code = StartGame(engine, options, false)) return code;
#ifdef __EMSCRIPTEN__
  app::SetBrowserStatusEngine(&engine);
#endif
  const bool replaying = !options.replay.empty();
  // A replay shows its whole tape unless fewer frames were asked for (a screenshot of it, say).
  if (replaying && framesGiven && framesAsked < options.frames) options.frames = framesAsked;
  run.frames = framesGiven || replaying || !options.screenshot.empty() ? options.frames : 0;
  run.frameSecondsOf = TapeClock(engine);
  const int code = platform::app::RunWindowed(engine, run);
  if (replaying) PrintGames(engine);
  if (!SaveRecording(engine, options)) return code == 0 ? 4 : code;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Hacklands: slice the zombies before they fall back down."};
  app.footer(kHelpFooter);
  app.set_version_flag("--version", std::string("hacklands ") + HACKLANDS_VERSION + "\n");
  Options options;
  app.add_flag("--headless", options.headless, "Run without a window (for tests and the autoplay bot)");
  // Negative numbers would wrap around silently in an unsigned seed, and an empty
  // value would read as 0; refuse them like any bad value.
  auto notNegative = [](const char* what) {
    return CLI::Validator(
        [what](const std::string& v) {
          if (v.empty()) return std::string(what) + " is empty";
          return v[0] == '-' ? std::string(what) + " must be 0 or more" : std::string();
        },
        "N >= 0");
  };
  const CLI::Validator notEmpty([](const std::string& v) { return v.empty() ? "the file name is empty" : ""; }, "FILE");
  // A share from 0 to 1; NaN compares false with both ends, so it is ruled out by name.
  const CLI::Validator share(
      [](const std::string& v) {
        char* end = nullptr;
        const float x = std::strtof(v.c_str(), &end);
        const bool whole = !v.empty() && *end == '\0';
        return whole && x >= 0 && x <= 1 ? "" : "the share must be a number from 0 to 1, not " + v;
      },
      "0..1");
  app.add_option("--frames", options.frames, "Number of frames to run (headless, or windowed with --screenshot)")
      ->check(notNegative("the frame count"));
  app.add_option("--seed", options.seed, "Seed of the random generator (a whole number)")
      ->check(notNegative("the seed"));
  app.add_option("--data-dir", options.dataDir, "Folder for saves and settings (default: the per-user folder)");
  app.add_option("--assets", options.assets, "Folder of the game's data files (default: found beside the program)");
  app.add_flag("--check-content", options.checkContent, "Check every content file, report faults and exit");
  app.add_option("--screenshot", options.screenshot, "Render --frames frames in a window and write the last as a PNG");
  app.add_option("--window", options.windowSize, "Window size WIDTHxHEIGHT (default 540x960)");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  app.add_flag("--bot", options.bot, "Headless: an autoplay bot plays game after game, alternating the modes");
  app.add_option("--bot-skill", options.botSkill, "Share of the flying zombies the bot goes for (0 to 1)")
      ->check(share);
  app.add_flag("--mute", options.mute, "No sound");
  bool verbose = false;
  app.add_flag("--verbose", verbose, "Show every line of the debug log (warnings and errors show always)");
  app.add_option("--record", options.record, "Write the seed and every frame's input of the session to FILE")
      ->check(notEmpty);
  app.add_option("--replay", options.replay, "Play back a recorded session from FILE (its seed and input)")
      ->check(CLI::ExistingFile);
  app.add_option("--leaderboard-url", options.leaderboardUrl,
                 "The online boards' server, e.g. http://127.0.0.1:8080 (kept for later runs)")
      ->check(CLI::Validator(
          [](const std::string& v) {
            const bool scheme = v.starts_with("http://") || v.starts_with("https://");
            const bool plain = std::all_of(v.begin(), v.end(), [](unsigned char c) { return c > 32 && c < 127; });
            return scheme && plain ? std::string() : "the leaderboard URL must be http://HOST[:PORT] or https://...";
          },
          "URL"));
  app.add_flag("--offline", options.offline, "Keep the leaderboards on this device for this run");
#ifndef __EMSCRIPTEN__
  app.add_flag("--build-id", options.buildId,
               "Print the build's identity (a hash of the program and its data files) and exit");
  app.add_option("--verify", options.verify,
                 "Headless: replay a recorded game from FILE and print its claims and its replayed score as JSON")
      ->check(CLI::ExistingFile);
#endif
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return CommandLineError(e.what());
  }
  if (verbose) platform::core::Log::ShowFrom(platform::core::Log::Level::Info);
  if (options.dataDir.empty())
    if (const char* env = std::getenv("HACKLANDS_DATA_DIR")) options.dataDir = env;

  if (!options.assets.empty()) platform::core::SetAssetRoot(options.assets);
  if (const std::string missing = platform::core::AssetsMissing(); !missing.empty()) {
    std::fprintf(stderr, "hacklands: %s\n", missing.c_str());
    return kExitNoAssets;
  }
  if (options.checkContent) return CheckContent();
  if (options.buildId) {
    std::string why;
    const std::string id = BuildId(why);
    if (id.empty()) {
      std::fprintf(stderr, "hacklands: %s\n", why.c_str());
      return kExitNoAssets;
    }
    std::printf("%s\n", id.c_str());
    return 0;
  }
  if (!options.record.empty() && !options.replay.empty())
    return CommandLineError("--record and --replay cannot be used together");
  if (options.offline && !options.leaderboardUrl.empty())
    return CommandLineError("--offline and --leaderboard-url cannot be used together");
  if (options.bot && !options.headless) return CommandLineError("--bot plays headless runs only (add --headless)");
  if (!options.verify.empty()) {
    if (!options.headless) return CommandLineError("--verify replays headless only (add --headless)");
    if (!options.record.empty() || !options.replay.empty() || options.bot)
      return CommandLineError("--verify cannot be used with --record, --replay or --bot");
    // A replay submits nothing, and must not reach a server the data folder remembers.
    options.offline = true;
    options.leaderboardUrl.clear();
  }
  if (options.headless)
    for (const char* windowed : {"--screenshot", "--fullscreen", "--window"})
      if (app.count(windowed) > 0) return CommandLineError(std::string(windowed) + " needs a window: drop --headless");
  // Files written at the end of the session are tried now, not after it has been played.
  for (const std::string* path : {&options.record, &options.screenshot}) {
    std::string error;
    if (!path->empty() && !platform::core::CanReplaceFile(*path, error)) return CommandLineError(error);
  }
  if (options.headless) return RunHeadless(options);
  return RunWindowedGame(options, app.count("--frames") > 0);
}
