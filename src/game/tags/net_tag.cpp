#include "game/tags/net_tag.h"

#include "game/tags/net_tag_mng.h"

CNetTag::~CNetTag() {
    if (NetTagMng* const tags = FindNetTagMng()) tags->Remove(*this);
}
