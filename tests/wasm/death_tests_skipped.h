// death_tests_skipped.h: included ahead of every source of the WebAssembly
// test programs. GoogleTest has no death tests there (a test process under
// node cannot fork a child to die in), so each of its death assertions
// becomes a skip of the test it is in, reported as skipped. The statement
// and the expected output stay compiled, never run or matched, so the
// test's code keeps building here.
#pragma once

#include <gtest/gtest.h>

#if !GTEST_HAS_DEATH_TEST
// Used as a death assertion is: a statement that can take "<< message".
#define KANVO_SKIP_DEATH_TEST(statement, regex)                                          \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                        \
    if (false) {                                                                         \
        statement;                                                                       \
        static_cast<void>(regex);                                                        \
    } else                                                                               \
        GTEST_SKIP() << "a death test: a WebAssembly process under node cannot fork; "
#define EXPECT_EXIT(statement, predicate, regex) KANVO_SKIP_DEATH_TEST(statement, regex)
#define ASSERT_EXIT(statement, predicate, regex) KANVO_SKIP_DEATH_TEST(statement, regex)
#define EXPECT_DEATH(statement, regex) KANVO_SKIP_DEATH_TEST(statement, regex)
#define ASSERT_DEATH(statement, regex) KANVO_SKIP_DEATH_TEST(statement, regex)
#endif
