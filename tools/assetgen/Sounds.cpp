#include "Sounds.h"
namespace assetgen {
void WriteSounds(const std::filesystem::path&) {}
int SoundCount() { return 0; }
}
