#pragma once

class ElementContainer;
class ObjectElement;

/// Describes `source` in build records and builds those. A joint end, controller, root or link whose simplex is no
/// member of the source has no counterpart in the clone.
ObjectElement& CloneObjectInto(ElementContainer& container, const ObjectElement& source);
