#pragma once
// Puts the process-wide selection and search state back to its program-start
// values around each test.

#include <gtest/gtest.h>

#include "tests/support/program_state.h"

class StateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }

    static void ResetState() { ResetProgramState(); }
};
