#pragma once
// A listener told after every durable write to the data folder: a committed
// preference or a replaced file. The browser build copies the folder to the
// page's lasting storage from here; natively nothing listens.
#include <functional>

namespace engine {

// nullptr (or an empty function) removes the listener.
void SetDurableWriteListener(std::function<void()> listener);
void NotifyDurableWrite();

}  // namespace engine
