#pragma once
#include <map>

// A dictionary keyed twice: a first key leads to an inner dictionary from a
// second key to values. Reading by a first key adds an empty inner
// dictionary when the key is absent, as a map's [] does.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
 public:
  bool ContainsKey(const T1& key1, const T2& key2) const {
    auto outer = this->find(key1);
    return outer != this->end() && outer->second.count(key2) > 0;
  }
};
