#pragma once

#include <functional>

class Prompter;
class Tdm;

// Runs a command of a window. A statement the store refuses ends the command: whatever the command
// left open on the shared transaction is rolled back, and the store's message is shown once.
void runStoreCommand(Tdm &dm, Prompter &prompter, const std::function<void()> &command);
