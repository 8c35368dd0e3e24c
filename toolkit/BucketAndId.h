// BucketAndId: a storage key split at its last point into the bucket (one file) and the id
// within it. A key whose last point is its first character has no bucket: memory only.
#pragma once

#include <optional>
#include <string>

namespace toolkit {

struct BucketAndId {
    std::optional<std::string> Bucket;
    std::string Id;

    bool operator==(const BucketAndId&) const = default;
};

}  // namespace toolkit
