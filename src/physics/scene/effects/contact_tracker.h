#pragma once

#include <vector>

#include "physics/scene/effects/simplex_listener.h"

/// Knows which simplexes its own is touching. A contact that began before the tracker did is not known.
class ContactTracker final : public SimplexListener {
public:
    explicit ContactTracker(SimplexElement& simplex) : SimplexListener(simplex) {}

    bool TouchesAnything() const { return !contacts_.empty(); }
    bool Touches(const SimplexElement& other) const;

    void OnContactBegin(const ContactResult& pair) override;
    void OnContactEnd(const ContactResult& pair) override;

private:
    struct Contact {
        const ContactResult* pair;
        const SimplexElement* other;
    };

    std::vector<Contact> contacts_;
};
