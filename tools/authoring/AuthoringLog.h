#pragma once
// Small text helpers shared by the authoring tools.
#include <string>
#include <string_view>

namespace authoring {

// One line to the engine log, from UTF-16 text.
void LogLine(std::u16string_view line);
void LogLine(std::string_view utf8Line);

}  // namespace authoring
