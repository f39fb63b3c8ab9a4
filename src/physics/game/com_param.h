#pragma once

#include "game/messages/dynamic_params.h"
#include "game/messages/zyn_command.h"

class PlaceableElement;

/// Turns a command into the parameter record, field mask included, that carries it out.
///
/// `facing` is the element whose rotation tells where a character faces (along its -z); the record then also turns
/// it, and slows the movement while it faces elsewhere. Objects that have no front give null.
DynamicParams ComParam_Build(const PlaceableElement* facing, std::uint32_t mask, const CommandValues& values);
