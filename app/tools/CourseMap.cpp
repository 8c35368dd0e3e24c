/*
 * Draws a built course from above into a PNG, with a title, legend and scale bar. The course's
 * shapes are measured first, which fixes the scale and the `toPixel` mapping that the drawing of
 * the course shares. Painting then goes from back to front, since whatever is drawn later covers
 * what is there: grid lines, solid faces by height, finish, zones, gates and pads, orbs, then
 * markers and text. Drawing is done on a Canvas larger than the picture by Supersample, which
 * Downsampled averages down at the end. Two results are gathered on the way for the captions: the
 * template list and the number of side exits.
 */
#include "app/tools/CourseMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/geometric.hpp>
#include <map>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/render/Image.h"
#include "level/ConnectionPoint.h"
#include "level/CourseGeometry.h"
#include "level/CourseReport.h"
#include "level/StartingPositions.h"
#include "race/Collectible.h"
#include "race/EffectsZone.h"
#include "race/PickupBoost.h"

// A font of quads, to print the labels without a texture.
#include <stb/stb_easy_font.h>

namespace app {
namespace {

// Channels run from 0 to 1 and are clamped only when Downsampled turns them into bytes.
struct Rgb {
    float r, g, b;
};

Rgb Scaled(Rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }

constexpr int Supersample = 2;  // drawn at twice the size, averaged down: smooth edges
constexpr Rgb Background{0.11f, 0.13f, 0.17f};
constexpr Rgb GridLine{0.15f, 0.17f, 0.22f};
constexpr Rgb WallColour{0.62f, 0.62f, 0.66f};
constexpr Rgb ObstacleColour{0.85f, 0.18f, 0.16f};
constexpr Rgb RampColour{1.0f, 0.72f, 0.12f};
constexpr Rgb Text{0.92f, 0.93f, 0.95f};
constexpr Rgb Dim{0.62f, 0.65f, 0.72f};
constexpr Rgb ForkColour{1.0f, 0.83f, 0.2f};
// What the cars drive through.
constexpr Rgb BoostColour{0.18f, 0.78f, 0.96f};
constexpr Rgb OrbColour{1.0f, 0.85f, 0.25f};
constexpr Rgb GateColour{0.96f, 0.36f, 0.72f};
constexpr Rgb WingsColour{0.55f, 0.95f, 0.95f};
constexpr Rgb TiltColour{0.62f, 0.42f, 0.98f};
constexpr Rgb PushColour{0.55f, 0.75f, 1.0f};
constexpr Rgb RollColour{1.0f, 0.55f, 0.2f};
// Distinct road colours, handed out to templates in order of first appearance.
constexpr std::array<Rgb, 14> Palette{{{0.30f, 0.62f, 0.92f},
                                       {0.36f, 0.78f, 0.45f},
                                       {0.95f, 0.62f, 0.25f},
                                       {0.70f, 0.48f, 0.90f},
                                       {0.28f, 0.80f, 0.80f},
                                       {0.92f, 0.45f, 0.62f},
                                       {0.75f, 0.78f, 0.32f},
                                       {0.55f, 0.62f, 0.98f},
                                       {0.98f, 0.80f, 0.55f},
                                       {0.45f, 0.90f, 0.65f},
                                       {0.85f, 0.58f, 0.45f},
                                       {0.62f, 0.85f, 0.98f},
                                       {0.90f, 0.70f, 0.95f},
                                       {0.60f, 0.70f, 0.55f}}};

// A picture in memory, stored row by row from the top. Coordinates are canvas pixels, so callers
// multiply output pixels by Supersample first. Every shape ends in Blend, which drops whatever
// falls outside.
class Canvas {
public:
    Canvas(int width, int height)
        : width(width), height(height), pixels(static_cast<size_t>(width * height), Background) {}

    // Moves the pixel towards `c` by `alpha`: 1 replaces it, 0.25 goes a quarter of the way. The
    // bounds check is what lets Disc and Line run over the edge of the canvas.
    void Blend(int x, int y, Rgb c, float alpha) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        Rgb& p = pixels[static_cast<size_t>(y * width + x)];
        p = {p.r + (c.r - p.r) * alpha, p.g + (c.g - p.g) * alpha, p.b + (c.b - p.b) * alpha};
    }
    // A pixel that is only partly covered is painted in full: from 3.2 to 5.1 fills pixels 3, 4
    // and 5. Corners must come in ascending order, or nothing is drawn.
    void Rect(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1.0f) {
        for (int y = std::max(0, static_cast<int>(std::floor(y0)));
             y < std::min(height, static_cast<int>(std::ceil(y1))); ++y)
            for (int x = std::max(0, static_cast<int>(std::floor(x0)));
                 x < std::min(width, static_cast<int>(std::ceil(x1))); ++x)
                Blend(x, y, c, alpha);
    }
    // A convex polygon, either winding; `shade` gives each pixel's colour from its centre.
    template <class Shade>
    void Polygon(const std::vector<glm::vec2>& points, Shade shade) {
        if (points.size() < 3) return;
        glm::vec2 lo = points[0];
        glm::vec2 hi = points[0];
        float area = 0.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            lo = glm::min(lo, points[i]);
            hi = glm::max(hi, points[i]);
            const glm::vec2& a = points[i];
            const glm::vec2& b = points[(i + 1) % points.size()];
            // Adds up to twice the signed area, of which only the sign matters: it tells the
            // winding.
            area += a.x * b.y - a.y * b.x;
        }
        // Turns the edge test round for the opposite winding, so that inside is never negative.
        const float sign = area < 0.0f ? -1.0f : 1.0f;
        for (int y = std::max(0, static_cast<int>(lo.y)); y <= std::min(height - 1, static_cast<int>(hi.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(lo.x)); x <= std::min(width - 1, static_cast<int>(hi.x)); ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                bool inside = true;
                for (size_t i = 0; i < points.size() && inside; ++i) {
                    const glm::vec2& a = points[i];
                    const glm::vec2& b = points[(i + 1) % points.size()];
                    // The cross product tells on which side of the edge the pixel centre lies.
                    // Zero counts as inside, so two triangles sharing an edge leave no gap along
                    // it; painting such a pixel twice does no harm, as it is opaque.
                    inside = sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) >= 0.0f;
                }
                if (inside) Blend(x, y, shade(p), 1.0f);
            }
        }
    }
    void Disc(glm::vec2 centre, float radius, Rgb c, float alpha = 1.0f) {
        for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
            for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x)
                if (glm::distance(glm::vec2(x + 0.5f, y + 0.5f), centre) <= radius) Blend(x, y, c, alpha);
    }
    void Line(glm::vec2 a, glm::vec2 b, float thickness, Rgb c) {
        // Discs are set half a thickness apart, close enough to merge into a line: 30 pixels at
        // thickness 3 takes 20 steps. At least one step keeps the division below valid when both
        // ends coincide.
        const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / (thickness * 0.5f)));
        for (int i = 0; i <= steps; ++i)
            Disc(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)), thickness * 0.5f, c);
    }
    // Text from stb's quad font, `size` canvas pixels per font pixel; returns its width.
    float Print(float x, float y, const std::string& text, float size, Rgb c) {
        // Each character can take several quads of 64 bytes, so the buffer grows with the text.
        std::vector<char> buffer(text.size() * 300 + 64);
        // stb takes a non-const pointer, so it gets a copy.
        std::string copy = text;
        const int quads =
            stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
        const float* v = reinterpret_cast<const float*>(buffer.data());
        for (int q = 0; q < quads; ++q) {
            const float* quad = v + q * 16;  // 4 vertices of x, y, z, colour
            // Vertices are four floats apart, so 0 and 8 start the first and third vertex, which
            // are opposite corners of the quad. The font's y runs downwards like the canvas's, so
            // nothing has to be flipped.
            Rect(x + quad[0] * size, y + quad[1] * size, x + quad[8] * size, y + quad[9] * size, c);
        }
        return static_cast<float>(stb_easy_font_width(copy.data())) * size;
    }

    // Averages Supersample × Supersample blocks into an opaque picture.
    engine::Image Downsampled() const {
        // An edge that covers two pixels of a 2 × 2 block comes out halfway between the two
        // colours, which is what smooths it.
        engine::Image image;
        image.width = width / Supersample;
        image.height = height / Supersample;
        image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                Rgb sum{0, 0, 0};
                for (int dy = 0; dy < Supersample; ++dy)
                    for (int dx = 0; dx < Supersample; ++dx) {
                        const Rgb& p =
                            pixels[static_cast<size_t>((y * Supersample + dy) * width + x * Supersample + dx)];
                        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
                    }
                const float n = static_cast<float>(Supersample * Supersample);
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
                uint8_t* out = &image.rgba[at * 4];
                // Clamping keeps the value within a byte, and the added 0.5 rounds instead of
                // cutting off: 0.5 becomes 128.
                out[0] = static_cast<uint8_t>(std::clamp(sum.r / n, 0.0f, 1.0f) * 255.0f + 0.5f);
                out[1] = static_cast<uint8_t>(std::clamp(sum.g / n, 0.0f, 1.0f) * 255.0f + 0.5f);
                out[2] = static_cast<uint8_t>(std::clamp(sum.b / n, 0.0f, 1.0f) * 255.0f + 0.5f);
                out[3] = 255;
            }
        return image;
    }

private:
    int width;
    int height;
    std::vector<Rgb> pixels;
};

// `pattern` must take exactly one double. Text beyond 63 characters is cut off.
std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

bool WriteCourseMap(const level::LevelGenerator& generator, int32_t levelNumber, const std::string& file,
                    std::string& error) {
    const auto& chunks = generator.Chunks();
    // Taken as a copy of our own, because the volumes left out are erased from it. That happens
    // before the bounds are measured, or those nets would widen the map and shrink the road.
    std::vector<level::CourseShape> shapes = level::CourseShapes(generator);
    // Game-over volumes are wide nets below the road; they stay out of the picture.
    std::erase_if(shapes, [](const level::CourseShape& s) { return s.trigger && s.object->CompareTag("GameOver"); });

    // Bounds on the ground plane: the y of these vectors holds world z. They start inside out, so
    // the first shape sets both.
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    float lowY = 1e30f;
    float highY = -1e30f;
    for (const level::CourseShape& shape : shapes) {
        lo = glm::min(lo, glm::vec2(shape.lo.x, shape.lo.z));
        hi = glm::max(hi, glm::vec2(shape.hi.x, shape.hi.z));
        // Only ground sets the height range, so a tall wall does not flatten the shading of the
        // road.
        if (!level::IsGround(shape)) continue;
        lowY = std::min(lowY, shape.lo.y);
        highY = std::max(highY, shape.hi.y);
    }
    // With nothing measured the bounds are still inside out; they collapse to a point so that the
    // sums below stay finite.
    if (shapes.empty()) lo = hi = glm::vec2(0.0f);
    if (lowY > highY) lowY = highY = 0.0f;
    // The margin also guarantees an extent of at least 20 m each way, so the divisions for the
    // scale cannot be by zero.
    lo -= glm::vec2(10.0f);
    hi += glm::vec2(10.0f);

    // Metres to output pixels: the whole course fits about 2400 px tall and 900 px wide.
    const glm::vec2 extent = hi - lo;
    // The tighter direction decides: 1200 m deep and 300 m wide allow 2 and 3 pixels per metre, so
    // 2 is used. The lower limit of 0.4 lets a very long course grow past 2400 pixels rather than
    // become unreadable.
    const float scale = std::clamp(std::min(2400.0f / extent.y, 900.0f / extent.x), 0.4f, 4.0f);
    const float left = 24.0f;
    const float top = 84.0f;
    const float legendLeft = left + extent.x * scale + 96.0f;  // room for the FINISH label
    const int outWidth = static_cast<int>(std::max(legendLeft + 250.0f, 760.0f));
    // The 70 pixels at the bottom hold the scale bar.
    const int outHeight = static_cast<int>(top + std::max(extent.y * scale, 480.0f) + 70.0f);
    // Positions below are worked out in output pixels; this factor takes them to canvas pixels.
    const float s = static_cast<float>(Supersample);
    Canvas canvas(outWidth * Supersample, outHeight * Supersample);
    // World x runs to the right, and z is flipped, so a course running along +z climbs the picture
    // from bottom to top.
    auto toPixel = [&](float x, float z) {
        return glm::vec2((left + (x - lo.x) * scale) * s, (top + (hi.y - z) * scale) * s);
    };

    // A faint 50 m grid.
    for (float x = std::ceil(lo.x / 50.0f) * 50.0f; x <= hi.x; x += 50.0f) {
        const glm::vec2 p = toPixel(x, 0);
        // Two canvas pixels wide, which is one pixel in the finished picture.
        canvas.Rect(p.x - 1, top * s, p.x + 1, toPixel(0, lo.y).y, GridLine);
    }
    for (float z = std::ceil(lo.y / 50.0f) * 50.0f; z <= hi.y; z += 50.0f) {
        const glm::vec2 p = toPixel(0, z);
        canvas.Rect(toPixel(lo.x, 0).x, p.y - 1, toPixel(hi.x, 0).x, p.y + 1, GridLine);
    }

    // Colours by template, in order of first appearance.
    std::vector<const engine::ObjectTemplate*> legend;
    // Looks the chunk's template up in `legend`, adding it if it is new; its place there picks the
    // colour. After 14 templates the colours start again, so the fifteenth shares the first one's.
    auto colourOf = [&](size_t chunk) {
        const engine::ObjectTemplate* source = chunks[chunk].source;
        auto it = std::find(legend.begin(), legend.end(), source);
        if (it == legend.end()) it = legend.insert(legend.end(), source);
        return Palette[static_cast<size_t>(it - legend.begin()) % Palette.size()];
    };
    // Called for its side effect: it fills the legend in course order. Otherwise the order would
    // follow the faces, which are drawn by height.
    for (size_t i = 0; i < chunks.size(); ++i) colourOf(i);

    // Every face that shows from above, lowest first, so what passes over another is drawn on
    // top: the shapes' real outlines.
    struct Face {
        uint32_t shape;
        uint32_t triangle;
        float height;
    };
    std::vector<Face> faces;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const level::CourseShape& shape = shapes[i];
        if (shape.trigger) continue;
        for (size_t t = 0; t < shape.TriangleCount(); ++t) {
            // For a unit normal this leaves out faces within about 3° of upright.
            if (std::abs(shape.Normal(t).y) < 0.05f) continue;  // upright: a line from above
            // The mean height of the corners stands for the whole triangle when sorting.
            const float height = (shape.corners[t * 3].y + shape.corners[t * 3 + 1].y + shape.corners[t * 3 + 2].y) / 3;
            faces.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(t), height});
        }
    }
    // Stable, so faces at equal height keep the order of the shapes.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.height < b.height; });
    // At least 1 m, so a flat course does not divide by zero.
    const float heightRange = std::max(highY - lowY, 1.0f);
    std::vector<glm::vec2> points(3);
    for (const Face& face : faces) {
        const level::CourseShape& shape = shapes[face.shape];
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3& p = shape.corners[face.triangle * 3 + k];
            points[k] = toPixel(p.x, p.z);
        }
        // From 0.7 at the lowest ground to 1 at the highest, 0.85 midway. The clamp is for walls,
        // which may reach beyond the ground's range.
        const float shade = 0.7f + 0.3f * std::clamp((face.height - lowY) / heightRange, 0.0f, 1.0f);
        Rgb colour = Scaled(WallColour, shade);
        // The same layer as the ObstacleMask of the autopilot. It is tested before ground, and
        // obstacles and ramps keep their full colour whatever their height.
        if (shape.layer == 9) {
            colour = ObstacleColour;
        } else if (level::IsGround(shape)) {
            // A surface climbing towards +z has a normal leaning back towards -z. With a unit
            // normal, -0.08 is a slope of about 4.6°: a 5° rise counts as a ramp, a 4° one keeps
            // its road colour.
            const glm::vec3 n = shape.Normal(face.triangle);
            // Faces that rise along the course (which runs along +z) are ramps and kickers.
            const bool rising = n.y > level::UpFacing && n.z < -0.08f;
            colour = rising ? RampColour : Scaled(colourOf(shape.chunk), shade);
        }
        canvas.Polygon(points, [&](glm::vec2) { return colour; });
    }
    // The finish: a chequered band, 2 m squares.
    for (const level::CourseShape& shape : shapes) {
        if (!shape.trigger || !shape.box || !shape.object->CompareTag("Finish")) continue;
        std::vector<glm::vec2> band;
        for (const glm::vec3& corner : shape.box->TopFace()) band.push_back(toPixel(corner.x, corner.z));
        // In canvas pixels: 8 at a scale of 2. The squares are counted from the canvas corner, so
        // they stay upright even when the band is turned.
        const float square = 2.0f * scale * s;
        canvas.Polygon(band, [&](glm::vec2 p) {
            const int cx = static_cast<int>(std::floor(p.x / square));
            const int cy = static_cast<int>(std::floor(p.y / square));
            return (cx + cy) % 2 == 0 ? Rgb{0.05f, 0.05f, 0.05f} : Rgb{0.97f, 0.97f, 0.97f};
        });
    }

    // What the cars drive through: zones and flight volumes as tinted areas (seen from above,
    // what they cover), then boost pads, gates and orbs over them.
    for (const level::CourseShape& shape : shapes) {
        if (!shape.trigger) continue;
        const engine::SceneObject& o = *shape.object;
        Rgb colour{};
        // Staying at zero means there is nothing to show, and the shape is skipped below.
        float alpha = 0.0f;
        if (const auto* zone = o.GetComponent<race::EffectsZone>()) {
            // The first property that applies gives the tint, so a zone that both tilts and pushes
            // shows as tilting. A zone with none of the three is not drawn.
            if (zone->overrideFrameOfReference) colour = TiltColour, alpha = 0.22f;
            else if (zone->barrelRotations != 0) colour = RollColour, alpha = 0.55f;
            else if (zone->zoneForce != glm::vec3(0.0f)) colour = PushColour, alpha = 0.18f;
        } else if (o.CompareTag("FullFlight") || o.CompareTag("FallingFlight")) {
            colour = WingsColour, alpha = 0.7f;
        } else if (o.CompareTag("NoFlight")) {
            colour = WingsColour, alpha = 0.3f;
        }
        if (alpha <= 0.0f) continue;
        // Taken from the bounds, so a turned volume shows as the upright rectangle around it. The
        // far edge, hi.z, is the top one in the picture.
        const glm::vec2 a = toPixel(shape.lo.x, shape.hi.z), b = toPixel(shape.hi.x, shape.lo.z);
        canvas.Rect(a.x, a.y, b.x, b.y, colour, alpha);
    }
    // A second pass over the same shapes, so gates and pads lie on top of the tints whatever their
    // order in the list.
    for (const level::CourseShape& shape : shapes) {
        if (!shape.trigger || !shape.box) continue;
        const engine::SceneObject& o = *shape.object;
        static constexpr const char* Gates[] = {"x1", "x2", "x3", "x4", "x5"};
        int gate = 0;
        for (int n = 1; n <= 5; ++n)
            if (o.CompareTag(Gates[n - 1])) gate = n;
        const bool pad = o.GetComponent<race::PickupBoost>() != nullptr;
        if (!gate && !pad) continue;
        std::vector<glm::vec2> face;
        for (const glm::vec3& corner : shape.box->TopFace()) face.push_back(toPixel(corner.x, corner.z));
        // A shape that is both gate and boost is coloured as a gate.
        canvas.Polygon(face, [&](glm::vec2) { return gate ? GateColour : BoostColour; });
        if (gate) {
            // The near edge, lo.z, is the lower one in the picture, so the label goes just below
            // the gate.
            const glm::vec2 at = toPixel(shape.box->center.x, shape.lo.z);
            canvas.Print(at.x - 5 * s, at.y + 3 * s, Gates[gate - 1], 1.6f * s, Text);
        }
    }
    // Orbs are found through the placed chunks rather than the shapes; a chunk whose instance is
    // gone is passed over.
    for (const level::PlacedChunk& chunk : chunks)
        if (const engine::SceneObject* instance = chunk.instance.Get())
            for (const race::Collectible* orb : instance->GetComponentsInChildren<race::Collectible>()) {
                const glm::vec3 p = orb->GetTransform().Position();
                // Never smaller than 2 output pixels: at a scale of 0.4 a radius of 0.9 m would be
                // a third of a pixel.
                canvas.Disc(toPixel(p.x, p.z), std::max(0.9f * scale, 2.0f) * s, OrbColour);
            }

    // The grid, forks and labels.
    if (!chunks.empty() && chunks.front().instance) {
        if (const auto* grid = chunks.front().instance->GetComponent<level::StartingPositions>()) {
            for (size_t i = 0; i < grid->Positions.size(); ++i) {
                if (!grid->Positions[i]) continue;
                const glm::vec3 p = grid->Positions[i]->GetTransform().Position();
                // The last slot is the player's. It is told by its index, so empty slots before it
                // change nothing.
                const bool player = i + 1 == grid->Positions.size();
                canvas.Disc(toPixel(p.x, p.z), std::max(1.2f * scale, 2.5f) * s, player ? ForkColour : Text);
            }
        }
        const glm::vec3 origin = chunks.front().instance->GetTransform().Position();
        const glm::vec2 at = toPixel(origin.x, origin.z);
        // The sideways offset is 14 m and grows with the scale, so the label stays equally far
        // from the start on the ground.
        canvas.Print(at.x + 14 * scale * s, at.y - 10 * s, "START", 2.0f * s, Text);
    }
    for (const level::CourseShape& shape : shapes) {
        if (!shape.trigger || !shape.object->CompareTag("Finish")) continue;
        // Begins 2 m to the right of the finish, level with its middle; the 96 pixels left before
        // the legend are for this text.
        const glm::vec2 at = toPixel(shape.hi.x + 2.0f, (shape.lo.z + shape.hi.z) / 2);
        canvas.Print(at.x, at.y - 8 * s, "FINISH", 2.0f * s, Text);
    }
    // Counted while they are drawn, which is why the title comes after this loop.
    int forks = 0;
    for (const level::PlacedChunk& chunk : chunks) {
        if (!chunk.instance) continue;
        for (const auto* point : chunk.instance->GetComponentsInChildren<level::ConnectionPoint>()) {
            // The primary exit carries the main course on, so only the other exits are marked as
            // forks.
            if (!point->IsExit() || point->Order == level::ConnectionPointOrder::Primary) continue;
            const glm::vec3 p = point->GetTransform().Position();
            // The line shows where the exit leads: 8 m along its forward direction.
            const glm::vec3 ahead = p + point->GetTransform().Forward() * 8.0f;
            canvas.Line(toPixel(p.x, p.z), toPixel(ahead.x, ahead.z), 1.5f * s, ForkColour);
            canvas.Disc(toPixel(p.x, p.z), 4.0f * s, ForkColour);
            ++forks;
        }
    }

    // Title, legend and scale bar.
    const level::CourseReport report = level::ReportCourse(generator);
    canvas.Print(left * s, 14 * s, "Level " + std::to_string(levelNumber), 3.0f * s, Text);
    canvas.Print(left * s, 44 * s,
                 std::to_string(chunks.size()) + " chunks, main course " +
                     Format("%.0f m", level::MainCourseLength(generator)) + ", " + std::to_string(forks) +
                     " side exit" + (forks == 1 ? "" : "s"),
                 1.6f * s, Dim);
    canvas.Print(left * s, 62 * s, report.FingerprintLine(), 1.6f * s, Dim);
    const float legendX = legendLeft * s;
    float legendY = top * s;
    for (size_t i = 0; i < legend.size(); ++i) {
        // Must use the same index and wrap-around as colourOf, or the swatches would no longer
        // match the roads.
        canvas.Rect(legendX, legendY, legendX + 14 * s, legendY + 14 * s, Palette[i % Palette.size()]);
        // A chunk placed without a template still has an entry, shown as "?".
        canvas.Print(legendX + 20 * s, legendY + 2 * s, legend[i] ? legend[i]->Id() : "?", 1.6f * s, Text);
        legendY += 22 * s;
    }
    legendY += 12 * s;
    // Uses the constants the drawing uses, so a changed colour shows up here too. Two entries
    // serve double duty: the fork colour also marks the player's slot, and the text colour the
    // other grid slots.
    const std::pair<Rgb, const char*> keys[] = {
        {WallColour, "wall, barrier"}, {RampColour, "ramp"}, {ObstacleColour, "obstacle"},
        {ForkColour, "side exit / your car"}, {Text, "grid slot"}, {BoostColour, "boost pad"},
        {OrbColour, "orb"}, {GateColour, "multiplier gate"}, {WingsColour, "wings out / in"},
        {TiltColour, "zone: tilts \"down\""}, {PushColour, "zone: updraft"}, {RollColour, "zone: barrel roll"}};
    for (const auto& key : keys) {
        canvas.Rect(legendX, legendY, legendX + 14 * s, legendY + 14 * s, key.first);
        canvas.Print(legendX + 20 * s, legendY + 2 * s, key.second, 1.6f * s, Dim);
        legendY += 22 * s;
    }
    canvas.Print(legendX, legendY + 8 * s, "darker: lower", 1.6f * s, Dim);
    // The length of 100 m in canvas pixels: at a scale of 2 it is 400, or 200 in the finished
    // picture.
    const float bar = 100.0f * scale * s;
    const float barY = (static_cast<float>(outHeight) - 36.0f) * s;
    canvas.Rect(left * s, barY, left * s + bar, barY + 5 * s, Text);
    // The end ticks stand 6 output pixels above the bar and lie within its length, so the outer
    // edges are exactly 100 m apart.
    canvas.Rect(left * s, barY - 6 * s, left * s + 2 * s, barY + 5 * s, Text);
    canvas.Rect(left * s + bar - 2 * s, barY - 6 * s, left * s + bar, barY + 5 * s, Text);
    canvas.Print(left * s + bar + 10 * s, barY - 3 * s, "100 m", 1.8f * s, Text);

    // A failed write comes back as false, with the reason passed on through `error`.
    return engine::WritePng(canvas.Downsampled(), file, &error);
}

}  // namespace app
