// MeshFilter: the mesh a scene object shows; a MeshRenderer on the same object draws it. It
// acts at no moment of the frame of its own: the render world reads it while drawing.
//
// The mesh is a content asset ("mesh": "@meshes/cube") or one made in code. A code-made mesh
// given as a shared pointer is kept alive by the filter; a plain pointer must outlive it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace engine {

class MeshFilter : public Component {
public:
    DOWNRUSH_TYPE(MeshFilter)
    void Reflect(Reflector& r) override { r.Field("mesh", mesh); }

    const Mesh* GetMesh() const { return mesh; }
    void SetMesh(const Mesh* value);
    void SetMesh(std::shared_ptr<const Mesh> value);
    // The code-made mesh the filter keeps alive (null for a content mesh), for another filter
    // to keep it too.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return owned; }

private:
    const Mesh* mesh = nullptr;
    std::shared_ptr<const Mesh> owned;
};

}  // namespace engine
