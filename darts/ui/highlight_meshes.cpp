/*
 * Builds the flat overlay shapes of the board's zones as strips of quads between two radii.
 * BuildHighlightMesh maps each shape to one or two bands, which go through AppendTopSegment or
 * AppendRing to AppendBand, and HighlightFacePoint turns every radius and angle into a point on
 * the face. Bands are appended to the same mesh, so a shape may consist of separate pieces.
 */
#include "darts/ui/highlight_meshes.h"

#include <cmath>

#include "engine/math/math.h"

namespace Ovrant::Darts::GameLogic::UI {

namespace {

// Half of a number's 360 / 20 = 18 degrees.
constexpr float kHalfSegmentDegrees = 9.0f;
// Slices per segment: enough that the arcs read round at phone resolution.
constexpr int kSegmentSlices = 6;
constexpr int kBullSlices = 40;
const engine::Vec3 kFaceNormal{0.0f, 0.0f, 1.0f};

// An annular sector from r0 to r1 between two angles (clockwise from the top).
void AppendBand(engine::Mesh& mesh, float r0, float r1, float fromDegrees, float toDegrees, int slices)
{
    // Indices count from the vertices already present, so a second band does not join up with the
    // first.
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int k = 0; k <= slices; ++k) {
        const float a = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(k) / static_cast<float>(slices);
        engine::Vertex inner;
        inner.position = HighlightFacePoint(r0, a);
        inner.normal = kFaceNormal;
        engine::Vertex outer = inner;
        outer.position = HighlightFacePoint(r1, a);
        mesh.AddVertex(inner);
        mesh.AddVertex(outer);
        if (k > 0) {
            // Vertices come in inner and outer pairs. In a first band, k = 1 gives i = 2 and the
            // quad 0, 1, 3, 2, which joins the previous pair to this one.
            const uint32_t i = base + static_cast<uint32_t>(k * 2);
            // The board face's winding, so both are culled alike.
            mesh.AddQuad(i - 2, i - 1, i + 1, i);
        }
    }
}

void AppendTopSegment(engine::Mesh& mesh, float r0, float r1)
{
    AppendBand(mesh, r0, r1, -kHalfSegmentDegrees, kHalfSegmentDegrees, kSegmentSlices);
}

void AppendRing(engine::Mesh& mesh, float r0, float r1)
{
    // The pair at 360 degrees repeats the place of the pair at 0, which closes the ring without
    // wrapping indices.
    AppendBand(mesh, r0, r1, 0.0f, 360.0f, kBullSlices);
}

const char* MeshName(HighlightShape shape)
{
    switch (shape) {
    case HighlightShape::SingleZone: return "HighlightSingleZone";
    case HighlightShape::DoubleZone: return "HighlightDoubleZone";
    case HighlightShape::TrippleZone: return "HighlightTrippleZone";
    case HighlightShape::SingleBullseye: return "HighlightSingleBullseye";
    case HighlightShape::Bullseye: return "HighlightBullseye";
    case HighlightShape::AllZone: return "HighlightAllZone";
    }
    return "Highlight";
}

}  // namespace

engine::Vec3 HighlightFacePoint(float radius, float degreesClockwise)
{
    const float a = degreesClockwise * engine::math::kDeg2Rad;
    // Sine is negated because +x is the thrower's left: 90 degrees clockwise gives (-radius, 0),
    // on the thrower's right.
    return {-std::sin(a) * radius, std::cos(a) * radius, 0.0f};
}

engine::MeshPtr BuildHighlightMesh(HighlightShape shape, const Battle::BoardRadii& radii)
{
    auto mesh = std::make_shared<engine::Mesh>(MeshName(shape));
    switch (shape) {
    case HighlightShape::SingleZone:
        // Two bands leave a gap for the triple ring between them.
        AppendTopSegment(*mesh, radii.OutterCircleRadius, radii.TrippleZoneInnerRadius);
        AppendTopSegment(*mesh, radii.TrippleZoneOutterRaidus, radii.DoubleZoneInnerRadius);
        break;
    case HighlightShape::DoubleZone:
        AppendTopSegment(*mesh, radii.DoubleZoneInnerRadius, radii.DoubleZoneOutterRadius);
        break;
    case HighlightShape::TrippleZone:
        AppendTopSegment(*mesh, radii.TrippleZoneInnerRadius, radii.TrippleZoneOutterRaidus);
        break;
    case HighlightShape::SingleBullseye:
        AppendRing(*mesh, radii.InnerCircleRadius, radii.OutterCircleRadius);
        break;
    case HighlightShape::Bullseye:
        // With an inner radius of 0 all inner vertices meet at the centre, and each quad narrows
        // to a triangle.
        AppendRing(*mesh, 0.0f, radii.InnerCircleRadius);
        break;
    case HighlightShape::AllZone:
        AppendTopSegment(*mesh, radii.OutterCircleRadius, radii.DoubleZoneOutterRadius);
        break;
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace Ovrant::Darts::GameLogic::UI
