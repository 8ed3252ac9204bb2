#include "platform/engine/SaveFolderSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's prelude (app/web/prelude.js) owns the copy and runs one at a time.
void SyncSaveFolder() {
  EM_ASM({
    if (Module['syncSaveFolder']) Module['syncSaveFolder']();
  });
}
#else
void SyncSaveFolder() {}
#endif
