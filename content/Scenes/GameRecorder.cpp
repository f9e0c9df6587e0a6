/*
 * Brackets each game between BeginGame, called before the game scene makes anything, and EndGame,
 * which turns the same game into one self-contained string. BeginGame fixes the seed, clears what
 * earlier games left behind and notes where the game's frames begin; EndGame relies on those
 * notes. StartRecordedGame goes the other way: it restores a saved start, leaves the seed for the
 * next BeginGame and loads the scene that calls it.
 */
#include "content/Scenes/GameRecorder.h"

#include "Scripts/Slice/SlicePlane.h"
#include "content/Game.h"
#include "content/Scenes/GameAssets.h"
#include "content/Scenes/GameStart.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/social/GameSubmission.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace content {

void GameRecorder::BeginGame(platform::scene::Engine& engine, GameAssets& game) {
  platform::core::Random& random = platform::core::Random::Shared();
  if (_replaySeed) {
    _seed = *_replaySeed;
    // A replay seed serves one game: a retry after the replay draws a new one.
    _replaySeed.reset();
  } else {
    _seed = uint64_t(random.NextU32()) << 32 | random.NextU32();
  }
  // A freshly drawn seed is fed back too, so play depends on that number alone and not on how far
  // the generator had run.
  random.Seed(_seed);
  // The game scene is built after the scene before it is gone, so the world is empty here.
  if (auto* physics = engine.Get<platform::physics::PhysicsWorld>(); physics && !physics->StartAfresh())
    platform::core::Log::Warn("the physics world still holds objects as a game starts: it replays only whole");
  // The strokes of the game before end with its scene; the rings would still hold their last samples.
  for (Quendrix::Slicer::SlicePlane* plane : game.Slice.Planes)
    if (plane) plane->Initialize(plane->Capacity());
  _recording = !Build.empty() && RecordedFrames && AppendTape;
  if (!_recording) return;
  // The count so far is the index of the game's first frame: with 500 frames taped, its tape
  // starts at frame 500.
  _firstFrame = RecordedFrames();
  _start = WriteGameStart(CaptureGameStart(engine, game));
}

std::string GameRecorder::EndGame(platform::scene::Engine& engine, const std::string& board, int64_t score) {
  if (!_recording) return {};
  // A second call for the same game returns empty and writes nothing.
  _recording = false;
  std::string game = platform::social::WriteGameSubmissionHead({score, board, Build}, _start);
  if (game.empty()) {
    platform::core::Log::Warn("the game on " + board + " is not recorded: its board or build id is empty or too long");
    return {};
  }
  // The tape goes behind the head already in the string, so the head must be written first.
  AppendTape(game, _firstFrame, _seed);  // the one copy of the tape this game costs
  // Keeping the file is optional: without a usable folder, or when the write fails, the caller
  // still gets the game.
  if (const auto* storage = engine.Get<platform::storage::Storage>(); storage && storage->Folder().Usable()) {
    std::string why;
    if (!platform::storage::Files::Replace(storage->PathOf(kFileName),
                                           {reinterpret_cast<const uint8_t*>(game.data()), game.size()},
                                           platform::storage::Backup::None, why))
      platform::core::Log::Warn("the recorded game is not kept: " + why);
  }
  return game;
}

bool StartRecordedGame(platform::scene::Engine& engine, std::string_view start, uint64_t seed, std::string& why) {
  auto* game = engine.Assets().Find<GameAssets>(GameAssets::kName);
  auto* recorder = engine.Assets().Find<GameRecorder>(GameRecorder::kName);
  if (!game || !recorder) {
    why = "the game is not installed";
    return false;
  }
  const std::optional<GameStart> begun = ReadGameStart(start, why);
  if (!begun || !ApplyGameStart(engine, *game, *begun, why)) return false;
  // The seed must be set before the load, since BeginGame takes it while the scene is built.
  // Setting it only after the start was applied keeps a refused replay from leaving its seed to
  // the next ordinary game.
  recorder->ReplayNext(seed);
  engine.Scenes().LoadSceneNow(kGameScene);
  return true;
}

}  // namespace content
