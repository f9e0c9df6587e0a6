#include "Quendrix/Scripts/UI/Menu/MenuBase.h"

#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace Quendrix::UI::Menu {

using States::EventQueue;

void MenuBase::Post(States::StateEvent* e) {
  if (_stateMachine) _stateMachine->SendEvent(e);
}

void MenuBase::Go() { Post(&_eventGo); }

void MenuBase::Show(bool showBackButton) {
  Post(&_eventShow);
  _showBackButton = showBackButton;
}

void MenuBase::Hide() { Post(&_eventHide); }

void MenuBase::ShowButtons(bool show) {
  for (SceneObject* button : _buttons)
    if (button) button->SetActive(show);
  if (_backButton) _backButton->SetActive(_showBackButton && show);
}

void MenuBase::ResetEvents() {
  if (_stateMachine) _stateMachine->ClearEvents(true);
  ResetEventsCallback();
}

bool MenuBase::IsReady() const {
  if (!_stateMachine) return true;
  const State* s = _stateMachine->CurrentState();
  return s != &StateLimbo && s != &StateInitializing;
}

bool MenuBase::IsVisible() const { return _stateMachine && _stateMachine->CurrentState() == &StateShowing; }

// The root stays active until initialisation ends, so that everything under
// it is started with the scene (labels take their texts on their first frame)
// and is ready the moment the menu shows. Until then it must not be seen:
// every menu of a newly loaded scene would be drawn on top of the others in
// the scene's first frames.
void MenuBase::OnCreate() { SetRootHidden(DisableRootOnInit); }

void MenuBase::SetRootHidden(bool hidden) {
  if (platform::ui::UIRect* rect = _root ? _root->GetComponent<platform::ui::UIRect>() : nullptr) rect->Hidden = hidden;
}

void MenuBase::OnFirstFrame() {
  StateLimbo.OnUpdate = State::Handler::Bind<&MenuBase::LimboUpdate>(this);
  StateInitializing.OnUpdate = State::Handler::Bind<&MenuBase::InitializingUpdate>(this);
  StateHidden.OnUpdate = State::Handler::Bind<&MenuBase::HiddenUpdate>(this);
  StateUnveiling.OnUpdate = State::Handler::Bind<&MenuBase::UnveilingUpdate>(this);
  StateShowing.OnUpdate = State::Handler::Bind<&MenuBase::ShowingUpdate>(this);
  StateHiding.OnUpdate = State::Handler::Bind<&MenuBase::HidingUpdate>(this);
  _stateMachine.emplace(&StateLimbo);
}

void MenuBase::OnUpdate() { Step(); }

void MenuBase::Step() {
  if (_stateMachine) _stateMachine->Update();
}

MenuBase::State* MenuBase::LimboUpdate(EventQueue&) {
  States::StateEvent* e = _stateMachine->GetFirstEvent(false);
  if (e == &_eventGo) return &StateInitializing;
  _stateMachine->UnhandledEvent(e);
  return nullptr;
}

MenuBase::State* MenuBase::InitializingUpdate(EventQueue&) {
  if (!InitializingUpdateCallback()) return nullptr;
  OnReady.Invoke();
  if (DisableRootOnInit && _root) {
    _root->SetActive(false);
    SetRootHidden(false);
  }
  return &StateHidden;
}

MenuBase::State* MenuBase::HiddenUpdate(EventQueue&) {
  States::StateEvent* e = _stateMachine->GetFirstEvent(false);
  if (e != &_eventShow) {
    _stateMachine->UnhandledEvent(e);
    return nullptr;
  }
  ShowCallback(true);
  _stateMachine->ClearEvents(true);
  return &StateUnveiling;
}

States::StateEvent* MenuBase::LatestShowOrHide() const {
  const EventQueue& queue = _stateMachine->Events();
  for (size_t i = queue.size(); i-- > 0;)
    if (queue[i] == &_eventShow || queue[i] == &_eventHide) return queue[i];
  return nullptr;
}

MenuBase::State* MenuBase::UnveilingUpdate(EventQueue&) {
  if (!UnveilingUpdateCallback()) return nullptr;
  // A hide asked for while the menu was still coming in must not be lost with
  // the other requests, or two menus would end up on screen.
  const bool hideWaiting = LatestShowOrHide() == &_eventHide;
  ResetEvents();
  if (hideWaiting) Hide();
  ShowButtons(true);
  if (_root) _root->SetActive(true);
  OnAppeared.Invoke();
  return &StateShowing;
}

MenuBase::State* MenuBase::ShowingUpdate(EventQueue&) {
  States::StateEvent* e = _stateMachine->GetFirstEvent(false);
  if (!e) {
    ShowingUpdateCallback();
    return nullptr;
  }
  if (e != &_eventHide) {
    _stateMachine->UnhandledEvent(e);
    return nullptr;
  }
  ShowCallback(false);
  _stateMachine->ClearEvents(true);
  return &StateHiding;
}

MenuBase::State* MenuBase::HidingUpdate(EventQueue&) {
  if (!HidingCallback()) return nullptr;
  // Likewise a show asked for while the menu was still going out.
  const bool showWaiting = LatestShowOrHide() == &_eventShow;
  ResetEvents();
  if (showWaiting) Post(&_eventShow);
  if (_root) _root->SetActive(false);
  OnHidden.Invoke();
  return &StateHidden;
}

void MenuBase::DeclareLinks(platform::scene::Links& links) const {
  // A menu only ever shown by reference needs no identifier; a menu without a
  // back button offers none; one without a root has nothing to hide while it waits.
  links.Optional("ID", ID);
  links.Optional("_backButton", _backButton);
  links.Optional("_root", _root);
}

}  // namespace Quendrix::UI::Menu
