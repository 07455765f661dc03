/*
 * Schedules the despawn on enabling; a timeLife of zero or less despawns immediately.
 */
#include "frame/pool/auto_despawn.h"

void AutoDespawn::OnEnable() { DespawnSelf(timeLife); }
