#include "platform/storage/BrowserSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <atomic>
#endif

namespace platform::storage {

#ifdef __EMSCRIPTEN__

namespace {
// The copy's progress, shared with its JavaScript completion. A build with
// threads notes writes from the background writer's thread.
std::atomic<bool> written = false;
bool copying = false;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void hacklands_data_synced() { copying = false; }

void NoteDataWritten() { written = true; }

void SyncDataWritten() {
  if (copying || !written.exchange(false)) return;
  copying = true;
  EM_ASM({
    FS.syncfs(
        false, function(error) {
          if (error) console.log('saves could not be stored in the browser: ' + error);
          Module._hacklands_data_synced();
        });
  });
}

#else

void NoteDataWritten() {}
void SyncDataWritten() {}

#endif

}  // namespace platform::storage
