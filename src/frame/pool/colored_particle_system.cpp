/*
 * Recolours the listed sprites, skipping references that are empty.
 */
#include "frame/pool/colored_particle_system.h"

void ColoredParticleSystem::SetColor(engine::Color inputColor) {
    for (const auto& splash : splash_PSList) {
        if (splash) splash->color = inputColor;
    }
}
