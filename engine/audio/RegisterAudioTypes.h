// The audio types content can name: the AudioSource component and the AudioClip asset.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAssetRegistry.h"

namespace engine {

void RegisterAudioTypes(ComponentRegistry& components, DataAssetRegistry& assets);

}  // namespace engine
