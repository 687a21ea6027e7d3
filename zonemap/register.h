#pragma once
namespace zonemap {
// Registers the scene "zonemap/Map" and lists the map in the hub.
void RegisterScenes();
}  // namespace zonemap
