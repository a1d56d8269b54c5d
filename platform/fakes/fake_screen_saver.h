#pragma once

#include <cstdint>

// A screen saver that tests switch on and off. Install Probe() with core's
// SetScreenSaverProbe(); Calls() tells how often the program asked.
class FakeScreenSaver {
public:
    static void SetActive(bool bActive);
    static void Reset();
    static int Calls();
    static std::int32_t Probe();
};
