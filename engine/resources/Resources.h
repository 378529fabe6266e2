#pragma once
// Resources: assets loaded by name from the asset roots, once, and kept for
// the life of the current engine. A name is relative and '/'-separated
// ("Localization/Localizer"); the file is the name plus the loader's
// extension, looked up in each root in order. Load never throws: a failure
// logs one error naming the file (and for JSON the field) and gives nullptr.
//
// Roots: the generated assets of the build, then the source assets;
// WOODPIECE_ASSETS, when set, replaces both (a ':'-separated list).
//
// The cache, the roots and the last error belong to the current engine: a
// new engine starts with an empty cache and the default roots, and what an
// engine loaded goes with it. Hold a loaded asset no longer than the engine
// (code that keeps one across engines asks Load again: it is a map look-up).
// Without an engine nothing is loaded: Load gives nullptr after an error
// saying so, SetRoots logs an error and changes nothing, Roots gives the
// default roots, ClearCache and ResetRoots do nothing and LastError is empty.
//
// What a type loads from is its ResourceLoader<T>:
//   static constexpr std::string_view extension;           // ".json", ".png"
//   static std::unique_ptr<T> Load(const AssetFile& file);  // throws AssetError
// The primary template reads JSON records (types with a ReadAsset, see
// JsonReader.h). Another asset type adds a specialisation beside its own
// header, e.g. AudioClip from ".wav".

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/JsonReader.h"

namespace engine {

// The file a loader reads: the name asked for and where it was found.
struct AssetFile {
  std::string name;
  std::filesystem::path path;
  std::string displayName() const { return path.string(); }
};

// What one asset file may weigh and, for pictures, measure: far above what
// the game ships (its largest file is about 1 MB, its largest picture 1024
// pixels a side), low enough that a damaged or hostile file is refused before
// it is read or decoded rather than taking seconds and gigabytes.
inline constexpr std::uint64_t kMaxJsonAssetBytes = 8u << 20;
inline constexpr std::uint64_t kMaxMediaAssetBytes = 64u << 20;  // pictures and sounds
inline constexpr int kMaxAssetTextureSide = 4096;

// Reads the whole file, which must be a regular file of at most maxBytes;
// throws AssetError naming it and the reason when it cannot ("... is a
// folder, not a file", "... is 60000000 bytes, more than the limit of ...").
std::vector<std::uint8_t> ReadAssetBytes(const AssetFile& file, std::uint64_t maxBytes);

namespace detail {
// Parses the file and hands its top node to read, with the file's name for errors.
void ReadJsonAsset(const AssetFile& file, void (*read)(JsonReader& in, void* target), void* target);
}  // namespace detail

template <class T>
struct ResourceLoader {
  static constexpr std::string_view extension = ".json";
  static std::unique_ptr<T> Load(const AssetFile& file) {
    static_assert(AssetRecord<T>, "Resources::Load<T>: T has neither a ResourceLoader nor a ReadAsset");
    auto value = std::make_unique<T>();
    detail::ReadJsonAsset(
        file, [](JsonReader& in, void* target) { in.Read(*static_cast<T*>(target)); }, value.get());
    return value;
  }
};

// PNG (or JPEG) files as readable RGBA32 textures, row 0 at the bottom.
template <>
struct ResourceLoader<Texture2D> {
  static constexpr std::string_view extension = ".png";
  static std::unique_ptr<Texture2D> Load(const AssetFile& file);
};

class Resources {
 public:
  // The cached asset, or nullptr after logging why not.
  template <class T>
  static T* Load(std::string_view name) {
    return static_cast<T*>(LoadAny(typeid(T), name, ResourceLoader<T>::extension, &Make<T>, nullptr));
  }
  // As Load, but a failure is handed back in error instead of being logged:
  // for loaders whose assets name other assets, so one failure is one line.
  template <class T>
  static T* LoadQuiet(std::string_view name, std::string& error) {
    return static_cast<T*>(LoadAny(typeid(T), name, ResourceLoader<T>::extension, &Make<T>, &error));
  }

  static void SetRoots(std::vector<std::filesystem::path> roots);
  static std::vector<std::filesystem::path> Roots();
  // Back to the default roots (the environment is read again).
  static void ResetRoots();
  // Drops every cached asset of the current engine: pointers handed out
  // before become invalid.
  static void ClearCache();
  // The last failure of the current engine, empty when none.
  static std::string LastError();

 private:
  using Loader = std::shared_ptr<void> (*)(const AssetFile& file);

  template <class T>
  static std::shared_ptr<void> Make(const AssetFile& file) {
    return std::shared_ptr<T>(ResourceLoader<T>::Load(file));
  }
  static void* LoadAny(std::type_index type, std::string_view name, std::string_view extension, Loader loader,
                       std::string* quietError);
};

}  // namespace engine
