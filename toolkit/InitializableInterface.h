// InitializableInterface: the one-shot set-up entry of scene components that an Initializer,
// the bootstrap's manual list or the screens' root call, also on objects that start inactive
// (an object that starts hidden gets its subscriptions this way).
#pragma once

namespace toolkit {

class InitializableInterface {
public:
    virtual ~InitializableInterface() = default;
    virtual void Initialize() = 0;
};

}  // namespace toolkit
