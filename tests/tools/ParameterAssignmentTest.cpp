/*
 * Tests ParameterAssignment::parse, which splits "NAME=VALUE" at the first '=' and trims spaces
 * around both parts. Text with no '=' or with an empty name throws HostError. normalized() gives a
 * number only when the whole value is a number in 0..1.
 */
#include "HostError.h"
#include "ParameterAssignment.h"

#include <gtest/gtest.h>

namespace {

TEST(ParameterAssignment, SplitsAtTheFirstEqualsAndTrims) {
    // Only the first '=' splits, so "a=b" stays in the value. An empty value is allowed.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"gate=0.5", "gate", "0.5"},
        {" seq0 = 1.0 ", "seq0", "1.0"},
        {"mode=Up/Down", "mode", "Up/Down"},
        {"expr=a=b", "expr", "a=b"},
        {"rate=", "rate", ""},
    };
    for (const auto& [text, name, value] : cases) {
        const auto assignment = ParameterAssignment::parse(text);
        EXPECT_EQ(assignment.name(), name) << text;
        EXPECT_EQ(assignment.value(), value) << text;
    }
}

TEST(ParameterAssignment, RejectsTextsWithoutNameOrEquals) {
    // " =1" counts as having no name because the name is empty after trimming.
    for (const char* text : {"gate", "=0.5", " =1", ""}) {
        EXPECT_THROW(ParameterAssignment::parse(text), HostError) << '"' << text << '"';
    }
}

TEST(ParameterAssignment, OnlyWholeNumbersInZeroToOneAreNormalizedValues) {
    const std::pair<const char*, float> numbers[] = {
        {"0", 0.0f}, {"1", 1.0f}, {"1.0", 1.0f}, {"0.25", 0.25f}, {".5", 0.5f}, {"5e-1", 0.5f}};
    for (const auto& [value, number] : numbers) {
        const auto normalized = ParameterAssignment::parse(std::string("p=") + value).normalized();
        ASSERT_TRUE(normalized) << value;
        EXPECT_FLOAT_EQ(*normalized, number) << value;
    }
    // Values out of range, followed by extra text, "nan" or not numeric at all give no normalized
    // value.
    for (const char* value : {"1.5", "-0.1", "50", "0.5%", "Up", "", "nan", "0.5 ms"}) {
        EXPECT_FALSE(ParameterAssignment::parse(std::string("p=") + value).normalized()) << value;
    }
}

}  // namespace
