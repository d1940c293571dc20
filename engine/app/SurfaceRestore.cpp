/*
 * Brings the engine's GL side back after a context loss. The order matters: listeners of the
 * notification run once shaders, drawing primitives and textures have been reloaded, and the
 * default GL values come last, over whatever state those steps left.
 */
#include "engine/app/SurfaceRestore.h"

#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/render/TextureCache.h"

namespace engine {

void restoreAfterNewSurface() {
    GLStateCache::invalidate();
    ShaderCache::getInstance()->reloadDefaultShaders();
    DrawPrimitives::init();
    TextureCache::getInstance()->reloadAllTextures();
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
    Director::getInstance()->setGLDefaultValues();
}

}  // namespace engine
