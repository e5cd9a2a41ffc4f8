#include "platform/state/family.h"

#include <unordered_map>
#include <vector>

namespace tavik::detail {

struct FamilyMembers::Table {
    // Indexes into `members` by key hash; `members` keeps the order they were made.
    std::unordered_multimap<std::size_t, const ProviderBase*> byHash;
    std::vector<std::unique_ptr<ProviderBase>> members;
};

FamilyMembers::FamilyMembers() : table_(std::make_unique<Table>()) {}
FamilyMembers::~FamilyMembers() = default;

const ProviderBase* FamilyMembers::find(std::size_t hash, Matches matches, const void* arg) const {
    const auto [first, last] = table_->byHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (matches(*it->second, arg)) {
            return it->second;
        }
    }
    return nullptr;
}

const ProviderBase& FamilyMembers::add(std::size_t hash, std::unique_ptr<ProviderBase> member) {
    const ProviderBase& added = *member;
    table_->members.push_back(std::move(member));
    table_->byHash.emplace(hash, &added);
    return added;
}

void FamilyMembers::forEach(void (*visit)(const ProviderBase& member, void* context), void* context) const {
    // By index: a visit may make another member (invalidating one can rebuild a watcher).
    const std::size_t count = table_->members.size();
    for (std::size_t i = 0; i < count; ++i) {
        visit(*table_->members[i], context);
    }
}

}  // namespace tavik::detail
