/*
 * Creates the storage and registers it under its interface, falling back to a directory held in
 * memory when none is set.
 */
#include "toolkit/StorageSetup.h"

#include <memory>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "toolkit/Modules.h"
#include "toolkit/Storage.h"

namespace toolkit {

void StorageSetup::Initialization() {
    std::unique_ptr<Storage> storage;
    if (engine::DataDirectory* directory = engine::CurrentDataDirectory()) {
        storage = std::make_unique<Storage>(*directory);
    } else {
        engine::Log::Error(DisplayText() + ": no data directory is set; progress is kept in memory and not saved");
        storage = std::make_unique<Storage>(std::make_unique<engine::MemoryDataDirectory>());
    }
    // Loading happens in the constructor, so the buckets are in memory before the storage is
    // registered.
    Modules::Install<StorageInterface>(std::move(storage));
}

}  // namespace toolkit
