#pragma once
// Every texture loaded from a file, by full path, so each picture is decoded
// and uploaded once. The cache holds one reference to each texture.
#include <functional>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads a PNG or JPEG under the resources root (or at an absolute path)
    // the first time; later calls return the same texture. Its size comes
    // from the header now, its pixels on first use. Null, with one log line,
    // when the file is refused, missing, has no picture header or is larger
    // than Texture2D::kMaxPixelsPerSide. `start` applies to a picture loaded
    // by this call (see Texture2D::DecodeStart).
    Texture2D* addImage(const std::string& filename, Texture2D::DecodeStart start = Texture2D::DecodeStart::AtOnce);
    // Null when the file has not been loaded yet (nothing is decoded).
    Texture2D* getTextureForKey(const std::string& filename) const;

    // A 1x1 opaque white texture for solid quads; never removed.
    Texture2D* getWhiteTexture();

    // Drops textures that nobody but the cache holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& filename);
    void removeAllTextures();

    // Visits every cached texture (and the white one once made).
    void forEachTexture(const std::function<void(Texture2D*)>& visit) const;
    // After the GL context was lost: forgets every renderer handle, so each
    // texture is uploaded again on its next draw; pictures that dropped
    // their pixels after the upload start decoding their files again at
    // once, side by side on workers.
    void reloadAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    RefPtr<Texture2D> white_;
};

}  // namespace engine
