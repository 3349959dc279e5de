#include "platform/core/ComponentIndex.hpp"

namespace platform {

void ComponentIndex::add(Component& c) {
  auto [it, made] = bucket_of_.try_emplace(std::type_index(typeid(c)), static_cast<uint32_t>(buckets_.size()));
  if (made) buckets_.emplace_back();
  Bucket& b = buckets_[it->second];
  c.index_bucket_ = it->second;
  c.index_slot_ = static_cast<uint32_t>(b.items.size());
  b.items.push_back(&c);
}

void ComponentIndex::remove(Component& c) {
  // Swap with the last: the order inside a bucket means nothing.
  Bucket& b = buckets_[c.index_bucket_];
  uint32_t slot = c.index_slot_;
  Component* last = b.items.back();
  b.items[slot] = last;
  last->index_slot_ = slot;
  b.items.pop_back();
}

}  // namespace platform
