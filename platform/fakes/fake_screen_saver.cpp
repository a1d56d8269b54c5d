/*
 * Keeps the answer and the call count in file-wide variables, so both carry over from one test to
 * the next until Reset().
 */
#include "platform/fakes/fake_screen_saver.h"

namespace {

bool g_bFakeSaverActive = false;
int g_nFakeSaverCalls = 0;

} // namespace

void FakeScreenSaver::SetActive(bool bActive) { g_bFakeSaverActive = bActive; }

void FakeScreenSaver::Reset()
{
    g_bFakeSaverActive = false;
    g_nFakeSaverCalls = 0;
}

int FakeScreenSaver::Calls() { return g_nFakeSaverCalls; }

std::int32_t FakeScreenSaver::Probe()
{
    ++g_nFakeSaverCalls;
    return g_bFakeSaverActive ? 1 : 0;
}
