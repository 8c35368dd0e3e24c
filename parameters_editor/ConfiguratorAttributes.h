// The tuning panel's marker attributes: hung on a reflected field, each asks the panel
// (UIConfigurator.h) for one row of its kind that edits the field live and keeps the tuned
// value in the preferences store under the field's name.
//
//   static const parameters_editor::SliderFloatFromConfiguratorAttribute airControlRow{"Air Control", 0, 1};
//   r.Field("airControl", airControl, {.attributes = {&airControlRow}});
//
// A row kind needs its field type: float for Float and SliderFloat, int32_t for Int, bool
// for Bool, glm::vec3 for Vector3. Attributes are static objects (the panel keeps pointers).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Reflector.h"

#define PARAMETERS_EDITOR_ROW_KINDS(X) X(Float, 0) X(Int, 1) X(SliderFloat, 2) X(Bool, 3) X(Vector3, 4)

namespace parameters_editor {

enum class RowKind : int32_t { PARAMETERS_EDITOR_ROW_KINDS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace parameters_editor

DOWNRUSH_ENUM_TRAITS(parameters_editor, RowKind, PARAMETERS_EDITOR_ROW_KINDS)

namespace parameters_editor {

struct ConfiguratorAttribute : engine::FieldAttribute {
    explicit ConfiguratorAttribute(std::string name = {}) : Name(std::move(name)) {}
    virtual RowKind Kind() const = 0;

    std::string Name;  // the row's title; empty: the field's own name
};

struct FloatFromConfiguratorAttribute : ConfiguratorAttribute {
    using ConfiguratorAttribute::ConfiguratorAttribute;
    RowKind Kind() const override { return RowKind::Float; }
};

struct IntFromConfiguratorAttribute : ConfiguratorAttribute {
    using ConfiguratorAttribute::ConfiguratorAttribute;
    RowKind Kind() const override { return RowKind::Int; }
};

struct SliderFloatFromConfiguratorAttribute : ConfiguratorAttribute {
    explicit SliderFloatFromConfiguratorAttribute(std::string name = {}, float min = 0.0f, float max = 1.0f)
        : ConfiguratorAttribute(std::move(name)), Min(min), Max(max) {}
    RowKind Kind() const override { return RowKind::SliderFloat; }

    float Min = 0.0f;
    float Max = 1.0f;
};

struct BoolFromConfiguratorAttribute : ConfiguratorAttribute {
    using ConfiguratorAttribute::ConfiguratorAttribute;
    RowKind Kind() const override { return RowKind::Bool; }
};

struct Vector3FromConfiguratorAttribute : ConfiguratorAttribute {
    using ConfiguratorAttribute::ConfiguratorAttribute;
    RowKind Kind() const override { return RowKind::Vector3; }
};

}  // namespace parameters_editor
