/*
 * Names a data asset after its dynamic class unless a subclass overrides it.
 */
#include "engine/core/DataAsset.h"

#include <typeinfo>

#include "engine/core/TypeName.h"

namespace engine {

DataAsset::~DataAsset() = default;

std::string DataAsset::TypeName() const { return ShortTypeName(typeid(*this)); }

}  // namespace engine
