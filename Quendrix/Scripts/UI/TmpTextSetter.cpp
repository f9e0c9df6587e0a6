/*
 * Writes localized text and shared values to the labels through one path, SetTextFormatted, which
 * places the text into FormatSource's translation when there is one. Initialize writes the present
 * sources in a fixed order and subscribes the setters, so that each change calls the matching one
 * again. A language change calls SetLocalizedText, which discards the cached format and rewrites
 * either Text or, for a format alone, the values. When several sources are present, the last one
 * written is what the labels show.
 */
#include "Quendrix/Scripts/UI/TmpTextSetter.h"

#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "Quendrix/Scripts/DataAssets/TextList.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariableReference.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariableReference.h"
#include "Quendrix/Scripts/Variables/Variables/StringVariable.h"
#include "platform/core/Format.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/TextLabel.h"

namespace Quendrix::UI {

namespace {

using Callback = platform::core::Delegate<void()>;

// Also true for an empty view, so an empty float format and one of spaces are handled alike.
bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

void TmpTextSetter::Initialize() {
  // Leaves _valuesSubscribed unset, so a later call made once a label is assigned can still
  // subscribe.
  if (!_tmpText && !_tmp3DText) return;
  if (Text || FormatSource) {
    SetLocalizedText();
    SubscribeLanguage();
  }
  // Value sources must be assigned before the first call that gets here, because only that call
  // subscribes to them.
  const bool subscribe = !_valuesSubscribed;
  _valuesSubscribed = true;
  // Five is the number of value sources below.
  if (subscribe) _valueSubscriptions.reserve(5);
  if (StringText) {
    SetStringText();
    if (subscribe)
      _valueSubscriptions.push_back(
          StringText->OnChanged.Subscribe(Callback::Bind<&TmpTextSetter::SetStringText>(this)));
  }
  if (IntText) {
    SetIntText();
    if (subscribe)
      _valueSubscriptions.push_back(IntText->OnChanged.Subscribe(Callback::Bind<&TmpTextSetter::SetIntText>(this)));
  }
  // A reference without a variable is neither written nor subscribed here. SetIntText prefers
  // IntText, so with both present this writes IntText again.
  if (IntReference && IntReference->Variable()) {
    SetIntText();
    if (subscribe)
      _valueSubscriptions.push_back(
          IntReference->OnChanged.Subscribe(Callback::Bind<&TmpTextSetter::SetIntText>(this)));
  }
  if (FloatText) {
    SetFloatText();
    if (subscribe)
      _valueSubscriptions.push_back(FloatText->OnChanged.Subscribe(Callback::Bind<&TmpTextSetter::SetFloatText>(this)));
  }
  if (FloatReference && FloatReference->Variable()) {
    SetFloatText();
    if (subscribe)
      _valueSubscriptions.push_back(
          FloatReference->OnChanged.Subscribe(Callback::Bind<&TmpTextSetter::SetFloatText>(this)));
  }
}

void TmpTextSetter::Refresh() {
  SetLocalizedText();
  // A text given after the first frame must follow language changes too.
  if ((Text || FormatSource) && (_tmpText || _tmp3DText)) SubscribeLanguage();
}

void TmpTextSetter::SubscribeLanguage() {
  // Initialize and Refresh can both get here, repeatedly; one active subscription is enough.
  if (_languageSubscription.Active()) return;
  _languageSubscription =
      DataAssets::TextList::OnLanguageChanged.Subscribe(Callback::Bind<&TmpTextSetter::SetLocalizedText>(this));
}

// The text may be a view into _value, so the formatted result goes to the separate buffer
// _formatted.
void TmpTextSetter::SetTextFormatted(std::string_view text) {
  std::string_view shown = text;
  if (FormatSource) {
    // The translation is read once and reused for later value changes, until SetLocalizedText
    // clears _formatOf or another FormatSource is assigned.
    if (_formatOf != FormatSource) {
      _format = FormatSource->GetFormat();
      _formatOf = FormatSource;
    }
    // One pass over the translation: its line breaks, its escaped braces and
    // the value in its slot together.
    DataAssets::TextItem::FormatTranslation(_format, _formatted, text);
    shown = _formatted;
  }
  if (_tmpText) _tmpText->SetText(shown);
  if (_tmp3DText) _tmp3DText->SetText(shown);
}

void TmpTextSetter::SetLocalizedText() {
  // Text takes precedence over FormatSource, for the font and size below as well.
  const DataAssets::TextItem* item = Text ? Text : FormatSource;
  if (!item) return;
  _formatOf = nullptr;  // the language may have changed: read the format again
  if (Text) {
    _value = item->GetText();
    SetTextFormatted(_value);
  } else {
    // A format alone frames a value: the values are written again in the
    // current language's format, instead of the format framing itself.
    WriteValues();
  }
  if (UseDefaultFont) {
    // Labels take the authored fonts as their own; the text item only lends them.
    auto* font = const_cast<platform::render::Font*>(item->GetFont());
    auto* material = const_cast<platform::render::FontMaterial*>(item->GetFontMaterial());
    if (font) {
      if (_tmpText) _tmpText->SetFont(font);
      if (_tmp3DText) _tmp3DText->SetFont(font);
    }
    if (material) {
      if (_tmpText) _tmpText->SetFontMaterial(material);
      if (_tmp3DText) _tmp3DText->SetFontMaterial(material);
    }
  }
  if (UseDefaultFontSize) {
    const float size = item->GetSize();
    // A size of 0 or less keeps the label's own.
    if (size > 0) {
      if (_tmpText) _tmpText->SetFontSize(size);
      if (_tmp3DText) _tmp3DText->SetFontSize(size);
    }
  }
}

void TmpTextSetter::WriteValues() {
  const bool intReference = IntReference && IntReference->Variable();
  const bool floatReference = FloatReference && FloatReference->Variable();
  // With no value to show, the format is still written, with nothing in its slot.
  if (!StringText && !IntText && !intReference && !FloatText && !floatReference) {
    SetTextFormatted("");
    return;
  }
  // In the order of Initialize, so the same source is shown last.
  if (StringText) SetStringText();
  if (IntText || intReference) SetIntText();
  if (FloatText || floatReference) SetFloatText();
}

void TmpTextSetter::SetStringText() {
  if (StringText) SetTextFormatted(StringText->Value());
}

// For 3725400 ms with hours: 1 hour leaves 125400, which gives 2 minutes, 5 seconds and 4 tenths,
// so "01:02:05:04". Without hours the minutes run past 59: "62:05:04". The tenths are cut off, not
// rounded, and padded to two digits.
void TmpTextSetter::FormatClock(std::string& out, int ms, bool showHours) {
  if (showHours) {
    const int hours = ms / 3600000;
    const int r = ms - hours * 3600000;
    platform::core::FormatTo(out, "{0:D2}:{1:D2}:{2:D2}:{3:D2}", hours, r / 60000, (r % 60000) / 1000,
                             (r % 1000) / 100);
  } else {
    platform::core::FormatTo(out, "{0:D2}:{1:D2}:{2:D2}", ms / 60000, (ms % 60000) / 1000, (ms % 1000) / 100);
  }
}

void TmpTextSetter::SetIntText() {
  // A directly assigned variable wins over the reference, and the reference's variable is looked
  // up anew on each write.
  const Variables::IntVariable* variable = IntText ? IntText : (IntReference ? IntReference->Variable() : nullptr);
  if (!variable) return;
  const int v = variable->Value();
  if (IntTextAsTime)
    FormatClock(_value, v, ShowHours);
  else
    platform::core::FormatTo(_value, "{0}", v);
  SetTextFormatted(_value);
}

void TmpTextSetter::SetFloatText() {
  const Variables::FloatVariable* variable =
      FloatText ? FloatText : (FloatReference ? FloatReference->Variable() : nullptr);
  if (!variable) return;
  // The culture is read at each write, so a value already shown keeps its old form until it is
  // written again.
  platform::core::ToStringTo(_value, variable->Value(), IsBlank(FloatFormat) ? "" : FloatFormat,
                             platform::core::Culture::Current());
  SetTextFormatted(_value);
}

}  // namespace Quendrix::UI
