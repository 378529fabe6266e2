// Member tables of the types that data binding reaches but cannot edit: the
// engine's objects and widgets that scenes bind into, and the masked numbers.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/secured/SecuredInt.h"
#include "framework/secured/SecuredLong.h"

// The root of the engine tables: it names no base, so the chain of base links ends here.
void BindingDescription<engine::Object>::Describe(BindingTypeBuilder<engine::Object>& type) {
  type.Property("name", &engine::Object::name, &engine::Object::SetName);
}

void BindingDescription<engine::GameObject>::Describe(BindingTypeBuilder<engine::GameObject>& type) {
  // Base builds the parent's table if needed and records how to convert the pointer to it. The two
  // active flags get no setter, so they are read-only as properties; the state is changed through
  // SetActive.
  type.Base<engine::Object>()
      .Property("activeSelf", &engine::GameObject::activeSelf)
      .Property("activeInHierarchy", &engine::GameObject::activeInHierarchy)
      .Method("SetActive", &engine::GameObject::SetActive);
}

void BindingDescription<engine::Component>::Describe(BindingTypeBuilder<engine::Component>& type) {
  // Asking for the type of gameObject also builds the GameObject table if no earlier use did.
  type.Base<engine::Object>().Property("gameObject", &engine::Component::gameObject);
}

void BindingDescription<engine::Behaviour>::Describe(BindingTypeBuilder<engine::Behaviour>& type) {
  // Passing both accessors makes this writable, and a write goes through SetEnabled rather than
  // straight to a member.
  type.Base<engine::Component>().Property("enabled", &engine::Behaviour::enabled, &engine::Behaviour::SetEnabled);
}

void BindingDescription<engine::Graphic>::Describe(BindingTypeBuilder<engine::Graphic>& type) {
  // Fields are written through the member pointer, so no setter runs when a binding changes them.
  type.Base<engine::Behaviour>()
      .Field("color", &engine::Graphic::color)
      .Field("raycastTarget", &engine::Graphic::raycastTarget);
}

void BindingDescription<engine::Text>::Describe(BindingTypeBuilder<engine::Text>& type) {
  // Only the members Text adds are listed; those of Graphic, Behaviour, Component and Object are
  // linked through the base chain.
  type.Base<engine::Graphic>().Field("text", &engine::Text::text).Field("fontSize", &engine::Text::fontSize);
}

void BindingDescription<engine::Image>::Describe(BindingTypeBuilder<engine::Image>& type) {
  // The sprite and texture members need descriptions of their own types, or this does not compile.
  type.Base<engine::Graphic>()
      .Field("fillAmount", &engine::Image::fillAmount)
      .Field("sprite", &engine::Image::sprite)
      .Field("texture", &engine::Image::texture);
}

// Without members of its own, Sprite still needs a table: references to it name that table, and
// the base link lets one be read as an engine Object.
void BindingDescription<engine::Sprite>::Describe(BindingTypeBuilder<engine::Sprite>& type) {
  type.Base<engine::Object>();
}

void BindingDescription<engine::Texture2D>::Describe(BindingTypeBuilder<engine::Texture2D>& type) {
  // Both sizes lack a setter, so bindings can only read them.
  type.Base<engine::Object>()
      .Property("width", &engine::Texture2D::width)
      .Property("height", &engine::Texture2D::height);
}

// Not an engine object, so there is no base. Each read calls Value(), and without a setter a
// binding cannot write the number.
void BindingDescription<SecuredDouble>::Describe(BindingTypeBuilder<SecuredDouble>& type) {
  type.Property("Value", &SecuredDouble::Value);
}

void BindingDescription<SecuredInt>::Describe(BindingTypeBuilder<SecuredInt>& type) {
  type.Property("Value", &SecuredInt::Value);
}

void BindingDescription<SecuredLong>::Describe(BindingTypeBuilder<SecuredLong>& type) {
  // The accessor's return type decides which built-in type the member reports, as for the other
  // two numbers.
  type.Property("Value", &SecuredLong::Value);
}
