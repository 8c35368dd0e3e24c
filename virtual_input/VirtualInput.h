// VirtualInput: the process-wide registry of virtual axes, dual axes and buttons, by id.
// On-screen controls write values; readers look them up by id and poll them or subscribe to
// their changes. Ids are case-sensitive and unique per kind (an axis and a button may share
// one). A value, once registered, lives as long as the process; registering an id again
// keeps the first value as it is. A VirtualInputManager in the scene declares the ids.
// Main thread only.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "virtual_input/VirtualAxis.h"
#include "virtual_input/VirtualButton.h"
#include "virtual_input/VirtualDualAxis.h"

namespace virtual_input {

class VirtualInput {
public:
    VirtualInput() = delete;

    static void RegisterAxis(std::string_view id, float initialValue = 0.0f);
    static void RegisterDualAxis(std::string_view id, glm::vec2 initialValue = glm::vec2(0.0f));
    static void RegisterButton(std::string_view id, bool initialValue = false);

    // The registered value; null, with an error line naming the id, when there is none.
    static VirtualAxis* GetAxis(std::string_view id);
    static VirtualDualAxis* GetDualAxis(std::string_view id);
    static VirtualButton* GetButton(std::string_view id);

    // Tests only: forgets every value (pointers to them dangle afterwards).
    static void ResetForTests();
};

}  // namespace virtual_input
