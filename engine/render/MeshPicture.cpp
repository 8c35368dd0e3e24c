/*
 * Draws meshes into an image on the CPU, without a graphics device. RenderMeshPicture drops empty
 * parts, lets Frame choose a camera and fit the result to the picture, then transforms and lights
 * the vertices of each part and passes its triangles to Fill. Fill writes into depth and colour
 * buffers shared by all parts, so the drawing order matters for see-through ones. At the end the
 * samples are averaged into pixels.
 */
#include "engine/render/MeshPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Mesh.h"

namespace engine {
namespace {

struct Vertex {
    glm::vec2 screen;  // samples, y down
    float depth;       // view-space distance, for the depth test
    glm::vec4 color;   // lit, with alpha
    bool facesAway;    // its normal points away from the camera
};

// The camera that sees every vertex: looking along `direction` from far enough back, with
// the projected extent then fitted to the picture by a scale and shift.
struct Framing {
    // The scale and shift apply after the perspective division: ndc * scale + shift.
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 shift{0.0f};
};

// Works in two passes over the vertices: their world box places the camera, then their projected
// extent gives the scale and shift. The meshes must be non-null, which the caller's filtering
// ensures.
Framing Frame(std::span<const PictureMesh> meshes, const PictureView& view, int width, int height) {
    glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const PictureMesh& part : meshes)
        for (const glm::vec3& p : part.mesh->positions) {
            const glm::vec3 world(part.model * glm::vec4(p, 1.0f));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
    Framing framing;
    // Without a vertex the limits are still crossed over, and the identity framing is returned.
    if (low.x > high.x) return framing;
    const glm::vec3 center = (low + high) * 0.5f;
    // Half the box's diagonal, the radius of a sphere around all vertices. The minimum keeps a
    // single point from putting the camera on top of it.
    const float radius = std::max(glm::length(high - low) * 0.5f, 1e-3f);
    const glm::vec3 forward = glm::normalize(view.viewDirection);
    const float halfFov = glm::radians(view.fieldOfView) * 0.5f;
    // At radius / sin(halfFov) the sphere just touches the view cone; one more radius is slack.
    // With radius 1 and a field of view of 60 degrees the distance is 1 / 0.5 + 1 = 3, the sphere
    // lies between depths 2 and 4, and the near and far planes below fall at 1 and 5.
    const float distance = radius / std::sin(halfFov) + radius;
    // Looking almost straight up or down, +y would be nearly parallel to the view and give no
    // usable sideways axis, so +z takes its place.
    const glm::vec3 up = std::fabs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Left-handed, as the game's cameras: the view looks along its +z.
    framing.view = glm::lookAtLH(center - forward * distance, center, up);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    framing.projection = glm::perspectiveLH_NO(2.0f * halfFov, aspect, std::max(distance - 2.0f * radius, 1e-3f),
                                          distance + 2.0f * radius);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const PictureMesh& part : meshes) {
        const glm::mat4 toClip = framing.projection * framing.view * part.model;
        for (const glm::vec3& p : part.mesh->positions) {
            const glm::vec4 clip = toClip * glm::vec4(p, 1.0f);
            // w is the view depth here and stays positive, since the camera stands outside the
            // sphere.
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    }
    // Keeps the division below finite when the vertices project onto a line or a point.
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-4f));
    const float room = 2.0f * (1.0f - 2.0f * view.margin);
    // The smaller ratio keeps the proportions and fits both axes. A margin of 0.1 leaves room 1.6
    // of the 2 units; an extent of 0.8 by 0.4 allows 2 and 4, so the scale is 2.
    const float fit = std::min(room / extent.x, room / extent.y);
    framing.scale = glm::vec2(fit);
    // Brings the middle of the extent to 0 after scaling: a middle of 0.1 with scale 2 needs a
    // shift of -0.2.
    framing.shift = -(lo + hi) * 0.5f * fit;
    return framing;
}

glm::vec4 ToVec(Color c) { return {c.r, c.g, c.b, c.a}; }

// Fills one triangle into the sample buffers, depth-tested, colours interpolated. The edge
// functions step by constants along a row: no multiplication per sample.
void Fill(const Vertex& a, const Vertex& b, const Vertex& c, int width, int height, std::vector<float>& depth,
          std::vector<glm::vec4>& color) {
    // Twice the signed area, its sign given by the winding. Dividing the edge functions by it
    // makes the weights positive inside for either winding; a triangle with almost no area is
    // skipped before that division.
    const float area = (b.screen.x - a.screen.x) * (c.screen.y - a.screen.y) -
                       (b.screen.y - a.screen.y) * (c.screen.x - a.screen.x);
    if (std::fabs(area) < 1e-8f) return;
    // The triangle's bounding box, cut to the buffer so that the indices below stay in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.screen.x, b.screen.x, c.screen.x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.screen.x, b.screen.x, c.screen.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.screen.y, b.screen.y, c.screen.y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.screen.y, b.screen.y, c.screen.y}))));
    if (x0 > x1 || y0 > y1) return;
    const float inverse = 1.0f / area;
    // wa(p) = ((b - p) × (c - p)) / area, and the same for wb: linear in p.
    const float waX = -(c.screen.y - b.screen.y) * inverse, waY = (c.screen.x - b.screen.x) * inverse;
    const float wbX = -(a.screen.y - c.screen.y) * inverse, wbY = (a.screen.x - c.screen.x) * inverse;
    // Weights are taken at the sample's centre, hence the half.
    const glm::vec2 start(static_cast<float>(x0) + 0.5f, static_cast<float>(y0) + 0.5f);
    const float waStart = ((b.screen.x - start.x) * (c.screen.y - start.y) - (b.screen.y - start.y) * (c.screen.x - start.x)) * inverse;
    const float wbStart = ((c.screen.x - start.x) * (a.screen.y - start.y) - (c.screen.y - start.y) * (a.screen.x - start.x)) * inverse;
    const bool opaque = a.color.a >= 0.999f && b.color.a >= 0.999f && c.color.a >= 0.999f;
    for (int y = y0; y <= y1; ++y) {
        const float rows = static_cast<float>(y - y0);
        float wa = waStart + waY * rows;
        float wb = wbStart + wbY * rows;
        size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x0);
        for (int x = x0; x <= x1; ++x, wa += waX, wb += wbX, ++index) {
            // The three weights add up to 1, so the third needs no edge function of its own.
            const float wc = 1.0f - wa - wb;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
            const float z = wa * a.depth + wb * b.depth + wc * c.depth;
            // At equal depth the surface drawn first stays.
            if (z >= depth[index]) continue;
            const glm::vec4 shade = wa * a.color + wb * b.color + wc * c.color;
            // See-through surfaces write depth too, so anything drawn later behind them is
            // skipped. That is why opaque parts have to come first.
            depth[index] = z;
            // See-through parts (glass) blend over what is behind them.
            color[index] = opaque ? shade : glm::mix(color[index], glm::vec4(glm::vec3(shade), 1.0f), shade.a);
        }
    }
}

}  // namespace

Image RenderMeshPicture(std::span<const PictureMesh> meshes, const PictureView& view) {
    // Samples along one side of a pixel: 256 pixels at 4 make a buffer 1024 wide, with 16 samples
    // a pixel.
    const int samples = std::max(1, view.supersample);
    const int width = std::max(1, view.width) * samples;
    const int height = std::max(1, view.height) * samples;
    // The largest float marks a sample nothing has covered; the averaging at the end tests for
    // exactly this value.
    std::vector<float> depth(static_cast<size_t>(width) * static_cast<size_t>(height), std::numeric_limits<float>::max());
    std::vector<glm::vec4> color(depth.size(), glm::vec4(0.0f));
    std::vector<PictureMesh> parts;
    // Frame and the drawing loop use the mesh pointer unchecked, so null ones must go here.
    for (const PictureMesh& part : meshes)
        if (part.mesh && !part.mesh->positions.empty()) parts.push_back(part);
    const Framing framing = Frame(parts, view, width, height);
    const glm::vec3 toLight = glm::normalize(view.toLight);
    // The last column of the inverse view matrix is the camera's position in the world.
    const glm::vec3 eye(glm::inverse(framing.view)[3]);
    std::vector<Vertex> vertices;
    // Opaque parts first, so see-through ones blend over them.
    std::stable_sort(parts.begin(), parts.end(), [](const PictureMesh& a, const PictureMesh& b) {
        // Compares two truth values, so opaque tints sort to the front; the stable sort keeps the
        // given order within both groups.
        return (a.tint.a >= 0.999f) > (b.tint.a >= 0.999f);
    });
    for (const PictureMesh& part : parts) {
        const Mesh& mesh = *part.mesh;
        const glm::mat4 toView = framing.view * part.model;
        // The inverse transpose keeps normals at right angles to their surface when the model is
        // scaled unevenly.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.model)));
        vertices.resize(mesh.positions.size());
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const glm::vec4 viewPosition = toView * glm::vec4(mesh.positions[i], 1.0f);
            const glm::vec4 clip = framing.projection * viewPosition;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w * framing.scale + framing.shift;
            // Maps -1..1 to the buffer and turns y over: ndc y = 1 is the top row, 0.
            vertices[i].screen = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                                  (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
            vertices[i].depth = viewPosition.z;
            glm::vec4 surface = ToVec(part.tint);
            // Vertices past the end of the colour list show the tint alone.
            if (i < mesh.colors.size()) {
                const Color32 c = mesh.colors[i];
                surface *= glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
            }
            float diffuse = 0.6f;  // a mesh without normals is lit evenly
            vertices[i].facesAway = false;
            if (i < mesh.normals.size()) {
                const glm::vec3 normal = glm::normalize(normalMatrix * mesh.normals[i]);
                diffuse = std::max(glm::dot(normal, toLight), 0.0f);
                const glm::vec3 worldPosition(part.model * glm::vec4(mesh.positions[i], 1.0f));
                // Facing is judged by the normal against the line from the eye, not by winding;
                // double-sided parts never face away.
                vertices[i].facesAway = !part.doubleSided && glm::dot(normal, worldPosition - eye) > 0.0f;
            }
            const glm::vec3 light = glm::vec3(ToVec(view.ambientColor)) + glm::vec3(ToVec(view.lightColor)) * diffuse;
            // Light can add up to more than 1, so colours are capped; alpha is left unlit.
            vertices[i].color = glm::vec4(glm::min(glm::vec3(surface) * light, glm::vec3(1.0f)), surface.a);
        }
        // Drops an incomplete last triangle: 8 indices become 6.
        const size_t count = mesh.indices.size() / 3 * 3;
        for (size_t t = 0; t < count; t += 3) {
            const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
            // A triangle that names a vertex the mesh lacks is skipped, which keeps the reads
            // below in range.
            if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;
            // A closed solid's far side is hidden by its near side anyway.
            if (vertices[ia].facesAway && vertices[ib].facesAway && vertices[ic].facesAway) continue;
            Fill(vertices[ia], vertices[ib], vertices[ic], width, height, depth, color);
        }
    }
    // Each pixel: the mean of its samples, colours weighted by their cover.
    Image image;
    image.width = std::max(1, view.width);
    image.height = std::max(1, view.height);
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    const glm::vec4 background = ToVec(view.background);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            glm::vec3 sum(0.0f);
            float cover = 0.0f;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const size_t index = static_cast<size_t>(y * samples + sy) * static_cast<size_t>(width) +
                                         static_cast<size_t>(x * samples + sx);
                    const bool hit = depth[index] != std::numeric_limits<float>::max();
                    const glm::vec4 sample = hit ? color[index] : background;
                    // Weighting by alpha keeps clear samples from darkening edges. With 2 by 2
                    // samples, one opaque red and three clear, the sum is red and the cover 1: the
                    // pixel stays full red with alpha 1 / 4, stored as 64.
                    sum += glm::vec3(sample) * sample.a;
                    cover += sample.a;
                }
            const float n = static_cast<float>(samples * samples);
            // A pixel with no cover at all becomes transparent black instead of dividing by zero.
            const glm::vec3 rgb = cover > 0.0f ? sum / cover : glm::vec3(0.0f);
            uint8_t* out = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
            for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(cover / n, 0.0f, 1.0f) * 255.0f));
        }
    return image;
}

}  // namespace engine
