// Static batching: the meshes of a placed template that never move (renderers marked
// "static": a chunk's road, rocks, props) merged into one mesh per material and layer, drawn
// by one renderer under `root` — one draw call where there were many. The merged renderers
// stay (with their colliders) but no longer draw; the merged mesh lives on the new "Static
// batch" child and goes with `root`. Call it once the template is placed, and move or
// destroy only the root afterwards: a merged piece no longer follows its own object.
#pragma once

namespace engine {

class SceneObject;

// The number of batches made (groups of one renderer are left as they are).
int MergeStaticMeshes(SceneObject& root);

}  // namespace engine
