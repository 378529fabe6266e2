#pragma once
// DictionaryDataStorage<K, V>: a storage whose object is a dictionary, with
// the dictionary's reads and writes; BinaryDictionaryDataStorage is the one
// kept in the binary record format, which carries text keys and boxed values.

#include <concepts>
#include <string>

#include "framework/storage/BinarySerializer.h"
#include "framework/storage/BoxedValue.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/OrderedDictionary.h"

template <>
struct StorageTypeName<ObjectDictionary> {
  static constexpr std::string_view value = "Dictionary<String, Object>";
};

template <class K, class V>
class DictionaryDataStorage : public DataStorage<OrderedDictionary<K, V>> {
  using Base = DataStorage<OrderedDictionary<K, V>>;

 public:
  using Base::Base;
  using Base::Save;

  // The value, or V{} (null) when the key is absent.
  template <class Q>
  V Get(const Q& key) const {
    const V* value = this->data.Find(key);
    return value ? *value : V{};
  }
  // The stored value without a copy, or nullptr.
  template <class Q>
  const V* Find(const Q& key) const {
    return this->data.Find(key);
  }
  // Adds or replaces; nothing is written to disk.
  void Set(K key, V value) { this->data.Set(std::move(key), std::move(value)); }
  template <class Q>
  bool ContainsKey(const Q& key) const {
    return this->data.ContainsKey(key);
  }
  template <class Q>
  bool Remove(const Q& key) {
    return this->data.Remove(key);
  }
  void Clear() override { this->data.Clear(); }

  auto begin() const { return this->data.begin(); }
  auto end() const { return this->data.end(); }
};

template <class K, class V>
  requires std::same_as<K, std::string> && std::same_as<V, BoxedValue>
class BinaryDictionaryDataStorage : public DictionaryDataStorage<K, V> {
 public:
  explicit BinaryDictionaryDataStorage(std::filesystem::path path,
                                       StorageFileSystem& files = StorageFileSystem::Default())
      : DictionaryDataStorage<K, V>(std::move(path), std::make_unique<BinarySerializer>(), files) {}
};
