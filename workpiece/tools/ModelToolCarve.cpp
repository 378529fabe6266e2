/*
 * Reads and sets the handle's direction and turns the spinning part each frame, doing without
 * whichever part is unassigned.
 */
#include "workpiece/tools/ModelToolCarve.h"

#include "engine/core/Time.h"

using engine::Vector3;

Vector3 ModelToolCarve::handleDir() const {
  if (!handleRoot) return Vector3::back;
  return -handleRoot->forward();
}

void ModelToolCarve::SetHandleDir(Vector3 dir) {
  // Negated to mirror handleDir, which negates again when reading.
  if (handleRoot) handleRoot->SetForward(-dir);
}

void ModelToolCarve::Update() {
  if (spinSpeed > 0 && spinRoot) spinRoot->Rotate(Vector3::up, spinSpeed * engine::Time::deltaTime(), engine::Space::Self);
}
