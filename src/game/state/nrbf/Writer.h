// Writes a Document as an MS-NRBF stream the way standard writers lay it out: the root first,
// then every referenced object in the order it was first referenced; strings inline where first
// met; one library record before the first class of each library; repeated class metadata as
// ClassWithId; runs of null elements as ObjectNullMultiple. Object ids are renumbered from 1 in
// that order. Only objects reachable from the root are written.
#pragma once

#include <cstdint>
#include <vector>

#include "game/state/nrbf/Document.h"

namespace rk::game::nrbf {

// Throws std::invalid_argument for a graph that cannot be written (missing root or object,
// a typed primitive member holding something else).
std::vector<uint8_t> WriteDocument(const Document& document);

}  // namespace rk::game::nrbf
