// The settings store's file operations on the browser's local storage. Each operation is
// synchronous, so a write that returned is in the browser's own store, as a synced file is on the
// desktop; a page closed right after cannot lose it. Files are items named by their path. A failure
// says which it was: storage switched off or refused to the page (blocked), or its quota reached
// (full), so the store can tell the player and try again later.
#pragma once

#include <memory>

#include "engine/settings.h"

namespace web {

std::unique_ptr<engine::FileOps> MakeLocalStorageFileOps();

}  // namespace web
