// Converts a Save to and from its MS-NRBF form: a root class "Save" with the 42 members in
// record order, lists as generic lists of String, Single, Int32 or Boolean.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/state/Save.h"
#include "game/state/nrbf/Document.h"

namespace rk::game {

// The library (assembly) name written for the Save class. The reference save files carry this
// name, and keeping it makes our new-game file byte-identical with theirs.
inline constexpr const char* kSaveLibraryName =
    "SaveTool, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

nrbf::Document SaveToDocument(const Save& save, const std::string& libraryName = kSaveLibraryName);
// Raises nrbf::FormatError when the root is not a Save or a member is missing or mistyped.
Save SaveFromDocument(const nrbf::Document& document);

std::vector<uint8_t> EncodeSave(const Save& save);
// Raises nrbf::FormatError for damaged or foreign data.
Save DecodeSave(std::span<const uint8_t> bytes);

}  // namespace rk::game
