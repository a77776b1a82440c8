#pragma once
// A one-line text entry. A press on it gives it the focus; while focused it
// takes typed text (from the window, or from a script). Pressing elsewhere,
// submitting, or DeactivateInputField ends the edit.
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace mg {

class InputField : public Selectable {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::InputField;
  InputField() { SetDrawKind(kDrawKind); }
  MyStringEvent onValueChanged;  // typing changed the text
  MyStringEvent onEndEdit;       // the edit ended, however
  MyStringEvent onSubmit;        // the edit ended by submitting (after onEndEdit)
  // Optional: the text element that shows the entry; kept equal to text().
  Ref<Text> textComponent;
  // 0: no limit; otherwise the most characters typing may leave.
  int characterLimit = 0;

  const std::string& text() const { return text_; }
  // Sets the text from code: no events.
  void SetText(std::string text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // While focused: append, delete the last character, or submit.
  void AppendText(std::string_view typed);
  void Backspace();
  void Submit();

  void OnDisable() override;

 protected:
  void OnPointerDown(Vec2) override { ActivateInputField(); }

 private:
  void Changed();
  std::string text_;
  bool focused_ = false;
};

}  // namespace mg
