/*
 * Brings the renderer back after its surface is replaced. The state cache is invalidated before
 * shaders and textures reload, so those loads do not rely on bindings recorded earlier; the
 * default GL values are set last.
 */
#include "hosts/desktop/window/SurfaceRestore.h"

#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/TextureCache.h"

namespace desktop {

void restoreAfterNewSurface() {
    engine::GLStateCache::invalidate();
    engine::ShaderCache::getInstance()->reloadDefaultShaders();
    engine::DrawPrimitives::init();
    engine::TextureCache::getInstance()->reloadAllTextures();
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
    engine::Director::getInstance()->setGLDefaultValues();
}

}  // namespace desktop
