#include "game/bot/BotSaves.h"

#include <variant>

#include "engine/core/FileBytes.h"
#include "framework/storage/AbstractDataStorage.h"
#include "framework/storage/BinarySerializer.h"

std::optional<double> BotSaves::SavedGold(const std::filesystem::path& folder) {
  const engine::FileBytes file = engine::ReadFileBytes(folder / BinaryDataStorage::FileName, kMaxFileBytes);
  if (!file.ok()) return std::nullopt;
  const auto read = BinarySerializer().Deserialize(file.bytes);
  if (read.status != DeserializeResult<ObjectDictionary>::Status::Ok) return std::nullopt;
  const BoxedValue* gold = read.value.Find(AbstractDataStorage::KeyGold);
  const auto* secured = gold ? std::get_if<SecuredDouble>(gold) : nullptr;
  if (!secured) return std::nullopt;
  return secured->Value();
}
