#include "physics/scene/effects/simplex_listener.h"

#include "physics/scene/elements/simplex_element.h"

SimplexListener::SimplexListener(SimplexElement& simplex) : simplex_(simplex) {
    simplex_.GetPhysObject()->listeners.PushBack(this);
}

SimplexListener::~SimplexListener() {
    simplex_.GetPhysObject()->listeners.Remove(this);
}

SimplexElement* SimplexListener::OtherSimplex(const ContactResult& pair) const {
    return SimplexElement::Of(pair.owner1 == simplex_.GetPhysObject() ? pair.owner2 : pair.owner1);
}
