#pragma once

#include "physics/engine/contacts/collision_listener.h"
#include "physics/engine/contacts/contact_result.h"

class SimplexElement;

/// Listens to the contacts of one simplex, which has a physics object, for as long as it lives.
class SimplexListener : public ZynListenerCollision {
public:
    ~SimplexListener() override;
    SimplexListener(const SimplexListener&) = delete;
    SimplexListener& operator=(const SimplexListener&) = delete;

protected:
    explicit SimplexListener(SimplexElement& simplex);

    SimplexElement& Simplex() const { return simplex_; }
    /// Null if what the simplex touches belongs to no simplex.
    SimplexElement* OtherSimplex(const ContactResult& pair) const;

private:
    SimplexElement& simplex_;
};
