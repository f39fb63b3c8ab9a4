#include <algorithm>

#include "renderer/core/colours.h"
#include "renderer/core/immediate.h"
#include "renderer/core/render_states.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/mesh_set.h"
#include "renderer/objects/model_instance.h"
#include "renderer/objects/node.h"
#include "renderer/particles/particle_steps.h"
#include "renderer/textures/texture_record.h"

namespace {

using enum AgRenderStateId;

/// A life runs from frame 0 to this frame of an over-life curve.
constexpr float kLifeFrames = 30.0f;

struct QuadVertex {
    static constexpr gfx::VertexFormat kFormat =
        gfx::vertex::kPosition | gfx::vertex::kDiffuse | gfx::vertex::TexCoordSets(1);

    Vec3 position;
    gfx::Argb colour;
    float u, v;
};

struct StreakVertex {
    static constexpr gfx::VertexFormat kFormat = gfx::vertex::kPosition | gfx::vertex::kDiffuse;

    Vec3 position;
    gfx::Argb colour;
};

struct TextureWindow {
    float left = 0, top = 0, right = 1, bottom = 1;
};

Vec3 agRotate2D(const Vec3& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

const TextureRecord* FirstFrame(const AgMeshSet& meshSet, std::int32_t texture) {
    return meshSet.textures.Loaded() ? meshSet.textures.Handles()[texture] : nullptr;
}

/// How a particle of one emitter looks at its age.
class Looks {
public:
    Looks(const Emitter& emitter, const AgMaterialLayer& layer)
        : emitter_(emitter),
          definition_(*emitter.definition),
          image_(*emitter.instance->meshSet->image),
          texture_(image_.textures[layer.texture]),
          firstFrame_(FirstFrame(*emitter.instance->meshSet, layer.texture)) {}

    gfx::TexturePtr Texture(const Particle& particle) const {
        return agGetTextureAt(firstFrame_, FrameOf(particle, texture_.Animated() ? texture_.frameCount : 1));
    }

    /// 0..255.
    Vec4 Colour(const Particle& particle) const {
        const float lived = Lived(particle);
        Vec4 colour = particle.colour;
        if (definition_.useColourOverLife) {
            colour = Times(colour, agEvalCurveVec4(definition_.colourOverLife, image_.envelopes, lived * kLifeFrames));
        }
        if (lived > emitter_.fadeOutStart) colour.w *= (1 - lived) / (1 - emitter_.fadeOutStart);
        if (lived < emitter_.fadeIn) colour.w *= lived / emitter_.fadeIn;
        colour.w *= 1 - emitter_.transparency;
        Vec4Clamp(colour, colour, 0, 255);
        return colour;
    }

    float Size(const Particle& particle) const {
        if (!definition_.useSizeOverLife) return particle.size;
        return particle.size *
               agEvalCurveValue(definition_.sizeOverLife, image_.envelopes, Lived(particle) * kLifeFrames);
    }

    TextureWindow Window(const Particle& particle) const {
        if (!definition_.useSpriteSheet) return {};
        const AgSpriteSheet& sheet = definition_.spriteSheet;
        const int cell = FrameOf(particle, sheet.cellCount);
        const auto u = [&](int column) {
            return static_cast<float>(sheet.cellWidth * column + sheet.originX) / sheet.width;
        };
        const auto v = [&](int row) {
            return static_cast<float>(sheet.cellHeight * row + sheet.originY) / sheet.height;
        };
        const int column = cell % sheet.columns, row = cell / sheet.columns;
        return {u(column), v(row), u(column + 1), v(row + 1)};
    }

private:
    static float Lived(const Particle& particle) {
        return particle.lifetime > 0 ? particle.age / particle.lifetime : 0;
    }

    /// A negative rate spreads the frames over the life.
    int FrameOf(const Particle& particle, int frames) const {
        if (frames < 2) return 0;
        const float rate = emitter_.values.textureFrameRate;
        return agTruncate(rate >= 0 ? particle.age * rate : static_cast<float>(frames) * Lived(particle)) % frames;
    }

    const Emitter& emitter_;
    AgEmitterRecord& definition_;
    const AgModelImage& image_;
    const AgModelTexture& texture_;
    const TextureRecord* firstFrame_;
};

void BeginBlending(gfx::Device& device, const Emitter& emitter, gfx::VertexFormat format) {
    agSetRenderState(AlphaBlend, true);
    if (!emitter.definition->depthWrite) agSetRenderState(DepthWrite, false);
    device.State().world = Mat4::Identity();
    device.State().lighting.enabled = false;
    device.SetVertexFormat(format);
    device.SetVertexProgram(nullptr);
    device.SetPixelProgram(nullptr);
}

void agBeginParticleStates(gfx::Device& device, const Emitter& emitter, const AgMaterialLayer& layer) {
    BeginBlending(device, emitter, QuadVertex::kFormat);
    agSetRenderState(AlphaTest, true);
    agSetRenderState(AlphaFunc, gfx::Compare::Greater);
    agSetRenderState(AlphaRef, 0U);
    switch (layer.particleBlend) {
        case AgParticleBlend::Additive: agSetRenderState(BlendMode, AgBlendMode::AdditiveByAlpha); break;
        case AgParticleBlend::Darken: agSetRenderState(BlendMode, AgBlendMode::Darken); break;
        case AgParticleBlend::Alpha: agSetRenderState(BlendMode, AgBlendMode::Normal); break;
    }
    agSetRenderState(TextureFilter, layer.linearFilter);
    agSetRenderState(CullMode, false);
    device.State().stages = gfx::DefaultStages();
    agSetRenderState(TextureCombine, AgTextureCombine::Modulate);
}

void agEndParticleStates(gfx::Device& device) {
    device.State().lighting.enabled = true;
    agSetRenderState(DepthWrite, true);
    agSetRenderState(AlphaBlend, false);
}

/// A quad's half height and half width, for a size of 1.
struct QuadAxes {
    Vec3 up;
    Vec3 right;
};

/// Neighbours in the list that show the same texture are drawn together.
void DrawQuads(gfx::Device& device, const Emitter& emitter, const Looks& looks, const auto& axesOf) {
    std::vector<QuadVertex> batch;
    const auto flush = [&] {
        if (!batch.empty()) device.DrawVertices(gfx::Primitive::TriangleList, batch);
        batch.clear();
    };
    for (const Particle& particle : emitter.particles) {
        if (particle.trailDelay > 0) continue;
        if (const gfx::TexturePtr texture = looks.Texture(particle); texture != device.GetTexture(0)) {
            flush();
            device.SetTexture(0, texture);
        }
        const QuadAxes axes = axesOf(particle);
        const float size = looks.Size(particle);
        const Vec3 up = axes.up * size, right = axes.right * size;
        const gfx::Argb colour = agPackColour(looks.Colour(particle));
        const TextureWindow window = looks.Window(particle);
        const QuadVertex a{particle.position - right + up, colour, window.left, window.top};
        const QuadVertex b{particle.position + right + up, colour, window.right, window.top};
        const QuadVertex c{particle.position - right - up, colour, window.left, window.bottom};
        const QuadVertex d{particle.position + right - up, colour, window.right, window.bottom};
        batch.insert(batch.end(), {a, b, c, b, d, c});
    }
    flush();
}

void agDrawBillboards(gfx::Device& device, const Emitter& emitter, const Looks& looks) {
    const Mat4 camera = Inverse(agGetViewMatrix());
    DrawQuads(device, emitter, looks, [&](const Particle&) { return QuadAxes{camera[1].Xyz(), camera[0].Xyz()}; });
}

void agDrawOrientedQuads(gfx::Device& device, const Emitter& emitter, const Looks& looks) {
    constexpr float kStill = 0.000001f;
    const AgParticleDrawKind kind = emitter.definition->drawKind;
    Mat4 plane = Transposed(agGetViewMatrix());
    if (kind == AgParticleDrawKind::PlaneQuads) {
        Mat4RotateEuler(plane, Mat4::Identity(), emitter.planeAngles);
        plane = plane * emitter.node->world;
    }
    DrawQuads(device, emitter, looks, [&](const Particle& particle) {
        Vec3 up = plane[1].Xyz();
        if (kind == AgParticleDrawKind::RotatingQuads)
            up = TransformDirection(agRotate2D({0, 1, 0}, particle.angle), plane);
        if (kind == AgParticleDrawKind::VelocityQuads) {
            up = Length(particle.velocity) < kStill ? Vec3{0, 1, 0} : Normalized(particle.velocity);
        }
        return QuadAxes{up, Cross(up, plane[2].Xyz())};
    });
}

void agDrawRibbons(gfx::Device& device, const Emitter& emitter, const Looks& looks) {
    const Vec3 eye = InverseRigid(agGetViewMatrix())[3].Xyz();
    std::vector<AgUnlitRecord> strip;
    for (const Particle& head : emitter.particles) {
        if (head.followsAnother || !head.nextInTrail) continue;
        int links = 0;
        for (const Particle* p = head.nextInTrail; p; p = p->nextInTrail) ++links;

        const Vec4 colour = looks.Colour(head) / 255.0f;
        const TextureWindow window = looks.Window(head);
        const float size = looks.Size(head);
        strip.clear();
        Vec3 ahead = head.position + head.velocity;
        int link = 0;
        for (const Particle* p = &head; p; ahead = p->position, p = p->nextInTrail, ++link) {
            const Vec3 side = Normalized(Cross(ahead - p->position, p->position - eye)) * size;
            const float v = std::lerp(window.top, window.bottom, static_cast<float>(link) / static_cast<float>(links));
            strip.push_back({p->position - side, colour, window.left, v});
            strip.push_back({p->position + side, colour, window.right, v});
        }
        device.SetTexture(0, looks.Texture(head));
        agDrawPrimitives(AgPrimitiveMode::TriangleStrip, strip);
    }
}

void agDrawStreaks(gfx::Device& device, const Emitter& emitter) {
    BeginBlending(device, emitter, StreakVertex::kFormat);
    device.SetTexture(0, nullptr);
    device.State().stages[0] = {};

    std::vector<StreakVertex> lines;
    for (const Particle& particle : emitter.particles) {
        lines.push_back({particle.position, agPackColour(particle.colour)});
        lines.push_back({particle.previousPosition, agPackColour(particle.colour * 0.5f)});
    }
    device.DrawVertices(gfx::Primitive::LineList, lines);
    agEndParticleStates(device);
}

}  // namespace

void agSortParticles(Emitter& emitter) {
    const Vec4 toDepth = agState().viewProjection.Column(2);
    emitter.particles.sort([&](const Particle& a, const Particle& b) {
        return Dot(a.position, toDepth.Xyz()) < Dot(b.position, toDepth.Xyz());
    });
}

void agDrawEmitterParticles(Emitter& emitter) {
    gfx::Device* device = agDevice();
    if (!device || emitter.particles.empty()) return;
    const AgParticleDrawKind kind = emitter.definition->drawKind;
    if (kind == AgParticleDrawKind::Streaks) return agDrawStreaks(*device, emitter);

    const AgMaterialLayer* layer = agEmitterLayer(emitter);
    if (!layer || layer->texture < 0) return;
    if (emitter.definition->depthSort) agSortParticles(emitter);

    const Looks looks(emitter, *layer);
    agBeginParticleStates(*device, emitter, *layer);
    switch (kind) {
        case AgParticleDrawKind::Billboards: agDrawBillboards(*device, emitter, looks); break;
        case AgParticleDrawKind::Ribbons: agDrawRibbons(*device, emitter, looks); break;
        case AgParticleDrawKind::VelocityQuads:
        case AgParticleDrawKind::RotatingQuads:
        case AgParticleDrawKind::PlaneQuads: agDrawOrientedQuads(*device, emitter, looks); break;
        default: break;
    }
    agEndParticleStates(*device);
}
