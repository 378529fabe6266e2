/*
 * Finds the sprites for a tag and steps them through the target's renderer in a routine. DoAnimate
 * files a shared record in liveAnimations, and that list is what keeps the record alive while the
 * routine runs. An animation leaves the list through Finish at its natural end or through
 * StopAnimation when cut short; LiveTaggedAnimation::Stop forwards to the latter while its
 * animator still lists it.
 */
#include "framework/uikit/TagAnimator.h"

#include <algorithm>
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace TarsinExtra {

void LiveTaggedAnimation::Stop(bool alsoFinished) {
  if (TagAnimator* owner = animator.get()) {
    // The animator holds the record; keep it alive through the call.
    for (const auto& live : owner->liveAnimations) {
      if (live.get() == this) {
        const TagAnimator::Live keep = live;
        owner->StopAnimation(keep, alsoFinished);
        // StopAnimation has erased from the vector being walked, so the loop must not go on.
        return;
      }
    }
  }
  if (alsoFinished && onFinished) onFinished();
}

TagAnimator::Live TagAnimator::Animate(ITagAnimated* animated, const std::string& tag, float time) {
  // A cast across to Component; it yields null for a null `animated` as well as for one that is no
  // component.
  auto* component = dynamic_cast<engine::Component*>(animated);
  if (!component) return nullptr;
  TagAnimator* animator = component->GetComponentInChildren<TagAnimator>();
  return animator ? animator->DoAnimate(animated, tag, time) : nullptr;
}

TagAnimator::Live TagAnimator::DoAnimate(ITagAnimated* animated, const std::string& tag, float time) {
  if (time < 0 || !animated) return nullptr;
  const auto entry = std::find_if(animations.begin(), animations.end(),
                                  [&](const TaggedAnimation& a) { return a.tag == tag; });
  if (entry == animations.end() || !animated->Renderer() || entry->sprites.empty()) return nullptr;

  auto live = std::make_shared<LiveTaggedAnimation>();
  live->animator = this;
  live->tag = tag;
  live->time = time;
  live->animated = animated;
  live->animatedComponent = dynamic_cast<engine::Component*>(animated);
  live->guid = NewGuid();
  liveAnimations.push_back(live);

  // The routine works on its own copy, so later edits to `animations` do not disturb a running
  // sequence.
  const std::vector<engine::Ref<engine::Sprite>> sprites = entry->sprites;
  const bool tracked = static_cast<bool>(live->animatedComponent);
  // Five sprites over 2 seconds give 2 / 4 = 0.5, so the last one appears at 2 seconds. A single
  // sprite would divide by zero, hence the 0.
  const float step = sprites.size() > 1 ? time / static_cast<float>(sprites.size() - 1) : 0.0f;
  std::size_t next = 0;
  std::weak_ptr<LiveTaggedAnimation> weak = live;
  live->routine = StartRoutine([this, sprites, step, next, weak, tracked]() mutable {
    Live self = weak.lock();
    if (!self) return engine::WaitInstruction::Finish();
    // A tracked component that has gone skips the drawing and goes straight to Finish, so
    // onFinished still runs. Without `tracked`, a target that is no component would look gone from
    // the start.
    if (next < sprites.size() && !(tracked && !self->animatedComponent)) {
      if (engine::SpriteRenderer* renderer = self->animated->Renderer()) renderer->SetSprite(sprites[next].get());
      if (++next < sprites.size()) return engine::WaitInstruction::Seconds(step);
    }
    Finish(self);
    return engine::WaitInstruction::Finish();
  });
  return live;
}

std::vector<std::string> TagAnimator::GetTags() const {
  std::vector<std::string> all;
  for (const auto& component : gameObject()->components())
    if (auto* tagged = dynamic_cast<ITagAnimated*>(component.get()))
      for (const std::string& tag : tagged->Tags()) all.push_back(tag);
  return all;
}

void TagAnimator::StopAnimation(const Live& live, bool alsoFinished) {
  if (!live) return;
  // The callback runs while the record is still listed and its routine not yet stopped.
  if (alsoFinished && live->onFinished) live->onFinished();
  StopRoutine(live->routine);
  std::erase(liveAnimations, live);
}

// Called from inside the routine, which ends itself by returning Finish, so no StopRoutine is
// needed.
void TagAnimator::Finish(const Live& live) {
  if (live->onFinished) live->onFinished();
  std::erase(liveAnimations, live);
}

std::string TagAnimator::NewGuid() {
  // A random (version 4) identifier in its usual text form.
  std::array<unsigned char, 16> bytes{};
  // Two 64-bit draws fill the 16 bytes, lowest byte first.
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    const std::uint64_t bits = guidSource_();
    for (std::size_t b = 0; b < 8; ++b) bytes[i + b] = static_cast<unsigned char>(bits >> (8 * b));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace TarsinExtra
