/*
 * Refuses screenshots with a logged error and reduces each frame's overlay to a triangle count.
 */
#include "platform/render/NullRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Overlay.h"

bool NullRenderer::RequestScreenshot(const std::string& pngPath) {
  Log::Error("Screenshot: nothing is drawn in a headless run, so no " + pngPath);
  return false;
}

void NullRenderer::EndOfFrame(World& world) {
  if (Overlay* overlay = world.system<Overlay>()) {
    stats_.overlayTriangles = 0;
    // Counted before Clear drops the batches; a quad's six vertices add two triangles.
    for (const OverlayBatch& batch : overlay->batches()) stats_.overlayTriangles += static_cast<int>(batch.vertices.size() / 3);
    overlay->Clear();
  }
}
