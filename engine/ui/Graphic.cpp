/*
 * Multiplies a base colour by tint and group alpha, then packs it into bytes.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/ColorBytes.h"

namespace engine {

Color32 Graphic::DrawColor(const UINode& node, Color base) const {
    return ToColor32(Color{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a * node.groups.alpha});
}

}  // namespace engine
