/*
 * Makes AudioSource and AudioClip known to the two registries the caller passes, one type in each.
 */
#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes(ComponentRegistry& components, DataAssetRegistry& assets) {
    components.Register<AudioSource>();
    assets.Register<AudioClip>();
}

}  // namespace engine
