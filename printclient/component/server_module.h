#pragma once

// What keeps the library loaded: live objects (class objects included) and server locks.
namespace ticketprint::module {

void objectCreated();
void objectDestroyed();
void lockServer(bool lock);
bool canUnload();

}  // namespace ticketprint::module
