#pragma once
// The characters at which typed and pasted word lists are cut into words.
#include <string_view>

namespace authoring {

// Between the words a level author types for one level.
inline constexpr char16_t kLevelSeparatorChars[] = {
    u'.',    u' ',    u'\t',   u'\n',   u'\r',   u'\u060C', u'+',
    u'-',    u'/',    u'|',    u'~',    u'"',    u'<',      u'>',
    u'%',    u'\u00AB', u'\u00BB', u':',  u';',
};
inline constexpr std::u16string_view kLevelSeparators{
    kLevelSeparatorChars, sizeof(kLevelSeparatorChars) / sizeof(char16_t)};

// Between the words of a pasted dictionary text: also the leftwards arrow and
// both parentheses, which pasted articles are full of.
inline constexpr char16_t kDictionarySeparatorChars[] = {
    u' ',    u'\t',   u'.',    u'\n',   u'\r',   u'\u060C', u'+',    u'-',
    u'/',    u'|',    u'\u2190', u'~',  u'"',    u'<',      u'>',    u'%',
    u'\u00AB', u'\u00BB', u':', u';',   u'(',    u')',
};
inline constexpr std::u16string_view kDictionarySeparators{
    kDictionarySeparatorChars, sizeof(kDictionarySeparatorChars) / sizeof(char16_t)};

static_assert(kLevelSeparators.size() == 19);
static_assert(kDictionarySeparators.size() == 22);

}  // namespace authoring
