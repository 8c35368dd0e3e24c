/*
 * Reads the template's description once, in the constructor, into a flat list of connection points
 * with their authored activity. The queries then filter that list through
 * ConnectionPoint::Matches. The template is held by plain pointer, so it must outlive this object.
 */
#include "level/ChunkTemplate.h"

#include <cassert>

#include "engine/content/TemplateData.h"

namespace level {

ChunkTemplate::ChunkTemplate(const engine::ObjectTemplate& source)
    : source(&source), chunk(source.RootDefaults<LevelChunk>()) {
    assert(chunk && "a chunk template carries a LevelChunk on its root");
    // The description lists objects depth first, a parent before its children, so one pass
    // gives hierarchy order and each object's activity follows from its parent's.
    const auto& nodes = source.Data().nodes;
    std::vector<bool> active(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto& node = nodes[i];
        // A negative parent marks a node without one. An active node under an inactive parent
        // counts as inactive, and so does everything below it.
        active[i] = node.active && (node.parent < 0 || active[static_cast<size_t>(node.parent)]);
        for (const auto& component : node.components)
            if (const auto* point = dynamic_cast<const ConnectionPoint*>(component.prototype.get()))
                points.push_back({point, active[i], &component.file, &component.pointer});
    }
}

std::vector<const ConnectionPoint*> ChunkTemplate::GetPoints(bool entry, bool exit, const std::string& pointId) const {
    std::vector<const ConnectionPoint*> found;
    for (const TemplatePoint& p : points)
        if (p.active && p.point->Matches(entry, exit, pointId)) found.push_back(p.point);
    return found;
}

bool ChunkTemplate::CanConnectTo(const std::string& id) const {
    // Only entry points count: an exit with the same id is passed over, and an empty id accepts
    // any active entry.
    for (const TemplatePoint& p : points)
        if (p.active && p.point->Matches(true, false, id)) return true;
    return false;
}

}  // namespace level
