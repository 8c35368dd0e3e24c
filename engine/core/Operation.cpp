/*
 * Words an argument kind for messages.
 */
#include "engine/core/Operation.h"

namespace engine {

std::string_view DescribeArgumentKind(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "nothing";
        case ArgumentKind::Bool: return "true or false";
        case ArgumentKind::Int: return "an integer";
        case ArgumentKind::Float: return "a number";
        case ArgumentKind::Text: return "a string";
        case ArgumentKind::Vector2: return "[x, y]";
    }
    // Serves values outside the enumerators; with no default label, compilers can warn when a new
    // kind lacks a case.
    return "nothing";
}

}  // namespace engine
