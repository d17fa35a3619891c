/*
 * Content refers to the component and its field by these strings, so renaming either breaks it.
 */
#include "flow/SaveNoticeRegistration.h"

#include "flow/SaveFailureNotice.h"
#include "platform/content/ComponentRegistry.h"

void RegisterFlowSaveNotice() {
  platform::RegisterComponent<SaveFailureNotice>("SaveFailureNotice")
      .Field("label", &SaveFailureNotice::label);
}
