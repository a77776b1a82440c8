/*
 * Runs one numbered list of bound calls in order. Run reports a problem by throwing, and
 * InvokeAction turns the exception into a log line. A failure ends its list there: earlier calls
 * keep their effect, later ones are not made.
 */
#include "monsters/AnimationBindingAction.h"

#include <exception>
#include <stdexcept>

#include "platform/Log.h"

namespace {

void Run(const std::vector<AnimationBindingAction::Action>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    const AnimationBindingAction::Action& a = list[i];
    if (!a.call) throw std::runtime_error("call " + std::to_string(i) + " is empty");
    // Looked up just before its own call, so an object removed by an earlier call in the list is
    // noticed.
    mg::GameObject* object = a.target.Get();
    if (!object) throw std::runtime_error("the object of call " + std::to_string(i) + " is gone");
    a.call(*object);
  }
}

}  // namespace

std::string AnimationBindingAction::FailureLine(const std::string& message, int numAction) const {
  mg::Transform* parent = transform().parent();
  const std::string owner = parent ? parent->gameObject->name : std::string();
  return "<color=yellow>" + owner + "</color> :" + message + " : " + std::to_string(numAction);
}

void AnimationBindingAction::InvokeAction(int numAction) {
  try {
    // The sign is tested before the cast, so a negative number is never turned into a huge index.
    if (numAction < 0 || static_cast<size_t>(numAction) >= onActions.size())
      throw std::out_of_range("action " + std::to_string(numAction) + " is outside the " +
                              std::to_string(onActions.size()) + " bound lists");
    Run(onActions[static_cast<size_t>(numAction)]);
  } catch (const std::exception& e) {
    mg::Log::Error(FailureLine(e.what(), numAction));
  }
}
