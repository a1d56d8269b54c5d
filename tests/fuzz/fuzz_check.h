#pragma once
// A property of the code under fuzzing. A broken one aborts, which libFuzzer reports
// as a crash and saves the input that broke it.

#include <cstdio>
#include <cstdlib>

inline void FuzzCheck(bool bHolds, const char* pszProperty)
{
    if (!bHolds) {
        std::fputs("Broken property: ", stderr);
        std::fputs(pszProperty, stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
}
