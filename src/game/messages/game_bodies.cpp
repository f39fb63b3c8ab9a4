#include "game/messages/game_bodies.h"

#include <bit>

namespace {

using ParamBytes = std::array<std::uint8_t, sizeof(DynamicParams)>;

void VectorFields(auto& vector, auto& io) {
    io(vector.x, vector.y, vector.z);
}

void MatrixFields(auto& matrix, auto& io) {
    for (auto& row : matrix.rows) VectorFields(row, io);
}

void BindingFields(auto& binding, auto& io) {
    io(binding.hands, binding.reserved, binding.target, binding.heldMass);
    for (auto& point : binding.points) VectorFields(point, io);
    io(binding.elementKeys);
}

/// The mask, then the fields that it selects in the order of their bits.
void SelectedFields(auto& params, auto& io) {
    using namespace param_bit;
    io(params.fieldMask);
    std::uint32_t axisBit = kLinVelX;
    for (auto* vector : {&params.linVel, &params.angVel, &params.drive, &params.torque}) {
        for (auto* axis : {&vector->x, &vector->y, &vector->z}) {
            if (params.Has(axisBit)) io(*axis);
            axisBit <<= 1;
        }
    }
    if (params.Has(kMotionRot)) MatrixFields(params.motionRot, io);
    if (params.Has(kMotionState)) io(params.motionState);
    if (params.Has(kAction)) io(params.action);
    if (params.Has(kMotionTime)) io(params.motionTime);
    if (params.Has(kBinding)) BindingFields(params.binding, io);
    if (params.Has(kGrabTries)) io(params.grabTries);
    if (params.Has(kRelease)) io(params.release);
    if (params.Has(kReleaseAt)) io(params.releaseAt);
    if (params.Has(kFrozen)) io(params.frozen);
    if (params.Has(kPosition)) VectorFields(params.posA, io);
    if (params.Has(kRotation)) MatrixFields(params.rotA, io);
    if (params.Has(kLife)) io(params.life);
    if (params.Has(kScale)) io(params.scale);
    if (params.Has(kMass)) io(params.mass);
    if (params.Has(kRecordWord)) io(params.recordWord);
    if (params.Has(kDeleteTimer)) io(params.deleteTimer);
}

}  // namespace

void ObjectAnnouncement::write(orv::field_writer& out) const {
    out(key, npcFlag, modelKind);
    SelectedFields(params, out);
}

void ObjectAnnouncement::read(orv::field_reader& in) {
    in(key, npcFlag, modelKind);
    SelectedFields(params, in);
    if (params.Has(param_bit::kPosition)) params.posB = params.posA;
    if (params.Has(param_bit::kRotation)) params.rotB = params.rotA;
}

void ObjectParams::write(orv::field_writer& out) const {
    out(key, std::bit_cast<ParamBytes>(params));
}

void ObjectParams::read(orv::field_reader& in) {
    auto bytes = std::bit_cast<ParamBytes>(params);
    in(key, bytes);
    params = std::bit_cast<DynamicParams>(bytes);
}

ChatText ChatText::From(std::u16string_view text) {
    ChatText chat;
    text.copy(chat.field.data(), chat.field.size() - 1);
    return chat;
}
