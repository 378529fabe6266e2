#pragma once
// What the benchmark programs share: the tests' temporary folder, order
// statistics of timings, the built game started with its bot, and the stage
// it shows.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/bot/BotEyes.h"
#include "game/bot/GameBot.h"
#include "game/launch/AppConsts.h"
#include "game/level/LevelRoot.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LauncherScene.h"
#include "tests/engine/resources/TempFolder.h"

namespace bench {

using testsupport::TempFolder;

// The nearest rank: the smallest value with at least `fraction` of them at
// or below it (0 for no values).
inline double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(fraction * static_cast<double>(values.size()));
  const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

// The middle value, or the mean of the two middle ones (0 for no values).
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Registers the game's scenes, installs its bot (seed 3) to play `levels`
// levels and stay when done, and loads the launcher as the game's executable
// does. The bot, or null when the launcher did not load.
inline engine::Ref<GameBot> StartGame(engine::SceneManager& scenes, int levels) {
  LauncherScene::Register(scenes);
  GameScene::Register(scenes);
  GameBot::Settings settings;
  settings.levels = levels;
  settings.seed = 3;
  settings.quitWhenFinished = false;
  engine::Ref<GameBot> bot(GameBot::Install(settings));
  if (!scenes.LoadScene(std::string(TarsinExtra::AppConsts::LauncherScenePath))) return {};
  return bot;
}

// The stages a game frame is counted under.
inline constexpr std::string_view kStages[] = {"home", "carve", "cut", "paint"};

// What the game shows now, as the bot sees it: "home", "carve", "cut",
// "paint", or empty for anything else (the launcher, the won screen, a
// popup over any of them).
inline std::string_view GameStage(BotEyes& eyes) {
  eyes.Look();
  if (eyes.popup()) return {};
  if (eyes.home()) return kStages[0];
  const LevelRoot* root = eyes.root();
  if (!root || !root->playing() || !eyes.gameScreen()) return {};
  switch (root->stage()) {
    case LevelRoot::Stage::Carve: return kStages[1];
    case LevelRoot::Stage::Cut: return kStages[2];
    case LevelRoot::Stage::Paint: return kStages[3];
  }
  return {};
}

}  // namespace bench
