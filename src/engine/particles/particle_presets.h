#pragma once
// Ready-made effects for the game's common moments. Each is a starting point that assets and code may adjust.
//
// Promise: every preset is finite (it ends by itself) except the coin sparkle and the heal aura, which loop until
// stopped.

#include <string_view>

#include "engine/particles/particle_settings.h"

namespace engine::particle_presets {

ParticleEffectSettings Dust();         // a low puff of brown-grey dust, for steps and landings
ParticleEffectSettings Sparks();       // fast yellow sparks that fall, for hits
ParticleEffectSettings Explosion();    // a flash of fire that turns to smoke
ParticleEffectSettings CoinSparkle();  // gold glints around a coin or chest; loops
ParticleEffectSettings Confetti();     // bright paper shot upwards, fluttering down
ParticleEffectSettings Heal();         // green motes rising around a figure; loops
ParticleEffectSettings LevelUp();      // a gold ring bursting upwards with a shower of stars

// A preset by its asset name ("dust", "sparks", "explosion", "coin_sparkle", "confetti", "heal", "level_up"); false
// when there is none.
bool Find(std::string_view name, ParticleEffectSettings& out);

}  // namespace engine::particle_presets
