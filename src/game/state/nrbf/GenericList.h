// The layout of a .NET generic list `List<T>` in a stream: a system class named
// "System.Collections.Generic.List`1[[<T>, mscorlib, ...]]" with the members `_items` (an
// array whose length is the capacity), `_size` (the entries in use) and `_version`.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/state/nrbf/Document.h"

namespace rk::game::nrbf {

// The system class name of a list of bool, int, float or string elements.
std::string ListClassName(PrimitiveType element);

// The capacity a .NET list reaches by appending `size` entries one by one: 0 when empty, then
// 4, doubling as needed.
size_t ListCapacity(size_t size);

// Adds a list (and its items array) to the document and returns the list's id. Entries past
// the size up to the capacity are the element type's default (0, false or null).
int32_t AddPrimitiveList(Document& doc, PrimitiveType element, const std::vector<Primitive>& items);
int32_t AddStringList(Document& doc, const std::vector<std::string>& items);

// The entries in use of a list referenced by `list`. Raises FormatError, with the offset of the
// offending record and `what` naming the member, when the value is not a list of that element
// kind or its size does not fit its items. A null list reads as empty.
std::vector<Primitive> ReadPrimitiveList(const Document& doc, const Value& list,
                                         PrimitiveType element, const std::string& what);
std::vector<std::string> ReadStringList(const Document& doc, const Value& list,
                                        const std::string& what);

// The text of a string value; null reads as empty text.
std::string ReadString(const Document& doc, const Value& value, const std::string& what);

}  // namespace rk::game::nrbf
