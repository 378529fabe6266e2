/*
 * Attaches labelled markers to objects and finds them again by scanning the loaded scenes. No
 * index is kept, so each search walks the markers anew and sees label changes at once.
 */
#include "framework/uikit/DummyBehaviour.h"

#include "engine/core/Engine.h"

namespace TarsinExtra {

DummyBehaviour* DummyBehaviour::Add(engine::GameObject* object, const std::string& text) {
  auto* marker = object->AddComponent<DummyBehaviour>();
  marker->label = text;
  return marker;
}

// An existing marker is returned with its own label; newLabel counts only when one has to be
// added.
DummyBehaviour* DummyBehaviour::Get(engine::GameObject* object, const std::string& newLabel) {
  if (auto* existing = object->GetComponent<DummyBehaviour>()) return existing;
  return Add(object, newLabel);
}

DummyBehaviour* DummyBehaviour::Create(const std::string& name, const std::string& text) {
  return Add(engine::GameObject::Create(name), text);
}

DummyBehaviour* DummyBehaviour::Search(const std::string& text) {
  for (DummyBehaviour* marker : engine::FindObjectsOfType<DummyBehaviour>())
    if (marker->IsLabel(text)) return marker;
  return nullptr;
}

// Gives an empty list when no label matches.
std::vector<DummyBehaviour*> DummyBehaviour::SearchAll(const std::string& text) {
  std::vector<DummyBehaviour*> found;
  for (DummyBehaviour* marker : engine::FindObjectsOfType<DummyBehaviour>())
    if (marker->IsLabel(text)) found.push_back(marker);
  return found;
}

}  // namespace TarsinExtra
