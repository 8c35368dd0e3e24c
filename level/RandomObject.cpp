/*
 * Decides in Awake which object of a chunk shows, drawing from the shared generator so that the
 * choice repeats with the course's seed.
 */
#include "level/RandomObject.h"

#include "engine/core/Random.h"
#include "engine/core/Reflector.h"

namespace level {

void RandomObject::Reflect(engine::Reflector& r) {
    r.Field("chanceToAppear", chanceToAppear);
    r.Field("objectsToChooseFrom", objectsToChooseFrom);
}

void RandomObject::Awake() {
    engine::Random& random = engine::Random::Shared();
    if (random.Range(0.0f, 1.0f) > chanceToAppear) {
        Owner().SetActive(false);
        return;
    }
    const auto count = static_cast<int32_t>(objectsToChooseFrom.size());
    // A hidden owner returns above without this draw. The upper bound is exclusive: three entries
    // give 0, 1 or 2.
    const int32_t chosen = random.Range(0, count);
    if (count == 0) return;
    for (int32_t i = 0; i < count; ++i)
        if (engine::SceneObject* object = objectsToChooseFrom[static_cast<size_t>(i)].Get())
            object->SetActive(i == chosen);
}

}  // namespace level
