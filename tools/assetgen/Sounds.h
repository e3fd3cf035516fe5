// The game's sound effects and looping music, synthesised into WAV files.
#pragma once

#include <filesystem>

namespace assetgen {

// Writes DIR/*.wav and DIR/manifest.txt ("name rate channels samples").
void WriteSounds(const std::filesystem::path& dir);
int SoundCount();

}  // namespace assetgen
