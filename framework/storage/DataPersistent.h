#pragma once
// The contracts of persistent storages: records that objects keep in them,
// the objects that keep records, the storage of records, and the game's
// storage of its five progress values.

#include <memory>
#include <string>
#include <string_view>

#include "framework/secured/SecuredDouble.h"
#include "framework/secured/SecuredInt.h"
#include "framework/secured/SecuredLong.h"

// A serializable state record of an IDataPersistent.
class AbstractPersistentData {
 public:
  virtual ~AbstractPersistentData() = default;
  // The record's type name and text, as DetailDescription lists them.
  virtual std::string TypeName() const = 0;
  virtual std::string ToString() const = 0;
};

// An object that keeps its state in a persistent storage under its Key.
class IDataPersistent {
 public:
  virtual ~IDataPersistent() = default;
  virtual std::string Key() const = 0;
  virtual std::shared_ptr<AbstractPersistentData> GetPersistentData() const = 0;
  // False, with the object unchanged, when the record is not of its kind.
  virtual bool BindPersistentData(const AbstractPersistentData& data) = 0;
};

class IPersistentDataStorage {
 public:
  virtual ~IPersistentDataStorage() = default;
  virtual void Store(const IDataPersistent& persistent) = 0;
  virtual bool HasData(std::string_view key) const = 0;
  virtual void RemoveData(std::string_view key) = 0;
  // The record under key; nullptr when absent or when the value is no record.
  virtual std::shared_ptr<AbstractPersistentData> GetData(std::string_view key) const = 0;
  virtual void Clear() = 0;
  // False (after logging why) when the file could not be written.
  virtual bool Save() = 0;
};

class IGameSettings : public IPersistentDataStorage {
 public:
  virtual SecuredDouble Gold() const = 0;
  virtual void SetGold(SecuredDouble value) = 0;
  virtual SecuredDouble Diamond() const = 0;
  virtual void SetDiamond(SecuredDouble value) = 0;
  virtual SecuredInt Level() const = 0;
  virtual void SetLevel(SecuredInt value) = 0;
  virtual SecuredDouble XP() const = 0;
  virtual void SetXP(SecuredDouble value) = 0;
  virtual SecuredLong Taps() const = 0;
  virtual void SetTaps(SecuredLong value) = 0;
};
