// The game-state template's components and data assets, under the names content uses.
#pragma once

namespace engine {
class ComponentRegistry;
class DataAssetRegistry;
}  // namespace engine

namespace game_template {

void RegisterTemplateTypes(engine::ComponentRegistry& components, engine::DataAssetRegistry& assets);

}  // namespace game_template
