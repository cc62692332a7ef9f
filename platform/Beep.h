// The warning sound for refused input. A listener can stand in for the
// sound, so a test hears what the user would.
#pragma once

#include <functional>

// Sounds the system's bell, or calls the listener when one is set.
void Beep();

// Sets the listener that hears every Beep() in place of the bell; an empty
// function brings the bell back.
void SetBeepListener(std::function<void()> listener);
