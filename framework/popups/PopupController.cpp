/*
 * Searches the scene whenever the cached reference is empty, so a failed lookup is retried.
 */
#include "framework/popups/PopupController.h"

#include "engine/core/Engine.h"

namespace Vantle {

PopupController* PopupController::Instance() {
  if (!instance_) instance_ = engine::FindObjectOfType<PopupController>(true);
  return instance_.get();
}

}  // namespace Vantle
