// What one run changes belongs to its engine: a new engine starts with no
// finger, no key held, an empty resource cache, no event system and its own
// preferences, whether the engine before it has ended or still runs beneath
// it; and an engine that runs again after a nested one finds its own state.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "engine/input/Keyboard.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/resources/TempFolder.h"

namespace {

using engine::EventSystem;
using engine::FingerInput;
using engine::Keyboard;
using engine::KeyCode;
using engine::PlayerPrefs;
using engine::Resources;

struct Note {
  std::string text;
};

[[maybe_unused]] void ReadAsset(engine::JsonReader& in, Note& out) { in.Field("text", out.text); }

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<engine::Engine> MakeEngine() {
  engine::EngineOptions options;
  options.seed = 7;
  return std::make_unique<engine::Engine>(std::move(options));
}

class RunStateTest : public ::testing::TestWithParam<bool> {
 protected:
  bool nested() const { return GetParam(); }

  void WriteNote(const std::string& text) const { folder.Write("Notes/Hello.json", R"({"text": ")" + text + R"("})"); }

  // Leaves every kind of run state behind in the current engine: a finger
  // held and one just lifted, a key held, a note cached from a root of its
  // own, an enabled event system, a finger handler, a preference and an
  // installed store.
  void DirtyTheRun(engine::Engine& run) {
    WriteNote("first");
    Resources::SetRoots({folder.path()});
    const Note* note = Resources::Load<Note>("Notes/Hello");
    ASSERT_NE(note, nullptr) << Resources::LastError();
    ASSERT_EQ(note->text, "first");

    engine::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    FingerInput::onFingerDown().Add(
        FingerInput::FingerEvent::Handler::FromCallable([this](const engine::Finger&) { ++firstDowns; }));
    FingerInput::InjectDown(0, {10, 10});
    FingerInput::InjectDown(1, {20, 20});
    Keyboard::InjectKey(KeyCode::Space, true);
    run.Frame(kFrame);
    FingerInput::InjectUp(1, {20, 20});
    run.Frame(kFrame);
    ASSERT_EQ(FingerInput::GetFingers().size(), 2u);  // finger 1 is listed in its up frame
    ASSERT_TRUE(Keyboard::GetKey(KeyCode::Space));
    ASSERT_NE(EventSystem::current(), nullptr);
    ASSERT_EQ(firstDowns, 2);

    PlayerPrefs::SetInt("gold", 7);
    PlayerPrefs::SetStore(&installed);
    PlayerPrefs::SetInt("installed", 1);
  }

  void ExpectClean(engine::Engine& run) {
    EXPECT_TRUE(FingerInput::GetFingers().empty());
    EXPECT_EQ(FingerInput::FindFinger(0), nullptr);
    EXPECT_EQ(FingerInput::onFingerDown().Count(), 0u);
    EXPECT_FALSE(Keyboard::GetKey(KeyCode::Space));
    EXPECT_FALSE(Keyboard::anyKey());
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_EQ(PlayerPrefs::Store(), &run.prefs());
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
    EXPECT_FALSE(PlayerPrefs::HasKey("installed"));

    const std::vector<std::filesystem::path> roots = Resources::Roots();
    EXPECT_EQ(std::find(roots.begin(), roots.end(), folder.path()), roots.end());
    EXPECT_EQ(Resources::LastError(), "");
    // The cache is empty: the note is read again, as it is now.
    WriteNote("second");
    Resources::SetRoots({folder.path()});
    const Note* note = Resources::Load<Note>("Notes/Hello");
    ASSERT_NE(note, nullptr) << Resources::LastError();
    EXPECT_EQ(note->text, "second");

    // Fingers of this run go to this run's handlers only.
    FingerInput::InjectDown(0, {30, 30});
    run.Frame(kFrame);
    ASSERT_EQ(FingerInput::GetFingers().size(), 1u);
    EXPECT_EQ(FingerInput::GetFingers()[0]->screenPosition, engine::Vector2(30, 30));
    EXPECT_TRUE(FingerInput::GetFingers()[0]->down);
    EXPECT_EQ(firstDowns, 2);
  }

  // The first engine, current again after the nested one ended, has kept
  // all it had.
  void ExpectKept(engine::Engine& run) {
    run.Frame(kFrame);
    ASSERT_EQ(FingerInput::GetFingers().size(), 1u);
    EXPECT_EQ(FingerInput::GetFingers()[0]->index, 0);
    EXPECT_TRUE(Keyboard::GetKey(KeyCode::Space));
    EXPECT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(FingerInput::onFingerDown().Count(), 2u);  // the event system's and ours
    EXPECT_EQ(PlayerPrefs::Store(), &installed);
    EXPECT_EQ(run.prefs().GetInt("gold"), 7);
    const Note* note = Resources::Load<Note>("Notes/Hello");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "first");  // still the cached one
  }

  testsupport::TempFolder folder;
  engine::PrefsStore installed;
  int firstDowns = 0;
};

TEST_P(RunStateTest, ANewEngineStartsClean) {
  std::unique_ptr<engine::Engine> first = MakeEngine();
  DirtyTheRun(*first);
  if (HasFatalFailure()) return;
  if (!nested()) first.reset();
  {
    std::unique_ptr<engine::Engine> second = MakeEngine();
    ExpectClean(*second);
  }
  if (nested()) ExpectKept(*first);
}

INSTANTIATE_TEST_SUITE_P(Engines, RunStateTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WhileTheFirstRuns" : "AfterTheFirstEnded"; });

// Between engines there is no run to keep input for: contacts and keys are
// dropped (the contact with a warning), and nothing is current.
TEST(NoEngineTest, InputIsDroppedAndNothingIsCurrent) {
  ASSERT_EQ(engine::Engine::TryGet(), nullptr);
  engine::LogCapture log;
  FingerInput::InjectDown(0, {10, 10});
  FingerInput::Step();
  Keyboard::InjectKey(KeyCode::Space, true);
  EXPECT_TRUE(FingerInput::GetFingers().empty());
  EXPECT_EQ(FingerInput::FindFinger(0), nullptr);
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::Space));
  EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Keyboard::anyKey());
  EXPECT_EQ(EventSystem::current(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the contact of finger 0 is dropped"));

  // The next engine has not inherited them either.
  std::unique_ptr<engine::Engine> run = MakeEngine();
  run->Frame(kFrame);
  EXPECT_TRUE(FingerInput::GetFingers().empty());
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::Space));
}

}  // namespace
