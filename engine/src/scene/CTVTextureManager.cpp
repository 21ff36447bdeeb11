/*
 * Forwards texture calls to the engine-wide list in globals(), so all managers work on the same
 * textures and deleting through one affects the others. Loading uses the path alone and ignores
 * the other arguments.
 */
#include "engine/CTVTextureManager.h"

#include "scene/Globals.h"
#include "scene/SceneView.h"

int CTVTextureManager::LoadTexture(const std::string& path, const std::string&, int, int,
                                   TV_COLOR, bool)
{
    return tvscene::globals().textures.loadFile(path);
}

TV_TEXTURE CTVTextureManager::GetTextureInfo(int index) const
{
    const tvscene::TextureRecord* record = tvscene::findTexture(index);
    if (!record)
        return {};
    return {record->width, record->height};
}

void CTVTextureManager::DeleteTexture(int index)
{
    tvscene::globals().textures.remove(index);
}

void CTVTextureManager::DeleteAllTextures(bool)
{
    tvscene::globals().textures.clear();
}
