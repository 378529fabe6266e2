#pragma once
// DummyBehaviour: a labelled marker that lets scene code find an object by
// a text. Labels compare exactly (ordinal: case counts).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace TarsinExtra {

class DummyBehaviour : public engine::Behaviour {
 public:
  std::string label;

  static DummyBehaviour* Add(engine::GameObject* object, const std::string& text = {});
  // The object's marker, or a new one with newLabel.
  static DummyBehaviour* Get(engine::GameObject* object, const std::string& newLabel = {});
  static DummyBehaviour* Create(const std::string& name, const std::string& text = {});
  // The first marker on an active object of the loaded scenes with exactly this label.
  static DummyBehaviour* Search(const std::string& text);
  static std::vector<DummyBehaviour*> SearchAll(const std::string& text);

  bool IsLabel(const std::string& text) const { return label == text; }
};

}  // namespace TarsinExtra
