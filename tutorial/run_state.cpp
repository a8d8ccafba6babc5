/*
 * Resets two process-wide tutorial registries in place through Instance(), then three more through
 * their classes' static ResetInstance().
 */
#include "tutorial/run_state.h"

#include "tutorial/tutorial_conditions.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"

namespace tutorial {

void ResetTutorialState() {
  TutorialConditionSet::Instance().Reset();
  TutorialActionSet::Instance().Reset();
  TutorialEventFactory::ResetInstance();
  TutorialNotifiers::ResetInstance();
  TutorialData::ResetInstance();
}

}  // namespace tutorial
