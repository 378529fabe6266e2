/*
 * Plays the game from a component's Update: look at the screen, follow purchases and levels, check
 * for failures, then act with the finger. Each step can end the run through Fail or Finish, so
 * Update asks for the outcome between them. A won level moves from level_ to pending_ when the
 * next one stands, and a sale or purchase is logged once the disk agrees with memory; until then
 * no new action starts. Decisions are kept in plans, one for each kind of view, so that a choice
 * is made once and carried out over several frames.
 */
#include "game/bot/GameBot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/popups/Popup.h"
#include "framework/settings/Settings.h"
#include "game/bot/BotNames.h"
#include "game/bot/BotSaves.h"
#include "game/flow/GameController.h"
#include "game/level/LevelRoot.h"
#include "game/popups/PopupSpecial.h"
#include "game/sale/ClientView.h"
#include "game/sale/CustomerOffer.h"
#include "game/sale/SoldView.h"
#include "game/screens/GameUI.h"
#include "game/screens/GameWonUI.h"
#include "game/screens/HomeUI.h"
#include "game/colors/ColorSelectorView.h"
#include "game/shop/ButtonUnlockRandom.h"
#include "game/shop/ButtonWatchAdsToGetGold.h"
#include "game/shop/ColorShopNoti.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopPopup.h"
#include "game/shop/ToolShopNoti.h"
#include "game/shop/ShopToolContentView.h"
#include "game/shop/ShopToolPopup.h"
#include "game/shop/ShopToolTabs.h"
#include "game/workshop/WorkshopUpgradePopup.h"
#include "workpiece/GameConfig.h"
#include "platform/ads/DesktopAdOverlay.h"
#include "platform/native/DesktopDialog.h"
#include "services/consent/GDPRScreen.h"

using engine::GameObject;
using engine::Vector2;

namespace {

std::string Grouped(int frames) { return BotLines::Whole(frames, TarsinExtra::NumberCulture::Invariant()); }

// The price one payment adds, as gold keeps it.
double Paid(double amount) { return std::nearbyint(amount); }

GameObject* ObjectOf(const engine::Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace

GameBot* GameBot::Install(const Settings& settings) {
  GameObject* object = GameObject::Create("GameBot");
  if (!object) return nullptr;
  auto* bot = object->AddComponent<GameBot>();
  bot->settings_ = settings;
  bot->choices_ = std::make_unique<BotChoices>(settings.seed);
  // The object must outlive scene loads, since its counts, plans and a sale still waiting for its
  // save carry over from one level to the next.
  engine::DontDestroyOnLoad(object);
  return bot;
}

// A run stopped while still going gives 0 with a warning; 1 is left for a failed bot and for one
// that was not there at all.
int GameBot::ExitStatus(const GameBot* bot) {
  if (!bot) {
    engine::Debug::LogError("bot: the bot never started");
    return 1;
  }
  if (bot->outcome() == Outcome::Failed) return 1;
  if (bot->outcome() == Outcome::Running)
    engine::Debug::LogWarning("bot: stopped after " + Grouped(engine::Time::frameCount()) + " frames with " +
                              Grouped(bot->levelsSold()) + " of " + Grouped(bot->settings().levels) +
                              " levels sold");
  return 0;
}

// Lifts the finger, so that no touch stays down after the bot has gone.
void GameBot::OnDestroy() { finger_.Release(); }

// ---- each frame -----------------------------------------------------------------

void GameBot::Update() {
  if (outcome_ != Outcome::Running) return;
  // A bot added as a component without Install has no choices yet, so they are made here from the
  // seed it holds.
  if (!choices_) choices_ = std::make_unique<BotChoices>(settings_.seed);
  const int frame = engine::Time::frameCount();
  // This comes before the eyes look, so the tape printed for a logged error ends with the sight of
  // an earlier frame.
  if (CheckErrorLines()) return;
  eyes_.Look();
  tape_.Record(eyes_.Sight(frame));
  watch_.Observe(frame, eyes_.ProgressMark());
  // Purchases are followed before levels. On the frame a level is won, FollowLevels then reads
  // goldBefore with a purchase of that same frame already paid, and its cost is not taken off a
  // second time.
  FollowPurchases(frame);
  if (outcome_ != Outcome::Running) return;
  FollowLevels(frame);
  if (outcome_ != Outcome::Running) return;
  CheckFailures(frame);
  if (outcome_ != Outcome::Running) return;
  ForgetClosedPlans();
  Act();
}

bool GameBot::CheckErrorLines() {
  for (const engine::LogCapture::Entry& entry : log_.Entries()) {
    if (entry.level != engine::LogLevel::Error) continue;
    log_.Clear();
    Fail("an error was logged: " + entry.text);
    return true;
  }
  // Dropping the lines just read means the next frame looks at new ones alone.
  log_.Clear();
  return false;
}

void GameBot::CheckFailures(int frame) {
  const std::optional<BotWatch::Failure> failure = watch_.Check(frame);
  if (!failure) return;
  const BotTapeEntry seen = eyes_.Sight(frame);
  const std::string where = seen.screen + " (popup " + seen.popup + ", stage " + seen.stage + ")";
  if (*failure == BotWatch::Failure::Stuck) {
    Fail("stuck on " + where + " for " + Grouped(watch_.FramesSinceProgress(frame)) + " frames");
    return;
  }
  const int number = level_ ? level_->number : 0;
  Fail("level " + Grouped(number) + " is not sold after " + Grouped(watch_.LevelFrames(frame)) + " frames, on " +
       where);
}

// ---- following purchases -----------------------------------------------------------

void GameBot::FollowPurchases(int frame) {
  // The catalogues are read once the game stands, as it loads them.
  if (!eyes_.game()) return;
  BotOwned now = BotOwned::Look();
  // The first snapshot is the baseline: what is owned by then is no purchase.
  if (!owned_) {
    owned_ = std::move(now);
    return;
  }
  // While a purchase waits for its save, the comparison goes back to the snapshot from before it.
  // If tool A is bought and tool B a few frames later, bought lists both, and the disk has to show
  // both before the line is logged.
  const BotOwned& before = purchase_ ? purchase_->before : *owned_;
  BotLines::Bought bought = now.Since(before);
  // This block runs again on later frames while the purchase is pending, so the cost is measured
  // against the last frame's snapshot and comes off once. With 500 gold at the win and a tool for
  // 200, goldBefore drops to 300; a sale of 150 then ends at 450, and the rise still reads 150.
  if (!bought.empty()) {
    // Spent while a sale is open, the gold would not add up to its price.
    if (level_ && level_->won) level_->goldBefore -= now.CostSince(*owned_);
    // The frame stays that of the first purchase, so one that joins it later does not extend the
    // time allowed for the save.
    if (!purchase_) purchase_ = PendingPurchase{*owned_, {}, frame};
    purchase_->bought = std::move(bought);
  }
  owned_ = std::move(now);
  CheckPendingPurchase(frame);
}

void GameBot::CheckPendingPurchase(int frame) {
  if (!purchase_) return;
  const std::filesystem::path folder = engine::Application::persistentDataPath();
  const std::optional<double> saved = BotSaves::SavedGold(folder);
  // The saved gold must equal the gold in sight now, not the gold at the time of purchase, and the
  // bought items must be on disk too. An unreadable file counts as not saved yet and is tried
  // again on the next frame until SaveFrames have passed.
  if (!saved || *saved != eyes_.gold() || !owned_->SavedSince(purchase_->before, folder)) {
    if (frame - purchase_->frame > SaveFrames)
      Fail("the purchase of " + purchase_->bought.Text() + " did not reach the data folder in " +
           Grouped(SaveFrames) + " frames (gold " + BotLines::Whole(eyes_.gold()) + ", saved " +
           (saved ? BotLines::Whole(*saved) : std::string("nothing")) + ")");
    return;
  }
  const BotLines::Bought& bought = purchase_->bought;
  engine::Debug::Log(BotLines::PurchaseLine(bought, eyes_.gold(), owned_->Counts()));
  // Settled purchases gather here until the next sale is logged, which takes them into its line.
  // For the workshop the latest level replaces the one before.
  bought_.tools.insert(bought_.tools.end(), bought.tools.begin(), bought.tools.end());
  bought_.packs.insert(bought_.packs.end(), bought.packs.begin(), bought.packs.end());
  if (bought.workshop) bought_.workshop = bought.workshop;
  purchase_.reset();
}

// ---- following levels ------------------------------------------------------------

void GameBot::FollowLevels(int frame) {
  // With no LevelRoot in sight level_ stays as it is; it takes a different root to replace it.
  LevelRoot* root = eyes_.root();
  if (root && (!level_ || level_->root.get() != root)) {
    // A level that was sold hands over to the next one: its line waits for
    // the save. One that was not (a special level skipped) just goes.
    if (level_ && level_->won) pending_ = PendingSale{std::move(*level_), frame};
    Level next;
    next.root = root;
    // With 4 levels completed this is level 5. SaleFault later expects the completed count to
    // equal this number, which shows that the sale counted the level exactly once.
    next.number = BotEyes::CompletedLevels() + 1;
    next.product = root->product() ? BotLines::ProductName(root->product()->guid) : "?";
    next.special = root->isSpecial;
    next.startFrame = frame;
    level_ = std::move(next);
    watch_.LevelStarted(frame);
    if (!started_) {
      started_ = true;
      engine::Debug::Log(BotLines::StartLine(level_->number, eyes_.gold()));
      if (owned_) engine::Debug::Log(BotLines::OwnedLine(owned_->Counts()));
    }
  }
  // This is taken once per level, and before Act in the same frame, so goldBefore is read before
  // the bot's first tap of the sale. The offers are stored now, but whether they were accepted is
  // read after the sale.
  if (level_ && !level_->won && eyes_.won() && root && root->completed()) {
    level_->won = true;
    level_->goldBefore = eyes_.gold();
    level_->offers = root->finalOffers();
  }
  CheckPendingSale(frame);
}

void GameBot::CheckPendingSale(int frame) {
  if (!pending_) return;
  // The fault check runs on each frame of the wait, ahead of the save check, so a wrong sum fails
  // at once and does not wait for the file.
  if (std::optional<std::string> fault = SaleFault(*pending_)) {
    Fail(*fault);
    return;
  }
  const std::optional<double> saved = BotSaves::SavedGold(engine::Application::persistentDataPath());
  if (!saved || *saved != eyes_.gold()) {
    if (frame - pending_->closedFrame > SaveFrames)
      Fail("the sale of level " + Grouped(pending_->level.number) + " did not reach the data file in " +
           Grouped(SaveFrames) + " frames (gold " + BotLines::Whole(eyes_.gold()) + ", saved " +
           (saved ? BotLines::Whole(*saved) : std::string("nothing")) + ")");
    return;
  }
  const Level& level = pending_->level;
  BotLines::Sale sale;
  sale.level = level.number;
  sale.product = level.product;
  sale.special = level.special;
  // SaleFault has already made sure that exactly one offer was accepted, so the fields are filled
  // once. Clients count from 1, so the offer at index 0 is client 1, while the video offer takes
  // the last number. The price leaves out the doubling, which has its own flag.
  for (std::size_t i = 0; i < level.offers.size(); ++i) {
    const CustomerOffer* offer = level.offers[i].get();
    if (!offer || !offer->accepted()) continue;
    sale.bestOffer = offer->isAds;
    sale.client = offer->isAds ? BotChoices::kClients : static_cast<int>(i) + 1;
    sale.price = Paid(offer->price.Value());
    sale.doubled = offer->multiplyAccepted();
  }
  sale.gold = eyes_.gold();
  sale.bought = std::move(bought_);
  // A moved-from value has no promised content, so the collection is emptied explicitly for the
  // next level.
  bought_ = {};
  sale.frames = frame - level.startFrame;
  engine::Debug::Log(BotLines::LevelLine(sale));
  pending_.reset();
  if (++sold_ < settings_.levels) return;
  if (owned_) engine::Debug::Log(BotLines::OwnedLine(owned_->Counts()));
  engine::Debug::Log(BotLines::EndLine(sold_, eyes_.gold()));
  Finish(Outcome::Done);
}

std::optional<std::string> GameBot::SaleFault(const PendingSale& pending) const {
  const Level& level = pending.level;
  const std::string name = "level " + Grouped(level.number);
  int accepted = 0;
  double paid = 0;
  for (const auto& offer : level.offers) {
    if (!offer || !offer->accepted()) continue;
    ++accepted;
    paid += Paid(offer->price.Value());
    // The video's extra is a second payment with its own rounding. With a multiplier of 2, a price
    // of 10.6 pays 11 and then 11 again, 22 in all, where rounding 21.2 in one go would give 21.
    if (offer->multiplyAccepted()) paid += Paid(offer->price.Value() * (SoldView::kVideoMultiplier - 1));
  }
  if (accepted != 1) return name + " ended with " + Grouped(accepted) + " offers paid, not one";
  const double rose = eyes_.gold() - level.goldBefore;
  if (rose != paid)
    return name + ": gold rose by " + BotLines::Whole(rose) + " but the sale paid " + BotLines::Whole(paid);
  const int completed = BotEyes::CompletedLevels();
  if (completed != level.number)
    return name + ": " + Grouped(completed) + " levels stand completed after its sale, not " + Grouped(level.number);
  return std::nullopt;
}

// ---- acting --------------------------------------------------------------------------

void GameBot::Act() {
  if (finger_.busy()) {
    ContinueGesture();
    return;
  }
  // ContinueGesture sets this pause when a tap or drag ends, which gives the game some frames to
  // react. A hold that ends sets none.
  if (pauseFrames_ > 0) {
    --pauseFrames_;
    return;
  }
  // The save of a sold level comes before the next level is touched, and
  // that of a purchase before the next one.
  if (pending_ || purchase_) return;
  // The first match alone acts: with a dialog open over a popup, the popup waits until the dialog
  // has gone.
  if (eyes_.dialog()) {
    AnswerDialog();
  } else if (eyes_.ad()) {
    WatchAd();
  } else if (GDPRScreen* consent = eyes_.consent()) {
    PressNamed(consent->screenRoot->transform(), BotNames::ConsentAccept);
  } else if (eyes_.popup()) {
    AnswerPopup();
  } else if (eyes_.home()) {
    PlayFromHome();
  } else if (eyes_.gameScreen()) {
    PlayLevel();
  } else if (eyes_.won()) {
    Sell();
  }
}

void GameBot::ContinueGesture() {
  const bool covered = eyes_.dialog() || eyes_.ad() || eyes_.popup();
  if (!finger_.holding()) {
    // Something came over a drag: the finger is lifted where it is.
    if (covered)
      finger_.Release();
    else
      finger_.Step();
    if (!finger_.busy()) pauseFrames_ = TapPauseFrames;
    return;
  }
  // The hold lasts while the cut can run; the game may let go of it (a new
  // stage releases the switch), and then the finger is lifted to press again.
  ++holdFrames_;
  const GameUI* screen = eyes_.gameScreen();
  const LevelRoot* root = eyes_.root();
  const bool cutting = screen && root && root->playing() && root->stage() == LevelRoot::Stage::Cut;
  // The first two frames of a hold are let pass, because a press the screen has not taken in yet
  // would look like a release.
  const bool released = holdFrames_ > 2 && screen && !screen->IsPressingHold();
  if (covered || !cutting || released) {
    finger_.Release();
    holdFrames_ = 0;
  }
}

// Takes at least two calls: the first stores the aim, and a later one taps if the centre has moved
// by no more than half a unit. A move of (0.3, 0.3) has a squared length of 0.18 and passes; (0.4,
// 0.4) gives 0.32 and is aimed at again. True means the tap has begun, and callers mark a plan as
// tried on that alone.
bool GameBot::Press(GameObject* button) {
  const std::optional<Vector2> centre = BotEyes::Pressable(button);
  if (!centre) {
    aim_.reset();
    return false;
  }
  // A button still moving (a view opening, a popup growing) is aimed at
  // again on the next frame.
  if (!aim_ || aim_->button.get() != button || (aim_->centre - *centre).SqrMagnitude() > 0.25f) {
    aim_ = Aim{button, *centre};
    return false;
  }
  aim_.reset();
  return finger_.Tap(*centre);
}

bool GameBot::PressNamed(const engine::Transform* under, const char* name) {
  return Press(BotEyes::FindNamed(under, name));
}

void GameBot::AnswerDialog() {
  platform::DesktopDialog* dialog = eyes_.dialog();
  std::vector<int> buttons;
  for (int i = 0; i < platform::DesktopDialog::kButtonCount; ++i)
    if (dialog->HasButton(i)) buttons.push_back(i);
  // In the window the first answer of a prompt with a choice (rate now)
  // opens the store page in the browser: a bot leaves that to people.
  if (!engine::Application::isHeadless() && buttons.size() > 1 && buttons.front() == 0) buttons.erase(buttons.begin());
  if (buttons.empty()) return;
  Plan& plan = PlanFor(dialogPlan_, dialog);
  if (!plan.made) {
    plan.made = true;
    // The choice is a position in the list, not a button number: with button 1 alone in the list,
    // position 0 means button 1.
    plan.target = buttons[static_cast<std::size_t>(choices_->DialogButton(static_cast<int>(buttons.size())))];
  }
  Press(dialog->ButtonObject(plan.target));
}

void GameBot::WatchAd() {
  platform::DesktopAdOverlay* ad = eyes_.ad();
  if (!ad->IsCloseButtonShown()) return;
  // A video closed before its end pays nothing.
  if (ad->IsRewardedOpen() && ad->RemainingSeconds() > 0) return;
  Press(ad->CloseButton());
}

void GameBot::AnswerPopup() {
  Vantle::Popup* popup = eyes_.popup();
  if (popup->state() != Vantle::Popup::State::Shown) return;
  if (dynamic_cast<PopupSpecial*>(popup)) {
    Plan& plan = PlanFor(popupPlan_, popup);
    if (!plan.made) {
      plan.made = true;
      plan.yes = choices_->TakeSpecial();
    }
    // Taken through a video that did not come: the popup stays, and skipping is left.
    const bool take = plan.yes && !plan.tried;
    // A call that merely aims returns false, so the one try is not used up before the tap has
    // begun.
    if (PressNamed(popup->transform(), take ? BotNames::SpecialTake : BotNames::SpecialSkip) && take) plan.tried = true;
    return;
  }
  if (auto* shop = dynamic_cast<ShopToolPopup*>(popup)) {
    ShopTools(*shop);
    return;
  }
  if (auto* upgrade = dynamic_cast<WorkshopUpgradePopup*>(popup)) {
    ClaimUpgrade(*upgrade);
    return;
  }
  if (auto* colors = dynamic_cast<ShopPopup*>(popup)) {
    ShopColors(*colors);
    return;
  }
  // The bot wants nothing else a popup offers.
  PressNamed(popup->transform(), BotNames::PopupClose);
}

void GameBot::PlayFromHome() {
  HomeUI* home = eyes_.home();
  if (!home) return;
  GameObject* play = home->tapToPlay.get();
  // Nothing on the screen takes a tap yet (it has just come).
  if (!BotEyes::Pressable(play)) {
    aim_.reset();
    return;
  }
  // The plan belongs to the level's root, so the shop is considered once per level. Back from the
  // shop the root is the same and tried is still set, which leads on to play; without that the bot
  // could go round between home and shop.
  Plan& plan = PlanFor(homePlan_, eyes_.root());
  if (!plan.made) {
    plan.made = true;
    const bool badge = home->toolShopNoti && home->toolShopNoti->Showing();
    plan.yes = (badge || CanBuyTool()) && choices_->OpenToolShop();
  }
  if (plan.yes && !plan.tried && BotEyes::PressableNamed(home->transform(), BotNames::HomeToolShop)) {
    if (PressNamed(home->transform(), BotNames::HomeToolShop)) plan.tried = true;
    return;
  }
  Press(play);
}

void GameBot::PlayLevel() {
  GameUI* screen = eyes_.gameScreen();
  LevelRoot* root = eyes_.root();
  if (!root || !root->playing() || !root->woodObject || !root->cam) return;
  WoodObject& wood = *root->woodObject;
  switch (root->stage()) {
    case LevelRoot::Stage::Carve:
      if (root->canUserUseTool() && wood.coverArea) Sweep(*root, wood.coverArea->bounds(), root->Config().carveRadius);
      return;
    case LevelRoot::Stage::Cut:
      if (!root->canUserUseTool() || !screen->holdButton) return;
      // The hold starts here and is carried on by ContinueGesture, which counts holdFrames_ from 0
      // and decides when to lift the finger.
      if (const std::optional<Vector2> centre = BotEyes::Pressable(ObjectOf(screen->holdButton.get()))) {
        finger_.Hold(*centre);
        holdFrames_ = 0;
      }
      return;
    case LevelRoot::Stage::Paint: {
      if (!root->CanUserNext() || !root->canUserUseTool()) return;
      // A player paints once the layer's sheet is in place: a drag before it
      // comes paints none of the layer, yet switches the next button on.
      const WoodPainting::WoodPainter* painter = wood.woodPainter.get();
      if (!painter || !painter->currentDecal()) return;
      // Painted is what the sheet shows: a drag that left no paint on it, or
      // one next did not come on for, is made again.
      const bool painted = paintedRoot_ == root->instanceId() && paintedLayer_ == root->paintLayer() &&
                           BotEyes::SheetShowsPaint(*painter);
      if (!painted || !screen->IsNextEnabled()) {
        MeshObject* product = wood.innerMesh.get();
        if (!product || !product->mr) return;
        // When either call returns true it has used this frame, and the drag waits for a later
        // one.
        if (VisitColorShop(*screen, *root) || PickPackColor(*screen, *root)) return;
        // Noted before the drag, so that once the finger is free the layer can be told from one
        // not yet painted. A new layer or a new root does not match and gets its own sweep.
        paintedRoot_ = root->instanceId();
        paintedLayer_ = root->paintLayer();
        Sweep(*root, product->mr->bounds(), root->Config().paintRadius);
        return;
      }
      Press(ObjectOf(screen->nextButton.get()));
      return;
    }
  }
}

void GameBot::Sweep(const LevelRoot& root, const engine::Bounds& box, float radius) {
  // The tool works inputOffset of the screen's height above the finger.
  const float lift = root.Config().inputOffset * static_cast<float>(engine::Screen::height());
  std::vector<Vector2> path = finger_.PlanSweep(*root.cam, box, radius, lift);
  if (path.empty()) {
    Fail("the piece is too small on screen to sweep");
    return;
  }
  // The path is changed in place and may lose all its points, hence the second test for empty. The
  // two failures tell apart a piece with no path at all and one whose path has no free place to
  // start.
  BotEyes::StartOffTheInterface(path);
  if (path.empty()) {
    Fail("the piece lies under the interface: a drag over it cannot start");
    return;
  }
  finger_.SweepAlong(std::move(path));
}

// The views are asked from the last step of a sale back to the first, so a later view wins if an
// earlier one is still around.
void GameBot::Sell() {
  if (eyes_.soldView()) {
    EndSale();
    return;
  }
  if (eyes_.clientView()) {
    PickClient();
    return;
  }
  GameWonUI* won = eyes_.won();
  if (won->canTap()) Press(won->tapToSell.get());
}

void GameBot::PickClient() {
  ClientView* view = eyes_.clientView();
  Plan& plan = PlanFor(clientPlan_, view);
  if (!plan.made) {
    plan.made = true;
    plan.target = choices_->ClientToAccept();
    // The video offer is considered for the last client alone. Indexes count from 0, so a target
    // of 2 means pressing next until currentIndex is 2, and there is no way back to an earlier
    // client.
    plan.yes = plan.target == BotChoices::kClients - 1 && choices_->BestOfferByVideo();
  }
  if (view->currentIndex < plan.target) {
    Press(view->nextOfferButton.get());
    return;
  }
  // A video that did not come leaves the view as it was: accept then.
  if (plan.yes && !plan.tried && BotEyes::Pressable(view->bestOfferButton.get())) {
    if (Press(view->bestOfferButton.get())) plan.tried = true;
    return;
  }
  PressNamed(view->transform(), BotNames::ClientAccept);
}

void GameBot::EndSale() {
  SoldView* view = eyes_.soldView();
  Plan& plan = PlanFor(soldPlan_, view);
  if (!plan.made) {
    plan.made = true;
    plan.yes = choices_->DoubleByVideo();
  }
  // One tap on the video is tried. After that, or when its button cannot be pressed, the sale ends
  // through nothankView.
  if (plan.yes && !plan.tried && BotEyes::PressableNamed(view->transform(), BotNames::SoldVideo)) {
    if (PressNamed(view->transform(), BotNames::SoldVideo)) plan.tried = true;
    return;
  }
  Press(view->nothankView.get());
}

// Returns the stored plan itself, so what a caller sets lasts into later frames. Another subject,
// told by its instance id, starts a blank plan with made and tried cleared; no subject counts as
// id -1.
GameBot::Plan& GameBot::PlanFor(Plan& plan, const engine::Object* subject) {
  const std::int64_t id = subject ? subject->instanceId() : -1;
  if (plan.subject != id) plan = Plan{id};
  return plan;
}

// A view may open again as the same object with the same id, and PlanFor would then hand back the
// old decision with its try used up. Clearing on close prevents that. homePlan_ is left out
// because it has to last through a shop visit.
void GameBot::ForgetClosedPlans() {
  if (!eyes_.dialog()) dialogPlan_ = Plan{};
  if (!eyes_.popup()) {
    popupPlan_ = Plan{};
    shopPlan_ = ShopPlan{};
  }
  if (!eyes_.clientView()) clientPlan_ = Plan{};
  if (!eyes_.soldView()) soldPlan_ = Plan{};
}

// ---- the end -----------------------------------------------------------------------

void GameBot::Fail(const std::string& reason) {
  engine::Debug::LogError("bot: " + reason);
  const std::vector<std::string> lines = tape_.Report();
  engine::Debug::Log("bot: the last " + Grouped(static_cast<int>(lines.size())) + " entries of the tape:");
  for (const std::string& line : lines) engine::Debug::Log("bot:   " + line);
  Finish(Outcome::Failed);
}

void GameBot::Finish(Outcome outcome) {
  outcome_ = outcome;
  // A run can end in the middle of a drag or hold, so the finger is lifted even if the application
  // stays open.
  finger_.Release();
  if (settings_.quitWhenFinished) engine::Application::Quit();
}
