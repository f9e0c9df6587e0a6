#pragma once
// Every sound of the game, each made by one function from fixed seeds.
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct Sound {
  std::string file;  // name inside the output folder
  Buffer samples;
};

// Slices, gore, zombies, props, power-ups, scoring and interface sounds.
void MakeEffects(std::vector<Sound>& out);
// The game's music loop, seamless end to start.
void MakeMusic(std::vector<Sound>& out);

}  // namespace soundgen
