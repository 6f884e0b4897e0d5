/*
 * Polls a watched object and, once it has disappeared, moves waiting objects into place and may
 * create rocks. CheckDeathThenSpawn reschedules itself while the object exists, then schedules
 * SpawnWormhole and SpawnRocks with the same delay. The names passed to Schedule match the
 * operations registered below, so rename them together.
 */
#include "game/world/WormholeOnDeath.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

void WormholeOnDeath::Start() {
  // An unset reference would look just like a death to the check, so polling begins only if there
  // is something to watch.
  if (objectToMonitor) CheckDeathThenSpawn();
}

void WormholeOnDeath::CheckDeathThenSpawn() {
  if (SceneObject* watched = objectToMonitor.get()) {
    // Saved on each check because a destroyed object can no longer be asked; the position used may
    // therefore be about 0.3 s old.
    spawnXY = watched->transform().position();
    Schedule("CheckDeathThenSpawn", 0.3f);
    return;
  }
  Schedule("SpawnWormhole", delay);
  if (optionalRocksToSpawn) Schedule("SpawnRocks", delay);
}

void WormholeOnDeath::SpawnWormhole() {
  if (SceneObject* wormhole = wormholeInstance.get()) wormhole->transform().SetPosition(spawnXY);
  if (SceneObject* second = optionalWormhole2.get()) {
    // The second object goes to its own configured position, not to spawnXY.
    second->transform().SetPosition(optionalWormhole2NewPosition);
  }
}

void WormholeOnDeath::SpawnRocks() {
  SceneObject* prefab = optionalRocksToSpawn.get();
  SceneObject* location = optionalRocksSpawnLocation.get();
  // Rocks need both a template and a location object that still exists when the delay ends.
  if (prefab == nullptr || location == nullptr) return;
  SceneObject* rocks = Instantiate(optionalRocksToSpawn,
                                   location->transform().position() + optionalRocksSpawnOffsetXY,
                                   prefab->transform().rotation());
  if (rocks != nullptr) rocksInstance = rocks->ref();
}

RK_REGISTER_COMPONENT(WormholeOnDeath, [](rk::TypeBuilder<WormholeOnDeath>& t) {
  t.Field("objectToMonitor", &WormholeOnDeath::objectToMonitor);
  t.Field("wormholeInstance", &WormholeOnDeath::wormholeInstance);
  t.Field("delay", &WormholeOnDeath::delay);
  t.Field("optionalWormhole2", &WormholeOnDeath::optionalWormhole2);
  t.Field("optionalWormhole2NewPosition", &WormholeOnDeath::optionalWormhole2NewPosition);
  t.Field("optionalRocksToSpawn", &WormholeOnDeath::optionalRocksToSpawn);
  t.Field("optionalRocksSpawnLocation", &WormholeOnDeath::optionalRocksSpawnLocation);
  t.Field("optionalRocksSpawnOffsetXY", &WormholeOnDeath::optionalRocksSpawnOffsetXY);
  t.Operation("CheckDeathThenSpawn", &WormholeOnDeath::CheckDeathThenSpawn);
  t.Operation("SpawnWormhole", &WormholeOnDeath::SpawnWormhole);
  t.Operation("SpawnRocks", &WormholeOnDeath::SpawnRocks);
});

}  // namespace rk::game
