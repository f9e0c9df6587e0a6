#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class TextMesh;
}
namespace platform::ui {
class TextLabel;
}
namespace Quendrix::DataAssets {
class TextItem;
}
namespace Quendrix::Variables {
class FloatVariable;
class FloatVariableReference;
class IntVariable;
class IntVariableReference;
class StringVariable;
}  // namespace Quendrix::Variables

namespace Quendrix::UI {

// Keeps a screen label and/or a 3D label current: a localized text, a shared
// string, integer (optionally as a clock of milliseconds) or float value, or
// a value put into the "{1}" slot of a localized format. Each source is
// rewritten when it changes, the localized part when the language changes.
class TmpTextSetter : public platform::scene::SceneComponent {
 public:
  platform::ui::TextLabel* _tmpText = nullptr;
  platform::render::TextMesh* _tmp3DText = nullptr;
  DataAssets::TextItem* FormatSource = nullptr;
  DataAssets::TextItem* Text = nullptr;
  bool UseDefaultFont = false;
  bool UseDefaultFontSize = false;
  Variables::StringVariable* StringText = nullptr;
  Variables::IntVariable* IntText = nullptr;
  Variables::IntVariableReference* IntReference = nullptr;
  Variables::FloatVariable* FloatText = nullptr;
  Variables::FloatVariableReference* FloatReference = nullptr;
  bool IntTextAsTime = false;
  bool ShowHours = false;
  std::string FloatFormat = "F2";

  // Writes every configured source once and subscribes to its changes; a
  // second call writes again without subscribing twice.
  void Initialize();
  // Writes the localized text again (after Text was set or cleared).
  void Refresh();

  void SetLocalizedText();
  void SetStringText();
  void SetIntText();
  void SetFloatText();

  // Clock text of a count of milliseconds: mm:ss:tt, or hh:mm:ss:tt with hours (tt = tenths).
  static void FormatClock(std::string& out, int ms, bool showHours);

  TmpTextSetter() {
    // Room for any label's text from the start: a score gaining digits never grows them mid-game.
    _formatted.reserve(kTextRoom);
    _value.reserve(kTextRoom);
  }
  void OnFirstFrame() override { Initialize(); }

 private:
  void SetTextFormatted(std::string_view text);
  // Every present value source again (a format without a Text of its own).
  void WriteValues();
  void SubscribeLanguage();

  static constexpr size_t kTextRoom = 64;
  std::string _formatted;  // reused for every write, so a warm setter allocates nothing
  std::string _value;
  std::string _format;  // FormatSource's translation in the current language, as written
  const DataAssets::TextItem* _formatOf = nullptr;
  platform::core::Subscription _languageSubscription;
  std::vector<platform::core::Subscription> _valueSubscriptions;
  bool _valuesSubscribed = false;
};

}  // namespace Quendrix::UI
