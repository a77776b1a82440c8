#pragma once
// Lets a clip run numbered lists of calls bound on the model (show the aura,
// hide an orb...): the clip's event names only the list's number.
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"

class AnimationBindingAction : public mg::Behaviour {
 public:
  // One bound call: an operation on a scene object.
  struct Action {
    mg::ObjectHandle target;
    std::function<void(mg::GameObject&)> call;
  };

  std::vector<std::vector<Action>> onActions;

  // Runs every call of onActions[numAction]. A bad number, an empty slot or a
  // failing call is logged as one line and never reaches the clip.
  void InvokeAction(int numAction);

  // The log line for a failure, as InvokeAction writes it.
  std::string FailureLine(const std::string& message, int numAction) const;
};
