/*
 * Plays a full-screen ad imitation: a fade-in, then a countdown, then the OnCountdownEnd hook.
 * BeginShow resets the state and starts the fade, whose completion starts the countdown; EndShow
 * can cut in at either stage. counting_ is true only while the countdown runs. BuildView creates
 * the objects, and TakeView finds them again by the names given there.
 */
#include "services/ads/editor/EditorFullScreenAd.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "foundation/text/TextFormat.h"
#include "services/ads/editor/Flickr.h"

using engine::RectTransform;

void EditorFullScreenAd::BeginShow() {
  gameObject()->SetActive(true);
  // A fade or countdown left from an earlier show would otherwise go on and end this one too soon.
  StopAllRoutines();
  counting_ = false;
  if (engine::Image* fill = indicator.get()) fill->fillAmount = 1;
  // The background is set only here, so a picture fetched by the download requested below cannot
  // appear before a later show. Without a picture the background stays as it was.
  engine::Texture2D* picture = Flickr::Current();
  engine::Image* image = background.get();
  if (picture && image) {
    engine::Debug::Log(TarsinExtra::TextFormat::Format("Flickr Texture {0}, {1}", picture->width(), picture->height()));
    image->texture = picture;
    // The picture is centred at one unit per pixel and is not scaled to the screen.
    engine::Place(static_cast<RectTransform*>(image->transform()), {0.5f, 0.5f}, {0, 0},
                  {static_cast<float>(picture->width()), static_cast<float>(picture->height())});
  }
  Fade(1, fadeDuration, [this]() { CountDown(); });
  Flickr::Download(imageTags);
}

// Stopping the routines also means that OnCountdownEnd does not run for a show ended early. The
// stopped countdown cannot clear counting_ itself, so it is cleared here.
void EditorFullScreenAd::EndShow() {
  StopAllRoutines();
  counting_ = false;
  gameObject()->SetActive(false);
}

void EditorFullScreenAd::Fade(float to, float duration, Action done) {
  engine::CanvasGroup* group = canvasGroup.get();
  float elapsed = 0;
  bool first = true;
  StartRoutine([this, group, to, duration, done = std::move(done), elapsed, first]() mutable {
    // The first step adds no time, so the fade begins at its start value. Unscaled time keeps it
    // moving while the game's time scale is zero.
    if (!first) elapsed += engine::Time::unscaledDeltaTime();
    first = false;
    // A zero duration fails this test at once and goes straight to the target, so the division
    // below never sees zero.
    if (elapsed < duration) {
      // The group is compared with the reference on each step, so one that was destroyed or
      // replaced during the fade is not written to.
      if (group && canvasGroup.get() == group)
        group->alpha = engine::Mathf::Lerp(1 - to, to, elapsed / duration);
      return engine::WaitInstruction::NextFrame();
    }
    if (group && canvasGroup.get() == group) group->alpha = to;
    done();
    return engine::WaitInstruction::Finish();
  });
}

// Drains the indicator from full to empty: with adDuration at 5, it stands at 0.6 after 2 seconds.
void EditorFullScreenAd::CountDown() {
  counting_ = true;
  float elapsed = 0;
  bool first = true;
  StartRoutine([this, elapsed, first]() mutable {
    if (!first) elapsed += engine::Time::unscaledDeltaTime();
    first = false;
    engine::Image* fill = indicator.get();
    if (elapsed < adDuration) {
      if (fill) fill->fillAmount = 1 - elapsed / adDuration;
      return engine::WaitInstruction::NextFrame();
    }
    if (fill) fill->fillAmount = 0;
    // Cleared before the hook runs, so code in OnCountdownEnd already sees the countdown as over.
    counting_ = false;
    OnCountdownEnd();
    return engine::WaitInstruction::Finish();
  });
}

// Appends one button for each label, in label order, to buttons without clearing it first.
engine::GameObject* EditorFullScreenAd::BuildView(const std::string& name, engine::Transform* parent,
                                                  const std::vector<std::string>& buttonLabels,
                                                  std::vector<engine::GameObject*>& buttons) {
  RectTransform* root = engine::Filling(name, parent);
  root->gameObject()->AddComponent<engine::CanvasGroup>();
  // Takes every hit, so the game under the imitation cannot be pressed.
  engine::AddImage(engine::Filling("Background", root), engine::Color(0.15f, 0.15f, 0.2f, 1));

  RectTransform* bar = engine::MakeRect("Indicator", root, {0, 1}, {1, 1}, {0, 0}, {0, 24});
  // The pivot on the upper edge makes the 24-unit bar hang down from the top of the screen instead
  // of straddling it.
  bar->SetPivot({0.5f, 1});
  engine::Image* fill =
      engine::AddImage(bar, engine::Color(0.95f, 0.75f, 0.2f, 1), nullptr, engine::Image::Type::Filled);
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;

  float x = 0;
  for (const std::string& label : buttonLabels) {
    RectTransform* button =
        engine::PlaceWithPivot(engine::NewRect(label, root), {1, 1}, {-40 - x, -60}, {220, 120});
    engine::AddImage(button, engine::Color(0.9f, 0.9f, 0.9f, 1));
    engine::AddLabel(engine::Filling("Label", button), label, 44, engine::Color(0.1f, 0.1f, 0.1f, 1),
                     engine::FontFace::Regular);
    buttons.push_back(button->gameObject());
    // A step of 260 is the 220 width plus a gap of 40. The x offsets run -40, -300, -560, so the
    // first label is furthest right.
    x += 260;
  }
  return root->gameObject();
}

// root must have direct children named "Background" and "Indicator", as BuildView makes them; the
// lookups are used without a null check.
void EditorFullScreenAd::TakeView(engine::GameObject* root) {
  canvasGroup = root->GetComponent<engine::CanvasGroup>();
  background = root->transform()->Find("Background")->gameObject()->GetComponent<engine::Image>();
  indicator = root->transform()->Find("Indicator")->gameObject()->GetComponent<engine::Image>();
}
