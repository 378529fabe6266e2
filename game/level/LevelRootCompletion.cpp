// LevelRoot's completion: the offers, the product picture, the market range,
// the show-off animation and the hand-over to the game controller.

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Keyboard.h"
#include "engine/math/RectInt.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "foundation/scene/CameraMaintainer.h"
#include "foundation/texture/TextureUtils.h"
#include "game/flow/GameController.h"
#include "game/level/Floor.h"
#include "game/level/LevelRoot.h"
#include "game/sale/OffersConfig.h"
#include "services/analytics/Analytics.h"

using engine::Ease;
using engine::Vector3;

namespace {

// These are the ordinary offers. Complete appends the video offer behind them, so finalOffers_
// ends up with four entries.
constexpr int kOfferCount = 3;
constexpr double kAdsOfferFactor = 1.5;
// The market range lies r1 below and r2 above its centre, each drawn from [10, 15).
constexpr int kMarketSpreadMin = 10;
constexpr int kMarketSpreadEnd = 15;

constexpr float kLightTurnSeconds = 1.15f;
constexpr float kSpinSeconds = 1.1f;
constexpr float kMoveSeconds = 1.15f;
constexpr float kWobbleStepSeconds = 1.2f;
constexpr float kWobbleDegrees = 20;

}  // namespace

// The special factor and the play-time bonus multiply rather than add: a specialCashMult of 2 with
// a bonus ratio of 0.25 gives 2 * 1.25 = 2.5. Without an offers config the bonus counts as zero.
float LevelRoot::OfferMultiplier(bool special, float playTime, const GameConfig& config, const OffersConfig* offers) {
  const float bonus = offers ? offers->GetBonusRatio(playTime) : 0.0f;
  return (special ? config.specialCashMult : 1.0f) * (1.0f + bonus);
}

float LevelRoot::OfferMultiplier() const {
  return OfferMultiplier(isSpecial, bonusRelatedPlaytime_, Config(), OffersConfig::TryInstance());
}

void LevelRoot::Complete() {
  // The flag is checked and set before anything else, so a repeated call draws no new offers and
  // books the level no second time.
  if (completed_) return;
  completed_ = true;
  completing_ = true;
  playing_ = false;

  // One factor is taken for the whole completion, so the offers and the centre of the market range
  // scale alike even though play time goes on.
  const float m = OfferMultiplier();
  const OffersConfig* offers = OffersConfig::TryInstance();
  finalOffers_.clear();
  SecuredDouble best = 0.0;
  for (int i = 0; i < kOfferCount; ++i) {
    const SecuredDouble price = (offers ? offers->GetRandomPrice() : SecuredDouble(0.0)) * SecuredDouble(m);
    // The first price replaces the initial zero outright; later ones have to beat it.
    best = i == 0 ? price : SecuredDouble::Max(best, price);
    finalOffers_.push_back(std::make_shared<CustomerOffer>(price));
  }
  // The video offer is built from the best of the drawn prices: 40, 55 and 48 give 1.5 * 55 =
  // 82.5. It must stay last, because ClientView leaves the last entry out of its customer count
  // and reaches it by stepping on from the last ordinary offer.
  finalOffers_.push_back(std::make_shared<CustomerOffer>(SecuredDouble(kAdsOfferFactor) * best, true));

  // The picture is taken before DoCompleteAnimation starts its tweens, while the piece still has
  // the rotation it was finished in.
  finalCapture_ = DoCompleteCapture();

  // The centre is the middle of the configured price range, scaled by m, while the spread is not
  // scaled. Prices from 40 to 60 with m = 2 centre on 100; drawing 10 below and 14 above gives a
  // range of 90 to 114.
  const float mid = offers ? (offers->priceMin.AsFloat() + offers->priceMax.AsFloat()) * 0.5f : 0.0f;
  const int below = engine::Random::Range(kMarketSpreadMin, kMarketSpreadEnd);
  const int above = engine::Random::Range(kMarketSpreadMin, kMarketSpreadEnd);
  finalMarketMinPrice_ = static_cast<double>(m * mid - static_cast<float>(below));
  finalMarketMaxPrice_ = static_cast<double>(m * mid + static_cast<float>(above));

  if (floor) floor->ShowSpin();
  DoCompleteAnimation();

  // The hand-over follows the offers, the picture and the market range, since ClientView reads all
  // of these from the level when it opens.
  if (GameController* game = GameController::Current())
    game->CompleteGame(this);
  else
    engine::Debug::LogError("LevelRoot: no GameController to book the finished level", this);

  Analytics::StageCompleted(3, playIndex);
  Analytics::LevelComplete(playIndex);
}

// Renders the piece once into an off-screen target, copies the pixels into a texture and trims it.
// The caller owns the result; null means that a needed scene object is missing, and ClientView
// then sells without a picture.
std::unique_ptr<engine::Texture2D> LevelRoot::DoCompleteCapture() {
  if (!captureCam || !woodObject || !capturePos) {
    engine::Debug::LogError("LevelRoot: no capture camera, workpiece or capture pose; no product picture", this);
    return nullptr;
  }
  engine::Transform* wood = woodObject->transform();
  engine::Transform* camera = captureCam->transform();
  // The piece goes to the capture pose and the camera with it, so the
  // camera sees it as it stands.
  const Vector3 offset = capturePos->position() - wood->position();
  wood->SetPosition(wood->position() + offset);
  camera->SetPosition(camera->position() + offset);

  auto picture = std::make_unique<engine::Texture2D>(kCaptureSize, kCaptureSize, engine::TextureFormat::RGBA32, false);
  engine::RenderTexture target(kCaptureSize, kCaptureSize, 16);

  engine::GameObject* cameraObject = captureCam->gameObject();
  // The camera object is active just for this one manual render and is left inactive afterwards.
  cameraObject->SetActive(true);
  captureCam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  // With alpha zero in the background, pixels that the piece does not cover stay transparent and
  // the picture has no backdrop.
  captureCam->SetBackgroundColor(engine::Color(0, 0, 0, 0));
  if (auto* maintainer = captureCam->GetComponent<TarsinExtra::CameraMaintainer>()) maintainer->MaintainCamera();
  captureCam->SetTargetTexture(&target);
  captureCam->Render();
  // The target is a local object, so the camera has to let go of it before this method returns.
  captureCam->SetTargetTexture(nullptr);
  cameraObject->SetActive(false);

  target.ReadPixels(*picture, engine::RectInt(0, 0, kCaptureSize, kCaptureSize), 0, 0);
  picture->Apply();

  // Both moves are undone by the same offset, so the animation that follows starts from where the
  // piece stood in play.
  wood->SetPosition(wood->position() - offset);
  camera->SetPosition(camera->position() - offset);

  std::unique_ptr<engine::Texture2D> trimmed = TarsinExtra::TextureUtils::TrimTexture(picture.get());
  // Nothing visible (always so headless, where captures are transparent):
  // the whole picture stands in, so the sale view still has one.
  std::unique_ptr<engine::Texture2D> result = trimmed ? std::move(trimmed) : std::move(picture);
  result->SetName(kCaptureName);
  return result;
}

void LevelRoot::DoCompleteAnimation() {
  if (lighting && lightCompletePos)
    engine::tweens::LocalRotate(lighting->transform(), lightCompletePos->localEulerAngles(), kLightTurnSeconds)
        .SetEase(Ease::OutQuart);

  // A desktop aid: with left Shift held the camera comes to the piece instead.
  if (engine::Keyboard::GetKey(engine::KeyCode::LeftShift)) {
    // Tweens already running under the camera's id are killed first, or they would pull against
    // the new ones. The new tweens carry the same id, so a later Kill finds them too.
    if (cam && camCompletePos) {
      engine::Transform* camera = cam->transform();
      engine::tweens::Kill(cam.get());
      engine::tweens::LocalMove(camera, camCompletePos->localPosition(), kMoveSeconds).SetId(cam.get());
      engine::tweens::LocalRotate(camera, camCompletePos->localEulerAngles(), kMoveSeconds)
          .SetEase(Ease::OutQuart)
          .SetId(cam.get());
    }
    // The piece keeps still in this case: neither the spin nor the wobble is started.
    return;
  }
  if (!woodObject) return;
  engine::Transform* wood = woodObject->transform();
  engine::Sequence show = engine::Sequence::Create();
  // LocalAxisAdd turns the piece by a full circle relative to its present pose, so it ends in the
  // rotation it began with. The joined move runs at the same time, which makes the sequence last
  // 1.15 seconds, the longer of the two, and not their sum.
  show.Append(engine::tweens::LocalRotate(wood, Vector3(-360, 0, 0), kSpinSeconds, engine::RotateMode::LocalAxisAdd)
                  .SetEase(Ease::OutQuad));
  if (woodCompletePos) show.Join(engine::tweens::LocalMove(wood, woodCompletePos->localPosition(), kMoveSeconds));
  show.SetTarget(wood);
  // The callback runs later, when the level may already be gone; the Ref lets it notice that,
  // where a plain this would dangle.
  engine::Ref<LevelRoot> self(this);
  show.OnComplete([self] {
    if (self) self->StartWobble();
  });
}

// Swings the piece about its local z axis like a pendulum: out to 20 degrees, back to 0, out to
// -20 and back, four steps of 1.2 seconds or 4.8 seconds a round. OutQuad slows it towards the
// ends and InQuad speeds it up through the middle.
void LevelRoot::StartWobble() {
  if (!woodObject) return;
  engine::Transform* wood = woodObject->transform();
  engine::Sequence wobble = engine::Sequence::Create();
  wobble
      .Append(
          engine::tweens::LocalRotate(wood, Vector3(0, 0, kWobbleDegrees), kWobbleStepSeconds).SetEase(Ease::OutQuad))
      .Append(engine::tweens::LocalRotate(wood, Vector3(0, 0, 0), kWobbleStepSeconds).SetEase(Ease::InQuad))
      .Append(
          engine::tweens::LocalRotate(wood, Vector3(0, 0, -kWobbleDegrees), kWobbleStepSeconds).SetEase(Ease::OutQuad))
      .Append(engine::tweens::LocalRotate(wood, Vector3(0, 0, 0), kWobbleStepSeconds).SetEase(Ease::InQuad));
  // The count -1 repeats without end. Each round finishes at zero rotation, where the next one
  // starts, so no jump shows.
  wobble.SetLoops(-1);
  wobble.SetTarget(wood);
}
