/*
 * Empties the app's persistent data folder while leaving the folder itself in place. The folder is
 * checked, its entries are listed in full, and only then does deletion start.
 */
#include "framework/storage/StorageManager.h"

#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace TarsinExtra {

void StorageManager::ClearPersistentDataPath() {
  namespace fs = std::filesystem;
  const fs::path folder = engine::Application::persistentDataPath();
  std::error_code error;
  // symlink_status looks at the name itself, so a link to a directory has type symlink and is
  // refused, as is a missing folder.
  if (folder.empty() || folder.is_relative() || folder == folder.root_path() ||
      fs::symlink_status(folder, error).type() != fs::file_type::directory) {
    engine::Debug::LogError("Clear persistent: refusing to clear \"" + folder.string() + "\"");
    return;
  }

  // Paths are collected first because deleting during the iteration would leave it unspecified
  // what the iterator still returns.
  std::vector<fs::path> folders;
  std::vector<fs::path> others;
  // Stepped by hand: the range-for form throws when a step fails.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // A separate code keeps a failed type query from ending the loop through `error`.
    std::error_code typeError;
    (it->symlink_status(typeError).type() == fs::file_type::directory ? folders : others).push_back(it->path());
  }
  if (error) {
    engine::Debug::LogError("Clear persistent: cannot list " + folder.string() + ": " + error.message());
    return;
  }
  for (const fs::path& path : folders) {
    std::error_code removeError;
    fs::remove_all(path, removeError);
    engine::Debug::Log("Clear persistent: " + path.string());
  }
  for (const fs::path& path : others) {
    std::error_code removeError;
    fs::remove(path, removeError);
    engine::Debug::Log("Clear persistent: " + path.string());
  }
}

}  // namespace TarsinExtra
