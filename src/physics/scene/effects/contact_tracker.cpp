#include "physics/scene/effects/contact_tracker.h"

#include <algorithm>

bool ContactTracker::Touches(const SimplexElement& other) const {
    return std::ranges::find(contacts_, &other, &Contact::other) != contacts_.end();
}

void ContactTracker::OnContactBegin(const ContactResult& pair) {
    if (const SimplexElement* const other = OtherSimplex(pair)) contacts_.push_back({&pair, other});
}

void ContactTracker::OnContactEnd(const ContactResult& pair) {
    std::erase_if(contacts_, [&](const Contact& contact) { return contact.pair == &pair; });
}
