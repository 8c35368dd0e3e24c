#include "level/MixPositions.h"

#include "engine/core/Reflector.h"
#include "level/Tools.h"

namespace level {

void MixPositions::Reflect(engine::Reflector& r) { r.Field("objectsToMix", objectsToMix); }

void MixPositions::Awake() {
    std::vector<glm::vec3> places;
    places.reserve(objectsToMix.size());
    for (const auto& object : objectsToMix) places.push_back(object ? object->GetTransform().Position() : glm::vec3(0));
    const std::vector<int32_t> order = Tools::GetRandomizedIndices(static_cast<int32_t>(objectsToMix.size()), 5);
    // An empty entry (a broken reference, reported when the content loaded) keeps its slot in
    // the shuffle, so the draws stay the same, but lends no place to the others.
    for (size_t i = 0; i < objectsToMix.size(); ++i) {
        const auto from = static_cast<size_t>(order[i]);
        engine::SceneObject* object = objectsToMix[i].Get();
        if (object && objectsToMix[from]) object->GetTransform().SetPosition(places[from]);
    }
}

}  // namespace level
