#pragma once
// TarsinExtra::DataSaver<T>: saves one object as compact JSON in the app's
// data folder ("gameData.dat" unless named) and reads it back. Only types
// with a JSON form (nlohmann to_json / from_json) can be saved, which the
// compiler checks. Nothing in the game uses it.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace TarsinExtra {

template <class T>
concept JsonSerializable = requires(const T& value, const nlohmann::json& node) {
  nlohmann::json(value);
  node.get<T>();
};

template <JsonSerializable T>
class DataSaver {
 public:
  static constexpr const char* kDefaultFileName = "gameData.dat";

  explicit DataSaver(const std::string& fileName = kDefaultFileName)
      : filePath(engine::Application::persistentDataPath().string() + "/" +
                 (fileName.empty() ? std::string(kDefaultFileName) : fileName)),
        // The app's data folder and its persistent folder are one here.
        debugFilePath(filePath) {}

  // Writes only when the object has a JSON text.
  void SaveData(const T& data) const {
    std::string text;
    try {
      text = nlohmann::json(data).dump();
    } catch (const nlohmann::json::exception& e) {
      engine::Debug::LogError(std::string("Data not saved: ") + e.what());
      return;
    }
    std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
      engine::Debug::LogError("Data not saved at " + filePath);
      return;
    }
    engine::Debug::Log("Data saved at " + filePath);
  }

  std::optional<T> LoadData() const {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
      engine::Debug::Log("No file to load data");
      return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json node = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (node.is_discarded()) {
      engine::Debug::LogError("Data at " + filePath + " is not JSON");
      return std::nullopt;
    }
    try {
      T data = node.get<T>();
      engine::Debug::Log("Data loaded from " + filePath);
      return data;
    } catch (const nlohmann::json::exception& e) {
      engine::Debug::LogError("Data at " + filePath + " does not fit: " + e.what());
      return std::nullopt;
    }
  }

  void RemoveData() const {
    std::error_code error;
    if (std::filesystem::remove(filePath, error)) engine::Debug::Log("Removed data at " + filePath);
  }

  const std::string filePath;
  const std::string debugFilePath;
};

}  // namespace TarsinExtra
