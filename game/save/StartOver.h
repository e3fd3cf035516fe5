#pragma once
// Starting the game over: every stored record of the player's progress goes,
// so that the next start is a first start. The settings (music, sound, the
// ways of playing) stay, and so do the log, the set-aside damaged values and
// a progress file the player exported.
#include <string>
#include <vector>

namespace start_over {

// The preference keys of the progress records this layer keeps: the level
// and coins, the found words, the hint letters, the bank and its counter,
// and the daily puzzle; and the beginnings of the keys it keeps one a level
// (the bank's).
std::vector<std::string> ProgressKeys();
std::vector<std::string> ProgressKeyPrefixes();

// Removes `keys` and the keys beginning with `prefixes` (in one
// transaction) and then the wheel's profile file.
// False, with what stopped it in `problem`, when the keys could not be
// removed: then nothing is removed. A profile file that cannot be removed
// after the keys went is named in `problem` with true: the progress is gone,
// only the wheel remembers the day it last paid.
bool ClearProgress(const std::vector<std::string>& keys, const std::vector<std::string>& prefixes,
                   std::string& problem);

}  // namespace start_over
