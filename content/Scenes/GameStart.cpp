/*
 * Copies the state a game begins with out of the engine and the game's assets into a GameStart,
 * and puts such a copy back. CaptureGameStart and ApplyGameStart handle the same fields and both
 * take their toggles from PlaySettings, so a toggle added there is saved and restored alike.
 * Toggles, scores, languages and spawn events are matched by key, name or GUID, not by pointer,
 * and one that finds no match keeps its present value. Applying runs in a fixed order: mode check,
 * settings and scores, the saved record, then mode, clocks, screen and input.
 */
#include "content/Scenes/GameStart.h"

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/Identifier.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/Persistence/SaveData.h"
#include "Scripts/Hacklands/Waves/SpawnEvent.h"
#include "content/Scenes/GameAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace content {

namespace {

using platform::input::Input;
using Quendrix::DataAssets::PrefsToggle;

// The settings that change play, each kept under its preference key.
std::vector<PrefsToggle*> PlaySettings(const GameAssets& game) {
  std::vector<PrefsToggle*> toggles;
  // The preference key is the toggle's name in the settings map, so a toggle without one could not
  // be told from another and is left out, as is a null one.
  for (PrefsToggle* toggle : {game.Sound, game.Music, game.Blood, game.BloodShown, game.Flashes})
    if (toggle && !toggle->PreferenceKey.empty()) toggles.push_back(toggle);
  return toggles;
}

}  // namespace

GameStart CaptureGameStart(platform::scene::Engine& engine, const GameAssets& game) {
  GameStart start;
  const auto* current = game.CurrentMode ? game.CurrentMode->Reference : nullptr;
  if (current) start.mode = current->Name();
  start.gameTime = engine.Time().GameTime();
  start.realTime = engine.Time().RealTime();
  start.timeScale = engine.Time().TimeScale();
  start.deltaTime = Quendrix::Core::TheTime::DeltaTime();
  start.unscaledDeltaTime = Quendrix::Core::TheTime::UnscaledDeltaTime();
  if (const auto* screen = engine.Get<platform::render::RenderSystem>()) {
    start.screenWidth = screen->ScreenWidth();
    start.screenHeight = screen->ScreenHeight();
  }
  for (const PrefsToggle* toggle : PlaySettings(game)) start.settings[toggle->PreferenceKey] = toggle->On();
  start.greenBlood = Quendrix::DismemberDoll::BodyPart::Green;
  for (const Quendrix::Variables::IntVariable* score : game.HighScores)
    if (score) start.highScores[score->Name()] = score->Value();
  const auto* record = game.Store ? game.Store->Data.get() : nullptr;
  if (record && record->CurrentLanguage && record->CurrentLanguage->Variable())
    start.language = record->CurrentLanguage->Variable()->GUID;
  // The pair holds the spawner first and the bonus second; ApplyGameStart hands them back by these
  // positions.
  for (const Hacklands::SpawnEvent* e : engine.Assets().All<Hacklands::SpawnEvent>())
    start.lastDraws[e->Name()] = {e->LastSpawnIndex(), e->LastBonusIndex()};
  if (const auto* input = engine.Get<Input>()) {
    start.input = input->Held();
    start.queued.assign(input->Queued().begin(), input->Queued().end());
  }
  return start;
}

bool ApplyGameStart(platform::scene::Engine& engine, GameAssets& game, const GameStart& start, std::string& why) {
  Hacklands::GameMode* mode = game.Mode(start.mode);
  // Checked before anything is changed: a refused start sets only `why` and leaves settings,
  // scores, record and clocks as they were.
  if (!mode || !game.CurrentMode) {
    why = "the recorded game's mode \"" + start.mode + "\" is not one of this build's";
    return false;
  }
  for (PrefsToggle* toggle : PlaySettings(game))
    if (const auto found = start.settings.find(toggle->PreferenceKey); found != start.settings.end())
      toggle->SetOn(found->second);
  Quendrix::DismemberDoll::BodyPart::Green = start.greenBlood;
  // A null score is given the end iterator, so the one test below skips both null entries and
  // names the start does not hold.
  for (Quendrix::Variables::IntVariable* score : game.HighScores)
    if (const auto found = score ? start.highScores.find(score->Name()) : start.highScores.end();
        found != start.highScores.end())
      score->SetValue(found->second);
  // The game scene reads the record when it starts: it is written with the game's high scores and language.
  if (auto* record = game.Store ? game.Store->Data.get() : nullptr) {
    if (record->Texts && record->CurrentLanguage)
      for (Quendrix::DataAssets::Identifier* language : record->Texts->Languages)
        if (language && language->GUID == start.language) record->CurrentLanguage->SetVariable(language);
    // Has to follow the score and language steps above; saved earlier, the record would carry the
    // values from before the replay.
    game.Store->Save(false);
  }
  for (Hacklands::SpawnEvent* e : engine.Assets().All<Hacklands::SpawnEvent>())
    if (const auto found = start.lastDraws.find(e->Name()); found != start.lastDraws.end())
      e->RestoreLastDraws(found->second[0], found->second[1]);
  // ApplyGameMode takes no argument, so the reference must point at the wanted mode before the
  // call.
  game.CurrentMode->Reference = mode;
  game.CurrentMode->ApplyGameMode();

  // The running times and the published frame durations are separate values, captured from the
  // engine's clock and from TheTime, so each is put back on its own.
  engine.Time().SetRunningTimes(start.gameTime, start.realTime);
  Quendrix::Core::TheTime::SetScale(start.timeScale);
  Quendrix::Core::TheTime::RestorePublished(start.deltaTime, start.unscaledDeltaTime);
  if (auto* screen = engine.Get<platform::render::RenderSystem>())
    screen->SetScreenSize(start.screenWidth, start.screenHeight);
  if (auto* input = engine.Get<Input>()) {
    // The held state goes in before the events, which are changes on top of it; they are fed in
    // their captured order so that a press and its release cannot swap.
    input->RestoreHeld(start.input);
    for (const Input::Event& e : start.queued) input->FeedEvent(e);
  }
  return true;
}

}  // namespace content
