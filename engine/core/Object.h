// Base of everything a weak handle can point at (scene objects, components).
// Each object owns a small shared control block; Ref<T> keeps the block, not the object,
// so a handle to a destroyed object reads as empty instead of dangling.
#pragma once

#include <memory>

namespace engine {

class Object;

struct ObjectControl {
    Object* object = nullptr;  // cleared when the object is destroyed
};

class Object {
public:
    Object() : control(std::make_shared<ObjectControl>(ObjectControl{this})) {}
    virtual ~Object() { control->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectControl>& Control() const { return control; }

private:
    std::shared_ptr<ObjectControl> control;
};

}  // namespace engine
