#pragma once
// The app's folders as the native plugin names them
// ("com.ferrundo.vantle.utils.FileUtils"). Each folder is asked once and
// cached for the run; a failed answer is not cached, so the next use asks
// again.

#include <optional>
#include <string>
#include <string_view>

class FileUtils {
 public:
  // The document folder joined with name by the platform's path rules; the
  // progress data file lives there.
  static std::string GetDocumentPath(std::string_view name);
  static std::string GetDocumentDirectory();
  // For editor and test tools.
  static std::string GetTemporaryDirectory();
  static std::string GetTemporaryPath(std::string_view name);

  // Forgets both cached folders.
  static void ResetForTests();

 private:
  static inline std::optional<std::string> documentDirectory;
  static inline std::optional<std::string> temporaryDirectory;
};
