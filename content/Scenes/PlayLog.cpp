/*
 * Follows the game scene's controller from frame to frame and adds one GameResult when it shows
 * the game over. OnCut and OnScore raise counters between the calls of Watch, which clears them
 * until play begins and reads them at the end. The _logged flag makes a game over that stays up
 * for many frames count once. The totals and the summary read finished games only.
 */
#include "content/Scenes/PlayLog.h"

#include <algorithm>
#include <cstdio>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/GameRoot.h"
#include "Scripts/Hacklands/ScoreEvent.h"
#include "content/Game.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/StateFold.h"

namespace content {

void PlayLog::OnScore(platform::scene::Object, platform::scene::Object data) {
  const auto* event = data.As<Hacklands::ScoreEvent>();
  if (event && event->IsHeadShot) ++_headShots;
}

void PlayLog::Watch(platform::scene::Engine& engine) {
  platform::scene::Scene* scene = engine.Scenes().GetSceneByBuildIndex(kGameScene);
  platform::scene::SceneObject* object = scene ? scene->FindObject("GameRoot") : nullptr;
  const auto* root = object ? object->GetComponent<Hacklands::GameRoot>() : nullptr;
  if (!root) return;
  using STATE = Hacklands::GameRoot::STATE;
  if (root->State() == STATE::LIMBO || root->State() == STATE::SHOWING_INTRO ||
      root->State() == STATE::SHOING_COUNT_DOWN) {
    // Set only while negative, so it keeps the first frame of the intro, although this branch runs
    // on each frame before play.
    if (_startedAt < 0) _startedAt = engine.Time().RealTime();
    _cuts = _headShots = 0;
    _logged = false;
    _playStartedAt = -1;
    _topMultiplier = 1;
    return;
  }
  // Without this the next game's intro would find an old start time and keep it.
  if (root->State() == STATE::LOADING) _startedAt = -1;  // left, finished or not
  if (_logged) return;
  // The first frame after the count-down. With the intro at 8 s, play from 12 s and the game over
  // at 72 s, seconds is 64 and playSeconds is 60.
  if (_playStartedAt < 0) _playStartedAt = engine.Time().RealTime();
  // Read before the game-over test, so the multiplier of the last frame counts too.
  if (Multiplier) _topMultiplier = std::max(_topMultiplier, Multiplier->Value());
  if (root->State() != STATE::SHOWING_GAME_OVER) return;
  _logged = true;
  GameResult result;
  result.mode = Mode && Mode->Reference ? Mode->Reference->Name() : "";
  result.score = Score ? Score->Value() : 0;
  result.cuts = _cuts;
  result.headShots = _headShots;
  result.seconds = engine.Time().RealTime() - _startedAt;
  result.playSeconds = engine.Time().RealTime() - _playStartedAt;
  result.topMultiplier = _topMultiplier;
  platform::scene::StateFold state;
  // The generator goes in before the objects; hashes can be compared only between runs that fold
  // in the same order.
  state.Value(platform::core::Random::Shared().StateHash());
  state.Objects(*scene);
  result.state = state.Hash();
  _games.push_back(result);
}

int PlayLog::TotalCuts() const {
  int n = 0;
  for (const GameResult& g : _games) n += g.cuts;
  return n;
}

int PlayLog::TotalHeadShots() const {
  int n = 0;
  for (const GameResult& g : _games) n += g.headShots;
  return n;
}

std::string PlayLog::Summary() const {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "games played: %zu\n", _games.size());
  out += line;
  for (size_t i = 0; i < _games.size(); ++i) {
    const GameResult& g = _games[i];
    std::snprintf(line, sizeof line, "game %zu: %s, score %d, cuts %d, head shots %d, %.1f s\n", i + 1, g.mode.c_str(),
                  g.score, g.cuts, g.headShots, g.seconds);
    out += line;
    // The state is padded to sixteen hex digits, so the end states of two runs can be compared as
    // text.
    std::snprintf(line, sizeof line, "  played %.1f s, top multiplier x%d, end state %016llx\n", g.playSeconds,
                  g.topMultiplier, static_cast<unsigned long long>(g.state));
    out += line;
  }
  std::snprintf(line, sizeof line, "cuts: %d\nhead shots: %d\n", TotalCuts(), TotalHeadShots());
  return out + line;
}

}  // namespace content
