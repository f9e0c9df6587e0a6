#pragma once
#include <optional>
#include <vector>

#include "Quendrix/Scripts/States/StateMachine.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class SceneObject;
}
namespace Quendrix::DataAssets {
class Identifier;
}

namespace Quendrix::UI::Menu {

// The base of every menu screen. It runs its own event-queue state machine
// (limbo, initializing, hidden, unveiling, showing, hiding); go, show and hide
// requests are queued, ignorable events consumed one per frame by the menu's
// update. A concrete menu fills in the six callbacks; each phase that waits on
// work (initializing, unveiling, hiding) asks its callback every frame until
// it answers true. A show or hide that arrives while the menu is still coming
// in or going out is kept for the next phase when it reverses that move.
class MenuBase : public platform::scene::SceneComponent {
 public:
  using SceneObject = platform::scene::SceneObject;
  using State = States::State;

  // Authored: the identifier by which the manager finds this menu.
  const DataAssets::Identifier* ID = nullptr;
  // Authored: deactivate the root when initialisation ends.
  bool DisableRootOnInit = true;

  State StateLimbo, StateInitializing, StateUnveiling, StateShowing, StateHiding, StateHidden;

  platform::core::CallbackList<void()> OnReady;
  platform::core::CallbackList<void()> OnAppeared;
  platform::core::CallbackList<void()> OnHidden;

  // Authored references: the buttons (shown and hidden together), the back
  // button (shown with them only when the menu was shown with one) and the
  // root of everything the menu draws. The back button and root may be absent.
  std::vector<SceneObject*> _buttons;
  SceneObject* _backButton = nullptr;
  SceneObject* _root = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  // Requests; queued only once the state machine exists (the menu's first frame).
  void Go();
  void Show(bool showBackButton);
  void Hide();

  void ShowButtons(bool show);
  void AddButton(SceneObject* button) { _buttons.push_back(button); }
  // Drops every queued request, then lets the menu reset its own.
  void ResetEvents();

  // False while in limbo or initializing; true before the state machine exists.
  bool IsReady() const;
  bool IsVisible() const;

  bool ShowBackButton() const { return _showBackButton; }
  const States::StateMachine* Machine() const { return _stateMachine ? &*_stateMachine : nullptr; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 protected:
  virtual bool InitializingUpdateCallback() = 0;
  virtual void ShowCallback(bool show) = 0;
  virtual bool UnveilingUpdateCallback() = 0;
  virtual void ShowingUpdateCallback() = 0;
  virtual bool HidingCallback() = 0;
  virtual void ResetEventsCallback() = 0;
  // One step of the state machine.
  virtual void Step();

 private:
  void Post(States::StateEvent* e);
  // Keeps the root off the screen while it stays active.
  void SetRootHidden(bool hidden);
  // The last show or hide request still queued, or none.
  States::StateEvent* LatestShowOrHide() const;

  State* LimboUpdate(States::EventQueue&);
  State* InitializingUpdate(States::EventQueue&);
  State* HiddenUpdate(States::EventQueue&);
  State* UnveilingUpdate(States::EventQueue&);
  State* ShowingUpdate(States::EventQueue&);
  State* HidingUpdate(States::EventQueue&);

  std::optional<States::StateMachine> _stateMachine;
  States::StateEvent _eventGo{true}, _eventShow{true}, _eventHide{true};
  bool _showBackButton = false;
};

}  // namespace Quendrix::UI::Menu
