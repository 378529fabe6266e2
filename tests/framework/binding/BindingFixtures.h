/*
 * Supplies the objects that the binding tests read from and write to. A PlayerProvider hands out
 * its Player, whose inventory gives paths a second step, and a Label receives the results through
 * fields and methods. Each type registers its members under string names in DescribeBinding, and
 * the paths in the tests must match those names exactly. Setting a member notifies nobody;
 * listeners hear of it only when the provider's event is raised.
 */
#pragma once
// Bound types for the binding tests: a provider of a player record and a
// label whose members bindings write.

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/DataBinder.h"
#include "framework/binding/IDataProvider.h"

namespace bindingtest {

struct Inventory {
  static constexpr const char* FullTypeName = "Inventory";
  int coins = 0;
  static void DescribeBinding(BindingTypeBuilder<Inventory>& type) { type.Field("coins", &Inventory::coins); }
};

class Player {
 public:
  static constexpr const char* FullTypeName = "Player";
  std::string name = "Ann";
  Inventory inventory;

  int Level() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  std::string Greeting() const { return "Hi " + name; }

  // Level is registered as a property over a getter and setter because its field is private, and
  // Greeting as a method, so reading it means calling it.
  static void DescribeBinding(BindingTypeBuilder<Player>& type) {
    type.Field("name", &Player::name)
        .Field("inventory", &Player::inventory)
        .Property("Level", &Player::Level, &Player::SetLevel)
        .Method("Greeting", &Player::Greeting);
  }

 private:
  int level_ = 3;
};

class PlayerProvider : public engine::Behaviour, public IDataProvider {
 public:
  static constexpr const char* FullTypeName = "PlayerProvider";
  Player player;
  DataChangedEvent changed;
  // The position of a name decides its bit: "default" gives mask 1 and "score" mask 2. Reordering
  // them would break the masks the tests expect.
  std::array<std::string, 2> filters{"default", "score"};

  DataChangedEvent& OnDataChangedEvent() override { return changed; }
  const BindingType* GetDataType() override { return &BindingRegistry::Of<Player>(); }
  // This is a reference to the provider's own player, not a copy, so later changes show through it
  // and writes reach the player. It must not be used after the provider is gone.
  BindingValue GetData() override { return BindingRegistry::Reference(&player); }
  std::span<const std::string> BindingFilters() override { return filters; }

  static void DescribeBinding(BindingTypeBuilder<PlayerProvider>& type) { type.Base<engine::Behaviour>(); }
};

class Label : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Label";
  std::string text;
  int number = -1;
  bool shown = false;
  void Show(bool value) { shown = value; }
  void Set(int value) { number = value; }
  void Set(std::string value) { text = std::move(value); }

  static void DescribeBinding(BindingTypeBuilder<Label>& type) {
    type.Base<engine::Behaviour>()
        .Field("text", &Label::text)
        .Field("number", &Label::number)
        .Method("Show", &Label::Show)
        .Method("Set", static_cast<void (Label::*)(int)>(&Label::Set))
        .Method("Set", static_cast<void (Label::*)(std::string)>(&Label::Set));
  }
};

}  // namespace bindingtest
