#pragma once
// The store of one record type: finds the record's file in the data folder,
// reads it (unscrambling when the record expects the scrambled container,
// else as UTF-8 XML) and asks the record to load itself; on save it asks the
// record to write its file. Loads and saves are timed in the debug log.
//
// A file that holds no record (empty, cut short, not XML, or too large to
// be a record) is moved aside rather than overwritten, and the backup kept
// by the last save is read in its place; with neither, the record keeps the
// values it has in memory. Only when no file exists at all is the record
// reset to a fresh one.
#include <memory>

#include "Quendrix/Scripts/Persistence/IPersistenceManager.h"
#include "Quendrix/Scripts/Persistence/SyncDataBase.h"
#include "platform/scene/DataAsset.h"

namespace platform::storage {
class Storage;
}

namespace Quendrix::Persistence {

// What every PersistenceManager does, whatever its record type.
class PersistenceManagerBase : public platform::scene::DataAsset, public IPersistenceManager {
 public:
  // Logs "Dirtied"; the next SaveIfDirty saves.
  void Dirty();
  void SaveIfDirty(bool incrementTag);
  bool IsDirty() const { return _dirty; }

  // True without a record or while its FirstTime flag is set; setting a new value marks the store dirty.
  bool RunForTheFirstTime() const;
  void SetRunForTheFirstTime(bool value);

  // Waits for the data folder's writes still on their way, then reads the record.
  void Load() override;
  // Hands the record to the data folder's writer; a save that fails, now or
  // when the writer reports it, leaves the store dirty.
  bool Save(bool incrementTag) override;

 protected:
  // The record, made when absent.
  virtual SyncDataBase& Record() = 0;
  virtual SyncDataBase* RecordIfAny() const = 0;

 private:
  platform::storage::FileTarget RecordFile(platform::storage::Storage& storage, const SyncDataBase& data);

  bool _dirty = false;
};

template <typename TData>
class PersistenceManager : public PersistenceManagerBase {
 public:
  // Authored, or made with its no-argument constructor at the first load or save.
  std::unique_ptr<TData> Data;

 protected:
  SyncDataBase& Record() override {
    if (!Data) Data = std::make_unique<TData>();
    return *Data;
  }
  SyncDataBase* RecordIfAny() const override { return Data.get(); }
};

}  // namespace Quendrix::Persistence
