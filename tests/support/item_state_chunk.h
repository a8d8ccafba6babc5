#pragma once

#include <cstdint>
#include <string>

#include "hom/save/hom_item_state_store.h"
#include "tests/support/byte_image.h"

// An item state chunk as the save format lays it out, built byte by byte.
class ItemStateChunkBytes : public ByteWriter<ItemStateChunkBytes> {
 public:
  // A 250-byte field: the text and zeros after it.
  ItemStateChunkBytes& Field(const std::string& text) {
    return ByteWriter::Field(text, hom::HOMItemStateStore::kFieldSize);
  }
  // A length byte and the text with its zero.
  ItemStateChunkBytes& Text(const std::string& text) {
    if (text.empty()) return U8(0);
    return U8(static_cast<uint8_t>(text.size() + 1)).Raw(std::string(text.c_str(), text.size() + 1));
  }
  // A record up to its state text, in the layout every version shares: cursor "cur", active,
  // not visible, hinted, at (0.25, 0.5) turned by 30 degrees.
  ItemStateChunkBytes& RecordHead(const std::string& key, const std::string& room, const std::string& state) {
    Field(key).Field(room).Field("cur");
    for (uint8_t flag : {1, 0, 1, 0, 0, 200}) U8(flag);
    return F32(0.25f).F32(0.5f).F32(30.0f).Text(state);
  }
  // A whole record of the latest version, with no extra text and no layer of its own.
  ItemStateChunkBytes& Record(const std::string& key, const std::string& room, const std::string& state) {
    return RecordHead(key, room, state).Text("").I32(hom::HOMItemStateStore::kNoLayer);
  }
};
