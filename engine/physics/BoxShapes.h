// BoxShapes: Bullet box shapes shared by every box collider of the same size. A box carries its
// polyhedral features (its faces and edges, which boxes need for the clipped face contacts that
// keep a sliding box flat on a triangle mesh); working them out costs some 80 µs a box, most
// of what making a course's copy of its chunks used to cost. Built once per size and kept a
// while after their last collider goes, so the next course's copies of the same chunks find
// them ready. Main thread only, like the rest of physics.
#pragma once

#include <cstddef>
#include <memory>

#include <glm/vec3.hpp>

class btBoxShape;

namespace engine {

// The box of these half extents (metres, each at least 0), with the margin a box collider
// uses: Bullet's default, or half the thinnest half extent for thin boards. Never mutate it.
std::shared_ptr<btBoxShape> SharedBoxShape(const glm::vec3& halfExtents);

// Sizes kept now, in use or not (for tests and benchmarks).
size_t SharedBoxShapeCount();

}  // namespace engine
