/*
 * Asks the native plugin for the app's folders and builds file paths inside them. The path methods
 * go through the directory methods, so both share one cached answer per folder.
 */
#include "framework/platform/FileUtils.h"

#include <filesystem>

#include "framework/platform/NativeCall.h"

namespace {

std::string Ask(std::optional<std::string>& cache, std::string_view method) {
  if (!cache) cache = NativeCall::Text(platform::NativeClasses::FileUtils, method);
  return cache.value_or("");
}

std::string Join(const std::string& folder, std::string_view name) {
  // The path operator adds a separator only where one is needed. An absolute name replaces the
  // folder, and an empty folder leaves the name as a relative path.
  return (std::filesystem::path(folder) / std::filesystem::path(name)).string();
}

}  // namespace

std::string FileUtils::GetDocumentDirectory() { return Ask(documentDirectory, "getDocumentDirectory"); }

std::string FileUtils::GetDocumentPath(std::string_view name) { return Join(GetDocumentDirectory(), name); }

std::string FileUtils::GetTemporaryDirectory() { return Ask(temporaryDirectory, "getTemporaryDirectory"); }

std::string FileUtils::GetTemporaryPath(std::string_view name) { return Join(GetTemporaryDirectory(), name); }

void FileUtils::ResetForTests() {
  documentDirectory.reset();
  temporaryDirectory.reset();
}
