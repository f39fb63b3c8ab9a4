#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "content/formats/ags/ags_composer.h"
#include "content/formats/ags/ags_writer.h"
#include "core/util/byte_writer.h"
#include "ui2d/ags/ags_object.h"

namespace {

using content::AgsComposer;
using content::WriteAgs;

/// Animation 0 nests animation 1, whose one layer has something in every array.
AgsFile RichFile() {
    const content::PointKeys path{{0, {0, 0}}, {5, {8, 8}}};
    AgsComposer outer("outer", 10), inner("inner", 10);
    outer.AddNested("child", 1);
    outer.AddMarker("mark", {1, 2, 3, 4});
    AgsLayer& layer = inner.AddPicture({0, 8, 8}, {.position = path,
                                                   .pivot = path,
                                                   .scale = path,
                                                   .angle = content::AngleKeys{{0, 0.0f}, {9, 1.0f}},
                                                   .colour = content::ColourKeys{{0, {1, 1, 1, 1}}, {9, {1, 0, 0, 1}}},
                                                   .cropMax = path});
    layer.events = {{.value = 7, .start = 1, .end = 3}};
    layer.frames[0].rectangles[0].extraCount = 1;
    inner.Animation().labels = {{0, 5}, {5, 10}, {10, 11}};
    return {.animations = {outer.Animation(), inner.Animation()}};
}

bool Loads(ByteSpan image) {
    return AgsData().Load(image);
}

TEST(AgsFile, ReadsBytesLaidOutByHand) {
    ByteWriter out;
    const auto put = [&](std::size_t offset, std::initializer_list<std::uint32_t> words) {
        for (const std::uint32_t word : words) out.WriteAt(std::exchange(offset, offset + 4), word);
    };
    constexpr std::uint32_t kJunk = 0xDEADBEEF, kNone = 0xFFFFFFFF;
    put(0, {0x00534741, 0x00030001, kJunk, 1});
    put(32, {kJunk, 1, kJunk, 1, kJunk, 1});                   // The animation: a layer, a base record, a point,
    put(32 + 60, {21, 1, 2, 3, 4, kJunk, 2});                  // frames, bounds and name,
    put(32 + 96, {kJunk, 5, 0, 0, kJunk, 1});                  // the pool, the origin and one label.
    put(160, {kJunk, 0, 0, 0, kJunk, 1, kJunk, 1, 1, 0, 21});  // The layer,
    put(160 + 60, {1});                                        // with one event.
    put(224, {0, kJunk, 1, 0, 21});                            // Its track,
    put(256 + 24, {kJunk, 0});                                 // an empty channel block,
    put(320, {kVmtTypeId, 6, 30 << 16 | 100, 0, 21, 1, kJunk, 0, 0, 0, 9 << 16 | 8});  // its frame,
    put(368, {42, 4 << 16 | 3});                                                       // its event.
    put(384, {0, kNone, kNone, kNone, kNone});
    out.WriteAt(416, AgsPoint{1.5f, 2.5f});
    put(432, {0, 21});
    out.PadTo(448);
    out.CString("L");
    out.CString("An");

    AgsData data;
    ASSERT_TRUE(data.Load(out.View()));
    EXPECT_STREQ(data.GetAnimationName(0), "An");
    EXPECT_EQ(data.GetAnimationLastFrame(0), 20);
    EXPECT_EQ(data.GetAnimation(1), nullptr);

    const AgsAnimation& animation = *data.GetAnimation(0);
    EXPECT_EQ(animation.bounds, (AgsRect{1, 2, 3, 4}));
    EXPECT_EQ(animation.points.at(0), (AgsPoint{1.5f, 2.5f}));
    EXPECT_TRUE(animation.labels.empty());
    const AgsLayer& layer = animation.layers.at(0);
    EXPECT_EQ(layer.name, "L");
    EXPECT_TRUE(layer.HasMirrorMark());
    EXPECT_EQ(std::tuple(layer.events.at(0).value, layer.events[0].start, layer.events[0].end), std::tuple(42, 3, 4));
    const AgsFrame& frame = layer.frames.at(0);
    EXPECT_EQ(std::tuple(frame.index, frame.width, frame.height, frame.blendMode, frame.atlasX, frame.atlasY),
              std::tuple(6, 100, 30, 1, 8, 9));
}

TEST(AgsFile, KeepsEverythingButLabelsAndHasEventsOnlyInRevisionThree) {
    for (const std::uint16_t revision : {2, 3}) {
        AgsFile file = RichFile();
        file.revision = revision;
        AgsData data;
        ASSERT_TRUE(data.Load(WriteAgs(file)));

        file.animations[1].labels.clear();
        if (revision == 2) file.animations[1].layers[0].events.clear();
        EXPECT_EQ(WriteAgs(*data.GetFile()), WriteAgs(file));
    }
    EXPECT_TRUE(Loads(WriteAgs({})));
}

TEST(AgsFile, RefusesEveryTruncationAndAWrongHeader) {
    const Bytes image = WriteAgs(RichFile());
    for (std::size_t size = 0; size < image.size(); ++size) {
        ASSERT_FALSE(Loads(Bytes(image.begin(), image.begin() + size))) << size;
    }
    for (const auto& [offset, value] : {std::pair(0, 'B'), {4, 2}, {6, 4}, {15, 0x7F}, {32 + 85, 1}}) {
        Bytes damaged = image;
        damaged[offset] = value;
        EXPECT_FALSE(Loads(damaged)) << offset;
    }
}

TEST(AgsFile, RefusesWhatCouldNotBePlayed) {
    using Damage = std::function<void(AgsFile&, AgsLayer&, AgsChannelBlock&)>;
    const std::pair<const char*, Damage> cases[] = {
        {"nests itself", [](auto& file, auto&, auto&) { file.animations[0].layers[0].frames[0].index = 0; }},
        {"nests its parent",
         [](auto&, auto& layer, auto&) {
             layer.frames[0] = {kAgsNestedTypeId, 0};
         }},
        {"nests nothing", [](auto& file, auto&, auto&) { file.animations[0].layers[0].frames[0].index = 2; }},
        {"base record", [](auto&, auto& layer, auto&) { layer.tracks[0].baseRecord = 1; }},
        {"base value", [](auto& file, auto&, auto&) { file.animations[1].baseRecords[0].scale = 2; }},
        {"segment", [](auto&, auto&, auto& block) { block.colour[0].to = 2; }},
        {"control point", [](auto&, auto&, auto& block) { block.pivot[0] = {0, 1, 0, 5, AgsCurve::Bezier, 0, 99}; }},
        {"one corner", [](auto&, auto& layer, auto&) { layer.frames[0].rectangles[0].corners.pop_back(); }},
        {"too many parts",
         [](auto& file, auto& layer, auto&) {
             file.animations[1].layers.resize(256, AgsLayer(layer));
             file.animations[0].layers.resize(257, AgsLayer(file.animations[0].layers[0]));
         }},
    };
    for (const auto& [name, damage] : cases) {
        AgsFile file = RichFile();
        AgsLayer& layer = file.animations[1].layers[0];
        damage(file, layer, layer.tracks[0].blocks[0]);
        EXPECT_FALSE(Loads(WriteAgs(file))) << name;
    }

    constexpr std::size_t kTagOfFirstLayer = 160 + 48;
    Bytes frameless = WriteAgs({.animations = {{.layers = {{}}}}});
    EXPECT_TRUE(Loads(frameless));
    std::memcpy(&frameless[kTagOfFirstLayer], &kAgsNestedTypeId, 4);
    EXPECT_FALSE(Loads(frameless));
}

TEST(AgsFile, PlaysWhateverDamagedFileItAccepts) {
    const Bytes image = WriteAgs(RichFile());
    std::mt19937 random(2);
    int played = 0;
    for (int round = 0; round < 5000; ++round) {
        Bytes damaged = image;
        for (int i = 0; i < 4; ++i) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        AgsData data;
        AgsObject object;
        if (!data.Load(damaged) || !object.Bind(data, 0)) continue;
        object.SetLoop(round % 2 == 0);
        for (const float time : {0.0f, 2.5f, 9.0f, 1e9f}) {
            object.SetTime(time);
            object.Draw();
        }
        ++played;
    }
    EXPECT_GT(played, 500);
}

}  // namespace
