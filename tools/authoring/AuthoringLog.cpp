/*
 * Passes lines to the engine log at info level, turning UTF-16 into UTF-8 first.
 */
#include "tools/authoring/AuthoringLog.h"

#include "engine/core/Log.h"
#include "engine/text/Utf.h"

namespace authoring {

void LogLine(std::u16string_view line) { engine::Log::Info(engine::ToUtf8(line)); }
void LogLine(std::string_view utf8Line) { engine::Log::Info(utf8Line); }

}  // namespace authoring
