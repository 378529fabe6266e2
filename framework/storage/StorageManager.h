#pragma once
// TarsinExtra::StorageManager: clears the app's persistent data folder.
// Nothing in the game calls it.

namespace TarsinExtra {

class StorageManager {
 public:
  // Deletes every folder (with its contents), then every other entry, directly
  // in the app's persistent data folder, logging "Clear persistent: <path>"
  // for each. It never leaves that folder: it refuses a folder that is
  // empty, relative, the file system's root or a symbolic link, and a link
  // inside it is deleted as a link, never followed.
  static void ClearPersistentDataPath();
};

}  // namespace TarsinExtra
