/*
 * Checks the two ways showMessage answers. With no window and no handler, it prints the caption, a
 * colon and the text as one line on standard error, with each newline in the text turned into a
 * space. It then answers Ok for an Ok box and No for a Yes/No question. An installed handler
 * answers instead, until an empty handler is set.
 */
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

using namespace platform;

TEST(MessageBox, WithoutAWindowItIsOneLineOnStandardErrorAndQuestionsAnswerNo) {
    testing::internal::CaptureStderr();
    const auto ok = showMessage({"Wisp Arp error", "Error loading chunk: Program or bank was saved with a later version.\nPlease update", MessageIcon::Error, MessageButtons::Ok});
    const auto question = showMessage({"Wisp Arp", "Trying to load a preset for \"X\"\nDo you want to continue?", MessageIcon::Question, MessageButtons::YesNo});
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, MessageAnswer::Ok);
    EXPECT_EQ(question, MessageAnswer::No);
    EXPECT_EQ(printed,
              "Wisp Arp error: Error loading chunk: Program or bank was saved with a later version. Please update\n"
              "Wisp Arp: Trying to load a preset for \"X\" Do you want to continue?\n");
}

TEST(MessageBox, AnInstalledHandlerAnswersInsteadUntilRemoved) {
    int asked = 0;
    setMessageHandler([&](const MessageRequest& request) {
        ++asked;
        EXPECT_EQ(request.caption, "Caption");
        return MessageAnswer::Yes;
    });
    EXPECT_EQ(showMessage({"Caption", "Text", MessageIcon::Question, MessageButtons::YesNo}), MessageAnswer::Yes);
    // An empty function removes the handler, so this question falls back to the printed line and
    // No; that line is captured and thrown away.
    setMessageHandler({});
    testing::internal::CaptureStderr();
    EXPECT_EQ(showMessage({"Caption", "Text", MessageIcon::Question, MessageButtons::YesNo}), MessageAnswer::No);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(asked, 1);
}
