// The settings store's file operations on the browser's local storage. Each operation is
// synchronous, so a write that returned is in the browser's own store, as a synced file is on the
// desktop; a page closed right after cannot lose it. Files are items named by their path.
#pragma once

#include <memory>

#include "engine/settings.h"

namespace web {

std::unique_ptr<engine::FileOps> MakeLocalStorageFileOps();

}  // namespace web
