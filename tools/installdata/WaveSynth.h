#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The program's short sounds, synthesised here so that the installation ships
// no recorded material: 16-bit mono PCM wave files, the same bytes on every run.
class TWaveSynth {
 public:
  static constexpr int kSampleRate = 22050;

  // The file names, such as "click.wav".
  static const std::vector<std::string>& SoundNames();

  // The samples of one sound; empty for a name that is none of them.
  static std::vector<int16_t> Synthesize(const std::string& name);

  // A RIFF/WAVE file of the samples.
  static bool WriteWave(const std::filesystem::path& file, const std::vector<int16_t>& samples);

  // Every sound into the folder, which is created when missing.
  static bool WriteAll(const std::filesystem::path& folder, std::string& error);
};
