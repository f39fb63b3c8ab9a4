#include "renderer/core/immediate.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "renderer/core/renderer_state.h"

namespace {

using namespace gfx::vertex;

constexpr gfx::VertexFormat kColoursAndCoords = kDiffuse | kSpecular | TexCoordSets(1);

struct LitVertex {
    static constexpr gfx::VertexFormat kFormat = kPosition | kNormal | kColoursAndCoords;

    Vec3 position;
    Vec3 normal;
    gfx::Argb diffuse, specular;
    float u, v;
};

struct UnlitVertex {
    static constexpr gfx::VertexFormat kFormat = kPosition | kColoursAndCoords;

    Vec3 position;
    gfx::Argb diffuse, specular;
    float u, v;
};

struct ScreenVertex {
    static constexpr gfx::VertexFormat kFormat = kScreenPosition | kColoursAndCoords;

    Vec3 position;
    float rhw;
    gfx::Argb diffuse, specular;
    float u, v;
};

AgPrimitiveMode currentMode = AgPrimitiveMode::Keep;

/// That of the last texture that a draw in texels found bound.
gfx::Float2 keptTextureSize{1, 1};

std::optional<gfx::Primitive> PrimitiveOf(AgPrimitiveMode mode) {
    switch (mode) {
        case AgPrimitiveMode::TriangleList: return gfx::Primitive::TriangleList;
        case AgPrimitiveMode::TriangleStrip: return gfx::Primitive::TriangleStrip;
        case AgPrimitiveMode::TriangleFan: return gfx::Primitive::TriangleFan;
        case AgPrimitiveMode::PointList: return gfx::Primitive::PointList;
        case AgPrimitiveMode::LineList: return gfx::Primitive::LineList;
        case AgPrimitiveMode::LineStrip: return gfx::Primitive::LineStrip;
        default: return std::nullopt;
    }
}

/// False without a device.
bool SetMode(AgPrimitiveMode mode) {
    if (!agDevice()) return false;
    if (PrimitiveOf(mode) || mode == AgPrimitiveMode::Rectangles) currentMode = mode;
    return true;
}

gfx::Argb PackColour(const Vec4& colour) {
    return agColourByte(colour.w) << 24 | agPackRgb(colour.Xyz());
}

/// The vertices last until the next conversion of the same kind, whose buffer keeps its room.
template <typename Record, typename Convert>
auto Converted(std::span<const Record> records, Convert convert) {
    static std::vector<decltype(convert(records.front()))> vertices;
    vertices.resize(records.size());
    std::ranges::transform(records, vertices.begin(), convert);
    return std::span(std::as_const(vertices));
}

template <typename Vertex>
void Draw(std::optional<gfx::Primitive> primitive, std::span<const Vertex> vertices, bool lit) {
    gfx::Device* device = agDevice();
    if (!device) return;
    if (!lit) device->State().lighting.enabled = false;
    device->SetVertexFormat(Vertex::kFormat);
    device->SetVertexProgram(nullptr);
    if (primitive && agPrimitiveCount(*primitive, static_cast<int>(vertices.size())) > 0) {
        device->DrawVertices(*primitive, vertices);
    }
}

/// Two triangles for each whole pair of opposite corners.
std::span<const ScreenVertex> Rectangles(std::span<const ScreenVertex> corners) {
    static std::vector<ScreenVertex> vertices;
    vertices.clear();
    for (std::size_t i = 0; i + 1 < corners.size(); i += 2) {
        for (const int corner : {0, 1, 2, 1, 3, 2}) {
            const ScreenVertex& column = corners[i + corner % 2];
            const ScreenVertex& row = corners[i + corner / 2];
            vertices.push_back(
                {{column.position.x, row.position.y, row.position.z}, 1, corners[i].diffuse, 0, column.u, row.v});
        }
    }
    return vertices;
}

template <typename Record>
void DrawScreen(std::span<const Record> records, gfx::Float2 coordUnit) {
    const std::span vertices = Converted(records, [coordUnit](const Record& r) {
        return ScreenVertex{r.position, r.rhw, PackColour(r.colour), 0, r.u / coordUnit.x, r.v / coordUnit.y};
    });
    if (currentMode == AgPrimitiveMode::Rectangles) {
        Draw(gfx::Primitive::TriangleList, Rectangles(vertices), false);
    } else {
        Draw(PrimitiveOf(currentMode), vertices, false);
    }
}

template <typename Record>
bool DrawInMode(AgPrimitiveMode mode, std::span<const Record> records, void (*draw)(std::span<const Record>)) {
    if (!SetMode(mode)) return false;
    draw(records);
    return true;
}

}  // namespace

bool agDrawPrimitives(AgPrimitiveMode mode, std::span<const AgLitRecord> records) {
    return DrawInMode(mode, records, agDrawLitRecords);
}

bool agDrawPrimitives(AgPrimitiveMode mode, std::span<const AgUnlitRecord> records) {
    return DrawInMode(mode, records, agDrawUnlitRecords);
}

bool agDrawPrimitives(AgPrimitiveMode mode, std::span<const AgScreenRecord> records) {
    return DrawInMode(mode, records, agDrawScreenRecords);
}

bool agDrawPrimitives(AgPrimitiveMode mode, std::span<const AgScreenPixelRecord> records) {
    return DrawInMode(mode, records, agDrawScreenPixelRecords);
}

void agDrawLitRecords(std::span<const AgLitRecord> records) {
    const std::span vertices = Converted(records, [](const AgLitRecord& r) {
        return LitVertex{r.position, r.normal, PackColour(r.colour), 0, r.u, r.v};
    });
    Draw(PrimitiveOf(currentMode), vertices, true);
}

void agDrawUnlitRecords(std::span<const AgUnlitRecord> records) {
    const std::span vertices = Converted(records, [](const AgUnlitRecord& r) {
        return UnlitVertex{r.position, PackColour(r.colour), 0, r.u, r.v};
    });
    Draw(PrimitiveOf(currentMode), vertices, false);
}

void agDrawScreenRecords(std::span<const AgScreenRecord> records) {
    DrawScreen(records, {1, 1});
}

void agDrawScreenPixelRecords(std::span<const AgScreenPixelRecord> records) {
    if (const gfx::TexturePtr& texture = agState().currentTexture) {
        keptTextureSize = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    DrawScreen(records, keptTextureSize);
}

int agPrimitiveCount(gfx::Primitive primitive, int vertexCount) {
    switch (primitive) {
        case gfx::Primitive::PointList: return vertexCount;
        case gfx::Primitive::LineList: return vertexCount / 2;
        case gfx::Primitive::LineStrip: return std::max(vertexCount - 1, 0);
        case gfx::Primitive::TriangleList: return vertexCount / 3;
        case gfx::Primitive::TriangleStrip:
        case gfx::Primitive::TriangleFan: return std::max(vertexCount - 2, 0);
    }
    return 0;
}

bool agSetDrawTransform(AgDrawTransform which, const Mat4& matrix) {
    if (!agDevice()) return false;
    if (which == AgDrawTransform::World) {
        agDevice()->State().world = matrix;
        agApplyViewProjection();
    } else if (which == AgDrawTransform::View) {
        agSetViewMatrix(matrix);
    }
    return true;
}

void agDrawBoxEdges(std::span<const Vec3, 8> corners, const Mat4& world) {
    constexpr std::array<std::uint16_t, 24> kEdges = {0, 1, 0, 2, 3, 1, 3, 2, 4, 5, 4, 6,
                                                      7, 5, 7, 6, 0, 4, 1, 5, 2, 6, 3, 7};
    gfx::Device* device = agDevice();
    if (!device) return;

    device->State().world = world;
    device->State().lighting.enabled = false;
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    device->SetVertexFormat(kPosition);
    device->SetVertexProgram(nullptr);
    device->DrawVertices(gfx::Primitive::LineList, corners, kEdges);
    device->State().lighting.enabled = true;
}
