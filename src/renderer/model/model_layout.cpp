#include "renderer/model/model_layout.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <utility>

namespace {

static_assert(std::endian::native == std::endian::little, "values are copied as the file stores them");

/// A byte offset inside a record.
using Offset = std::size_t;

constexpr Offset Word(std::size_t number) {
    return 4 * number;
}

/// Where a record keeps the length of an array, and the size of that array's entries in the file.
struct ArrayShape {
    Offset countAt;
    std::size_t entrySize;
    std::size_t countSize = 4;
};

constexpr std::size_t kHeaderSize = 88;
constexpr std::size_t kNameSize = 128;
constexpr std::size_t kMeshNameSize = 100;
constexpr std::size_t kEmitterBlockSize = 128;
constexpr std::size_t kCollisionBlockSize = 64;
constexpr std::size_t kCompactKeySize = 8;
constexpr std::size_t kFullKeySize = 36;
constexpr std::size_t kLayerSize = Word(14);

/// A stream that remembers whether anything has gone wrong.
struct File {
    AgModelStream& stream;
    bool ok = true;

    std::optional<Offset> Claim(std::uint64_t size) {
        const std::optional<Offset> begin = ok ? stream.Claim(size) : std::nullopt;
        ok = begin.has_value();
        return begin;
    }
};

/// One record of the file. Every operation first packs the value, then transfers it, then unpacks it again, so it does
/// the right thing whichever way the bytes travel.
class Record {
public:
    Record(File& file, Offset begin) : file_(&file), begin_(begin) {}

    Record At(Offset offset) const { return {*file_, begin_ + offset}; }
    void Refuse() const { file_->ok = false; }

    /// Values that lie back to back, stored as they are held.
    template <typename... Values>
    void Fields(Offset offset, Values&... values) const {
        static_assert((std::is_trivially_copyable_v<Values> && ...));
        ((file_->stream.Transfer(begin_ + offset, &values, sizeof values), offset += sizeof values), ...);
    }

    /// A value that is stored in another type than it is held in.
    template <typename Stored, typename Value>
    void Converted(Offset offset, Value& value) const {
        auto stored = static_cast<Stored>(value);
        Fields(offset, stored);
        value = static_cast<Value>(stored);
    }

    void Flag(Offset offset, bool& flag) const { Converted<std::uint32_t>(offset, flag); }

    /// The only used bit of a byte.
    void Bit(Offset offset, int bit, bool& flag) const {
        auto byte = static_cast<std::uint8_t>(flag << bit);
        Fields(offset, byte);
        flag = (byte >> bit & 1) != 0;
    }

    void Text(Offset offset, std::size_t capacity, std::string& text) const {
        text.resize(capacity);
        file_->stream.Transfer(begin_ + offset, text.data(), capacity);
        const std::size_t end = text.find('\0');
        if (end == std::string::npos) return Refuse();
        text.resize(end);
    }

    /// The next block of the file.
    std::optional<Record> Block(std::uint64_t size) const {
        const std::optional<Offset> begin = file_->Claim(size);
        return begin ? std::optional(Record(*file_, *begin)) : std::nullopt;
    }

    /// Lays out the next array, whose length this record keeps, and returns its records for their own arrays.
    template <typename Entry, typename TransferEntry>
    std::vector<Record> Array(ArrayShape shape, std::vector<Entry>& entries, TransferEntry transfer) const {
        const std::optional<Record> block = Resize(shape, entries);
        std::vector<Record> records;
        records.reserve(entries.size());
        for (Entry& entry : entries) {
            records.push_back(block->At(records.size() * shape.entrySize));
            transfer(records.back(), entry);
        }
        return records;
    }

    /// An array whose entries are stored as they are held, padded to `entrySize`.
    template <typename Entry>
    void Values(Offset countAt, std::vector<Entry>& entries, std::size_t entrySize = sizeof(Entry)) const {
        const std::optional<Record> block = Resize({countAt, entrySize}, entries);
        for (std::size_t i = 0; i < entries.size(); ++i) block->Fields(i * entrySize, entries[i]);
    }

    /// An array that means nothing to us: passed over when reading, empty when writing.
    void Unused(ArrayShape shape) const { file_->Claim(Count(shape, 0) * shape.entrySize); }

    /// The next `size` bytes of the file.
    void Bytes(std::uint64_t size, std::vector<std::uint8_t>& bytes) const {
        const std::optional<Offset> begin = file_->Claim(size);
        bytes.resize(begin ? size : 0);
        if (!bytes.empty()) file_->stream.Transfer(*begin, bytes.data(), bytes.size());
    }

    std::uint64_t Count(ArrayShape shape, std::size_t held) const {
        auto count = static_cast<std::uint32_t>(held);
        file_->stream.Transfer(begin_ + shape.countAt, &count, shape.countSize);
        return count;
    }

private:
    /// The bytes are claimed first, so that a false count cannot ask for more memory than the file is worth.
    template <typename Entry>
    std::optional<Record> Resize(ArrayShape shape, std::vector<Entry>& entries) const {
        const std::uint64_t count = Count(shape, entries.size());
        const std::optional<Record> block = Block(count * shape.entrySize);
        entries.resize(block ? count : 0);
        return block;
    }

    File* file_;
    Offset begin_;
};

/// For a record that holds nothing but the counts of its own arrays.
constexpr auto kNoFields = [](Record, auto&) {};

/// Calls `transfer` for each entry with the record that it came from.
template <typename Entry, typename TransferArrays>
void ForEach(const std::vector<Record>& records, std::vector<Entry>& entries, TransferArrays transfer) {
    for (std::size_t i = 0; i < records.size(); ++i) transfer(records[i], entries[i]);
}

// Nodes and curves.

void NodeFields(Record record, AgNodeRecord& node) {
    record.Text(0, kNameSize, node.name);
    record.Fields(Word(36), node.parent);
    record.Fields(Word(39), node.extraAngles);
    record.Fields(Word(54), node.restOffset);
}

void TrackFields(Record record, AgTrack& track) {
    record.Fields(Word(1), track.position, track.rotation, track.scale, track.transparency);
}

void NodeArrays(Record record, AgNodeRecord& node) {
    constexpr ArrayShape kUnusedTrackArrays[] = {
        {Word(20), 4}, {Word(20), 56}, {Word(22), 128}, {Word(24), 32}, {Word(26), 32}};
    for (const Record& track : record.Array({Word(35), 172}, node.tracks, TrackFields)) {
        for (const ArrayShape& shape : kUnusedTrackArrays) track.Unused(shape);
    }
    record.Unused({Word(38), 4});
}

void AnimationSetArrays(Record record, AgAnimationSet& set) {
    record.Values(Word(33), set.meshChannels);
}

void EnvelopeFields(Record record, AgEnvelope& envelope) {
    std::int32_t keyForm = envelope.compact ? -1 : 0;
    std::int32_t endTime = envelope.keys.empty() ? 0 : agTruncate(envelope.keys.back().time);
    record.Fields(Word(2), keyForm, envelope.pre, envelope.post, endTime);
    envelope.compact = keyForm < 0;
}

void CompactKeyFields(Record record, AgKey& key) {
    record.Fields(0, key.value);
    record.Converted<std::uint16_t>(4, key.time);
    record.Converted<std::uint16_t>(6, key.shape);
}

void FullKeyFields(Record record, AgKey& key) {
    record.Fields(0, key.value, key.time, key.shape, key.tension, key.continuity, key.bias, key.inTangent,
                  key.outTangent);
}

void EnvelopeArrays(Record record, AgEnvelope& envelope) {
    if (envelope.compact) {
        record.Array({Word(1), kCompactKeySize}, envelope.keys, CompactKeyFields);
    } else {
        record.Array({Word(1), kFullKeySize}, envelope.keys, FullKeyFields);
    }
}

// Materials, textures, lights and cameras.

void LayerFields(Record record, AgMaterialLayer& layer) {
    record.Fields(Word(0), layer.kind, layer.texCoordSet);
    record.Bit(Word(2), 3, layer.linearFilter);
    record.Fields(Word(3), layer.texture, layer.addressU, layer.addressV, layer.particleBlend);
}

void MaterialFields(Record record, AgMaterialRecord& material) {
    record.Bit(Word(33), 3, material.keepColour);
    record.Flag(Word(34), material.twoSided);
    record.Fields(Word(35), material.colour, material.blend, material.emissive, material.diffuse, material.specular);
    record.Fields(Word(49), material.reflection);
    record.Fields(Word(51), material.transparency);

    const std::uint64_t layerCount = record.Count({Word(168), kLayerSize}, material.layers.size());
    if (layerCount > AgMaterialRecord::kMaxLayers) return record.Refuse();
    material.layers.resize(layerCount);
    for (std::size_t i = 0; i < layerCount; ++i) LayerFields(record.At(Word(56) + i * kLayerSize), material.layers[i]);
}

void TextureFields(Record record, AgModelTexture& texture) {
    record.Fields(0, texture.kind);
    record.Text(4, kNameSize, texture.name);
    record.Fields(136, texture.frameCount);
    if (!texture.Animated()) return;
    record.Fields(132, texture.speed);
    record.Fields(138, texture.firstFrame, texture.digits);
    record.Text(148, kNameSize, texture.prefix);
    record.Text(276, kNameSize, texture.suffix);
}

void LightFields(Record record, AgLightRecord& light) {
    record.Fields(Word(32), light.node, light.kind);
    record.Bit(Word(33) + 1, 7, light.pointsDown);
    record.Fields(Word(33) + 2, light.group);
    record.Fields(Word(35), light.intensity, light.range, light.colour);
    record.Fields(Word(46), light.parameter);
}

void CameraFields(Record record, AgCameraRecord& camera) {
    record.Fields(Word(32), camera.node, camera.target);
    record.Fields(Word(36), camera.parameter, camera.lens);
}

// Emitters.

void EmitterFields(Record record, AgEmitterRecord& emitter) {
    record.Flag(0x4C, emitter.velocityFromShape);
    record.Fields(0x50, emitter.shapeMesh);
    record.Fields(0x78, emitter.version, emitter.forceMode, emitter.node, emitter.material, emitter.drawKind,
                  emitter.shape, emitter.shapeVectors);
    record.Fields(0x130, emitter.startDirection, emitter.offset, emitter.force, emitter.colour);
    record.Fields(0x1B0, emitter.forceStrength, emitter.particleValue, emitter.textureFrameRate, emitter.emissionRate);
    record.Fields(0x1D0, emitter.speed, emitter.spread, emitter.lifetime, emitter.mass, emitter.size, emitter.scale);
    record.Flag(0x228, emitter.depthWrite);
    record.Flag(0x22C, emitter.depthSort);
    if (emitter.version >= AgEmitterRecord::kVersionFades) {
        record.Fields(0x60, emitter.shapeScale, emitter.fadeOutStart, emitter.transparency);
    }
    if (emitter.version >= AgEmitterRecord::kVersionFadeIn) record.Fields(0x58, emitter.fadeIn);
}

void EmitterBlockA(Record block, AgEmitterRecord& emitter) {
    block.Fields(0x00, emitter.startAngle, emitter.angularSpeed, emitter.sizeOverLife);
    block.Flag(0x28, emitter.useSizeOverLife);
    block.Fields(0x2C, emitter.colourOverLife);
    block.Flag(0x4C, emitter.useColourOverLife);
    block.Fields(0x70, emitter.trailCount, emitter.trailSpacing);
    if (emitter.version < AgEmitterRecord::kVersionSpriteSheet) return;

    AgSpriteSheet& sheet = emitter.spriteSheet;
    block.Fields(0x50, sheet.width, sheet.height, sheet.cellWidth, sheet.cellHeight, sheet.originX, sheet.originY,
                 sheet.columns);
    block.Fields(0x60, sheet.cellCount);
    block.Flag(0x64, emitter.useSpriteSheet);
}

void EmitterBlockB(Record block, AgEmitterRecord& emitter) {
    block.Flag(0x00, emitter.meshCollision);
    block.Fields(0x04, emitter.restitution, emitter.friction, emitter.collisionMeshMask);
    if (emitter.version >= AgEmitterRecord::kVersionPlaneAngles) block.Fields(0x28, emitter.planeAngles);
}

void EmitterBlocks(Record record, AgEmitterRecord& emitter) {
    if (emitter.version < AgEmitterRecord::kVersionBlockA) return;
    if (const std::optional<Record> block = record.Block(kEmitterBlockSize)) EmitterBlockA(*block, emitter);
    if (emitter.version < AgEmitterRecord::kVersionBlockB) return;
    if (const std::optional<Record> block = record.Block(kEmitterBlockSize)) EmitterBlockB(*block, emitter);
}

// Meshes.

void MeshFields(Record record, AgMeshRecord& mesh) {
    record.Text(0, kMeshNameSize, mesh.name);
    record.Fields(Word(32), mesh.node);
    record.Fields(Word(88), mesh.bounds);
}

void FaceFields(Record record, AgFace& face) {
    record.Fields(0, face.positions, face.normals, face.sets, face.setCount, face.flags);
    record.Fields(80, face.material);
    record.Fields(84, face.blend);
}

void MorphArrays(Record record, AgMeshRecord& mesh) {
    ForEach(record.Array({Word(81), 144}, mesh.morphChannels, kNoFields), mesh.morphChannels,
            [](Record channelRecord, AgMorphChannel& channel) { channelRecord.Values(Word(33), channel.entries); });
    ForEach(record.Array({Word(83), 152}, mesh.morphTargets, kNoFields), mesh.morphTargets,
            [](Record targetRecord, AgMorphTarget& target) {
                targetRecord.Values(Word(33), target.vertexMap);
                targetRecord.Values(Word(35), target.positions);
                targetRecord.Values(Word(37), target.normals);
            });
}

std::vector<Record> BoneGroups(Record record, AgMeshRecord& mesh) {
    return record.Array({Word(85), 252}, mesh.bones, [](Record groupRecord, AgBoneGroup& group) {
        groupRecord.Fields(Word(32), group.node, group.bind, group.boneIndices, group.boneCount);
    });
}

std::vector<Record> BlendGroups(Record record, AgMeshRecord& mesh) {
    return record.Array({Word(87), 48}, mesh.blendGroups, [](Record groupRecord, AgBlendGroup& group) {
        groupRecord.Fields(Word(0), group.boneIndices, group.boneCount);
    });
}

void BoneGroupArrays(Record record, AgBoneGroup& group) {
    record.Values(Word(55), group.weights);
    record.Unused({Word(57), 8});
    record.Unused({Word(59), 2});
    record.Values(Word(62), group.faces);
}

void BlendGroupArrays(Record record, AgBlendGroup& group) {
    record.Values(Word(6), group.weights);
    record.Unused({Word(8), 2});
    record.Values(Word(11), group.faces);
}

void FullMeshArrays(Record record, AgMeshRecord& mesh) {
    record.Values(Word(75), mesh.positions);
    record.Values(Word(77), mesh.normals);
    record.Values(Word(79), mesh.vectors);
    record.Values(Word(26), mesh.colours);
    record.Array({Word(73), 88}, mesh.faces, FaceFields);
    record.Unused({Word(71), 316});
    record.Unused({Word(66), 2});
    record.Values(Word(69), mesh.unboundFaces);
    MorphArrays(record, mesh);
    ForEach(BoneGroups(record, mesh), mesh.bones, BoneGroupArrays);
    ForEach(BlendGroups(record, mesh), mesh.blendGroups, BlendGroupArrays);
}

void PrebuiltMeshArrays(Record record, AgMeshRecord& mesh) {
    MorphArrays(record, mesh);
    BoneGroups(record, mesh);
    BlendGroups(record, mesh);
}

void CollisionArrays(Record record, AgMeshRecord& mesh) {
    ForEach(record.Array({Word(30), 16}, mesh.vertexLists, kNoFields), mesh.vertexLists,
            [](Record listRecord, AgVertexList& list) {
                listRecord.Values(Word(1), list.vertices, 16);
                listRecord.Values(Word(3), list.triangles, 8);
            });

    bool hasCoefficients = mesh.collision.has_value();
    record.Flag(Word(27), hasCoefficients);
    if (!hasCoefficients) return;
    if (!mesh.collision) mesh.collision.emplace();
    if (const std::optional<Record> block = record.Block(kCollisionBlockSize)) block->Fields(0, *mesh.collision);
}

// The ready-made vertices of the prebuilt form.

void SourceFields(Record record, AgMeshSource& source) {
    record.Fields(Word(5), source.format, source.blendMode, source.stride, source.materialIndex);
}

void SourceArrays(Record record, AgMeshSource& source) {
    const ArrayShape vertices{Word(1), source.stride};
    record.Bytes(record.Count(vertices, source.positionIndices.size()) * source.stride, source.vertices);
    record.Values(Word(3), source.indices);
    record.Values(vertices.countAt, source.positionIndices);
}

/// `record` begins with the list's pointer word and count.
void SourceList(Record record, AgMeshSourceList& sources) {
    ForEach(record.Array({Word(1), 36}, sources, SourceFields), sources, SourceArrays);
}

void SourceTableFields(Record record, AgMeshSourceTable& table) {
    record.Fields(Word(8), table.withNormals, table.hardwareUsage);
}

void SourceTableArrays(Record record, AgMeshSourceTable& table) {
    SourceList(record, table.sources);
    ForEach(record.Array({Word(3), 8}, table.groupsA, kNoFields), table.groupsA, SourceList);
    ForEach(record.Array({Word(5), 8}, table.groupsB, kNoFields), table.groupsB, SourceList);
}

void ImageArrays(Record header, AgModelImage& image) {
    const std::vector<Record> nodes = header.Array({0x04, 232}, image.nodes, NodeFields);
    header.Unused({0x0C, 4});
    header.Unused({.countAt = 0x1C, .entrySize = 136, .countSize = 2});
    ForEach(header.Array({.countAt = 0x24, .entrySize = 144, .countSize = 2}, image.animationSets, kNoFields),
            image.animationSets, AnimationSetArrays);
    const std::vector<Record> envelopes = header.Array({0x14, 28}, image.envelopes, EnvelopeFields);
    const std::vector<Record> meshes = header.Array({0x2C, 384}, image.meshes, MeshFields);
    header.Array({0x34, 676}, image.materials, MaterialFields);
    header.Array({0x3C, 404}, image.textures, TextureFields);
    header.Array({0x44, 196}, image.lights, LightFields);
    header.Array({0x4C, 236}, image.cameras, CameraFields);
    ForEach(header.Array({0x54, 560}, image.emitters, EmitterFields), image.emitters, EmitterBlocks);

    ForEach(nodes, image.nodes, NodeArrays);
    ForEach(envelopes, image.envelopes, EnvelopeArrays);
    if (image.prebuilt && !meshes.empty()) {
        ForEach(meshes.front().Array({Word(75), 44}, image.sourceTables, SourceTableFields), image.sourceTables,
                SourceTableArrays);
    }
    ForEach(meshes, image.meshes, image.prebuilt ? PrebuiltMeshArrays : FullMeshArrays);
    ForEach(meshes, image.meshes, CollisionArrays);
}

// These are transferred whole, so their members must lie as the file's do.
static_assert(sizeof(Vec3) == 12 && sizeof(Vec4) == 16 && sizeof(Mat4) == 64 && sizeof(AgBounds) == 24);
static_assert(sizeof(AgCurveValue) == 8 && sizeof(AgCurveVec3) == 24 && sizeof(AgCurveVec4) == 32);
static_assert(sizeof(AgCurveRange) == 16 && sizeof(AgMorphEntry) == 16 && sizeof(AgCollisionCoefficients) == 8);

}  // namespace

bool agTransferModelImage(AgModelStream& stream, AgModelImage& image) {
    File file{stream};
    const std::optional<Offset> begin = file.Claim(kHeaderSize);
    if (!begin) return false;

    const Record header(file, *begin);
    header.Bit(0x26, 0, image.translucent);
    ImageArrays(header, image);
    return file.ok;
}
