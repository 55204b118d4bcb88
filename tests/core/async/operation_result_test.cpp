/*
 * Checks how operation results compare, hash, print and read through their interfaces, both as a
 * plain flag with a message and with a typed value added. Equality takes in every part a result
 * has, and equal results must hash alike so that they can serve as keys. A typed result seen
 * through its plain base keeps its own behaviour, which matters wherever results are passed on by
 * base reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "core/async/operation_result.h"

using namespace Tolvan::Common;

TEST(OperationResult, PlainResultsCompareByFlagAndMessage) {
    EXPECT_EQ(OperationResult<>(true, ""), OperationResult<>::Success());
    EXPECT_NE(OperationResult<>(true, "done"), OperationResult<>::Success());
    EXPECT_NE(OperationResult<>(false, ""), OperationResult<>::Success());
    EXPECT_EQ(OperationResult<>(false, "no network").HashCode(), OperationResult<>(false, "no network").HashCode());
}

TEST(OperationResult, TypedResultsCompareTheirValueToo) {
    OperationResult<std::string> a("id-1", true, "");
    EXPECT_EQ(a, OperationResult<std::string>("id-1", true, ""));
    EXPECT_NE(a, OperationResult<std::string>("id-2", true, ""));
    EXPECT_NE(a, OperationResult<std::string>("id-1", false, ""));

    // Needs hash and equality to agree: the second element is built separately but is equal to
    // `a`, so the set keeps one.
    std::unordered_set<OperationResult<std::string>> set{a, OperationResult<std::string>("id-1", true, "")};
    EXPECT_EQ(set.size(), 1u);
}

TEST(OperationResult, APlainResultNeverEqualsATypedOne) {
    OperationResult<std::string> typed("", true, "");
    // Flag and message match a plain success here, so only the difference in type can make the two
    // unequal. It is tested from both sides because equality has to be symmetric.
    const OperationResult<>& asPlain = typed;
    EXPECT_FALSE(asPlain == OperationResult<>::Success());
    EXPECT_FALSE(OperationResult<>::Success() == asPlain);
}

TEST(OperationResult, ReadsThroughItsInterfaces) {
    std::shared_ptr<const IOperationResult<std::string>> answer =
        std::make_shared<OperationResult<std::string>>("", false, "identity service unavailable");
    // The typed interface converts to the plain one, so code that cares only about success and
    // message needs no knowledge of the value type.
    const IOperationResult<>& plain = *answer;
    EXPECT_FALSE(plain.IsSuccess());
    EXPECT_EQ(plain.Message(), "identity service unavailable");
    EXPECT_EQ(answer->Result(), "");
}

TEST(OperationResult, TextForms) {
    EXPECT_EQ(OperationResult<>(true, "ok").ToString(), "IsSuccess: True, Message: ok");
    EXPECT_EQ(OperationResult<>(false, "").ToString(), "IsSuccess: False, Message: ");
    EXPECT_EQ(OperationResult<std::string>("abc", true, "").ToString(),
              "OperationResult { IsSuccess = True, Message = , Result = abc }");
    // A failed result still prints its value, here the 0 it was given.
    EXPECT_EQ(OperationResult<int>(0, false, "timeout").ToString(),
              "OperationResult { IsSuccess = False, Message = timeout, Result = 0 }");
    // The text form goes through the dynamic type.
    const OperationResult<>& plain = OperationResult<int>(7, true, "");
    EXPECT_EQ(plain.ToString(), "OperationResult { IsSuccess = True, Message = , Result = 7 }");
}
