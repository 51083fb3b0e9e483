#pragma once
// A sound held in memory: mono float samples in [-1, 1] at a sample rate.

#include <cstddef>
#include <string>
#include <vector>

namespace arena {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  bool empty() const { return samples.empty() || sampleRate <= 0; }
  double lengthSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / static_cast<double>(sampleRate) : 0.0;
  }
};

}  // namespace arena
