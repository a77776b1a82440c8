/*
 * Keeps the entry's text and focus and raises its events. Edits by typing go through SetText and
 * then Changed; code that calls SetText directly raises nothing. Focus is shared with the event
 * system, which ends the previous field's edit.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/EventSystem.h"

namespace mg {

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  if (Text* shown = textComponent.Get()) shown->text = text_;
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  if (EventSystem* es = EventSystem::Current()) es->SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again returns at once.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
  if (!focused_ || typed.empty()) return;
  std::string next = text_ + std::string(typed);
  if (characterLimit > 0 && next.size() > static_cast<size_t>(characterLimit))
    next.resize(static_cast<size_t>(characterLimit));
  // Typing at the limit is cut back to the same text and raises no event.
  if (next == text_) return;
  SetText(std::move(next));
  Changed();
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Whole UTF-8 characters: drop continuation bytes with their lead byte.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  // For "aé" (bytes 61 C3 A9) end moves from 2 to 1, leaving "a".
  SetText(text_.substr(0, end));
  Changed();
}

void InputField::Submit() {
  if (!focused_) return;
  DeactivateInputField();
  onSubmit.Invoke(text_);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;  // a hidden field is no longer being edited
}

void InputField::Changed() { onValueChanged.Invoke(text_); }

}  // namespace mg
