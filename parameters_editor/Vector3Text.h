// A 3D vector as the tuning panel stores it in the preferences store: "x|y|z", each part the
// shortest decimal that reads back as the same float, always with a decimal point
// ("1.5|0|-2"), so a value written on one phone reads on any other. Reading also takes a
// decimal comma ("1,5|0|-2"), as older stores written in such a locale hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace parameters_editor {

std::string SerializeVector3(const glm::vec3& value);

// The number texts of the panel, the same in every locale: the shortest decimal that reads
// back as exactly `value`, plainly written where it can be ("40", "0.1", "-0"; "1e+20").
std::string DecimalText(float value);
// A finite float from digits, a sign, one decimal point or comma and an exponent; nothing
// for any other text or a number beyond the float range.
std::optional<float> ReadDecimal(std::string_view text);

// The vector; nothing when `serialized` is damaged, with `error` (if given) saying how:
//   Vector3 parse error. Input string "1.5" does not contain 3 elements.
//   Float parse error while trying to parse Vector3 element "a".
std::optional<glm::vec3> DeserializeVector3(std::string_view serialized, std::string* error = nullptr);

}  // namespace parameters_editor
