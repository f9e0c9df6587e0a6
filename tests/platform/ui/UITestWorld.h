#pragma once
// A headless world with scripted input, the input system and the UI system,
// one canvas at the top, and a sink that records the quads the UI draws.
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/QuadSink.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/support/HeadlessWorld.h"

namespace ui_test {

struct RecordedQuad {
  const platform::render::Texture* texture;
  platform::ui::UIVertex v[4];
};

class RecordingSink : public platform::ui::QuadSink {
 public:
  void AddQuad(const platform::render::Texture* texture, const platform::ui::UIVertex v[4]) override {
    RecordedQuad q{texture, {v[0], v[1], v[2], v[3]}};
    quads.push_back(q);
  }
  std::vector<RecordedQuad> quads;
};

class UITestWorld {
 public:
  explicit UITestWorld(platform::core::Vec2 screen = {540, 960})
      : script(world.engine.AddSystem<platform::input::ScriptedInput>()),
        input(world.engine.AddSystem<platform::input::Input>()),
        ui(world.engine.AddSystem<platform::ui::UISystem>()) {
    ui.SetScreenSize(screen);
    platform::scene::SceneObject& root = world.Create("Canvas");
    root.AddComponent<platform::ui::UIRect>();
    canvas = &root.AddComponent<platform::ui::Canvas>();
  }

  // A child object with a rectangle under `parent` (the canvas when null).
  platform::ui::UIRect& AddRect(const std::string& name, platform::core::Vec2 size,
                                platform::core::Vec2 anchoredPosition = {0, 0},
                                platform::ui::UIRect* parent = nullptr) {
    platform::scene::Transform* p = parent ? &parent->GetTransform() : &canvas->GetTransform();
    platform::scene::SceneObject& o = world.Create(name, p);
    auto& rect = o.AddComponent<platform::ui::UIRect>();
    rect.SizeDelta = size;
    rect.GetTransform().SetLocalPosition({anchoredPosition.x, anchoredPosition.y, 0});
    return rect;
  }

  // Steps one frame and records what the canvases draw.
  void Frame(int frames = 1) {
    world.Step(frames);
    Draw();
  }
  void Draw() {
    sink.quads.clear();
    ui.Emit(sink);
  }

  testing_support::HeadlessWorld world;
  platform::input::ScriptedInput& script;
  platform::input::Input& input;
  platform::ui::UISystem& ui;
  platform::ui::Canvas* canvas = nullptr;
  RecordingSink sink;
};

}  // namespace ui_test
