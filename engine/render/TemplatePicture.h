// TemplatePicture: the portrait of an object template — a car model — drawn from its authored
// description, without instantiating it, so no component of it wakes up, registers or plays
// anything. Takes the meshes of its active objects' enabled MeshFilter and MeshRenderer
// pairs, posed as authored, tinted by each renderer's first material. Call it once content
// has loaded (the meshes of shapes are built then).
#pragma once

#include <vector>

#include "engine/render/Image.h"
#include "engine/render/MeshPicture.h"

namespace engine {

class ObjectTemplate;

std::vector<PictureMesh> TemplatePictureMeshes(const ObjectTemplate& source);
Image RenderTemplatePicture(const ObjectTemplate& source, const PictureView& view = {});

}  // namespace engine
