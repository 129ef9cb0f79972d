/*
 * Exercises two kinds of host services: silent ones, which answer a question with its first
 * button, and recording ones, which keep what they were given so that a test can read it back. A
 * Host is a set of pointers to services, and SilentServices::Complete fills the ones that are
 * null. Hosts from SilentHost share one stop flag, whereas each SilentServices object has its own.
 */
#include "platform/host.h"

#include <gtest/gtest.h>

#include "platform/common_string_ids.h"
#include "platform/host_fakes.h"
#include "platform/string_table.h"

namespace orvia {
namespace {

TEST(Host, FirstButtonAnswers) {
    const std::pair<MsgButtons, MsgAnswer> cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},           {MsgButtons::OkCancel, MsgAnswer::Ok},
        {MsgButtons::YesNo, MsgAnswer::Yes},       {MsgButtons::YesNoCancel, MsgAnswer::Yes},
        {MsgButtons::RetryCancel, MsgAnswer::Retry}, {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort},
    };
    const Host silent = SilentHost();
    RecordingMessageHost recording;
    for (const auto& [buttons, answer] : cases) {
        EXPECT_EQ(FirstButtonAnswer(buttons), answer);
        EXPECT_EQ(silent.messages->ShowMessage("?", MsgIcon::Question, buttons), answer);
        EXPECT_EQ(recording.ShowMessage("?", MsgIcon::Question, buttons), answer);
    }
}

TEST(Host, SilentHostIsComplete) {
    const Host host = SilentHost();
    // These are assertions that end the test, because the lines below call through the pointers.
    ASSERT_NE(host.messages, nullptr);
    ASSERT_NE(host.log, nullptr);
    ASSERT_NE(host.progress, nullptr);
    ASSERT_NE(host.busy, nullptr);
    host.log->AddLine("line");
    host.log->AddText(kIdsOk);
    host.log->Clear();
    host.progress->ShowProgress(3, 50);
    host.progress->SetStatusText("status");
    { WaitCursor wait(*host.busy); }
    host.busy->PumpMessages();

    EXPECT_FALSE(host.busy->Aborted());
    host.busy->SetAborted(true);
    // A second call to SilentHost sees the flag set through the first. It is cleared afterwards
    // because the state outlives this test and others expect it unset.
    EXPECT_TRUE(SilentHost().busy->Aborted());
    host.busy->SetAborted(false);
}

TEST(Host, SilentServicesFillOnlyTheMissingServices) {
    RecordingLogHost log;
    RecordingBusyHost busy;
    Host partial;
    partial.log = &log;
    partial.busy = &busy;
    SilentServices silent;
    // The result points into silent, log and busy and owns none of them, so all three must outlive
    // it.
    const Host complete = silent.Complete(partial);
    EXPECT_EQ(complete.log, &log);
    EXPECT_EQ(complete.busy, &busy);
    EXPECT_EQ(complete.messages, static_cast<MessageHost*>(&silent));
    EXPECT_EQ(complete.progress, static_cast<ProgressHost*>(&silent));

    // Each instance has its own stop flag: one stopped run leaves the next alone.
    SilentServices other;
    silent.SetAborted(true);
    EXPECT_FALSE(other.Aborted());
    EXPECT_FALSE(SilentHost().busy->Aborted());
}

TEST(Host, RecordingMessagesTakeQueuedAnswersThenFirstButton) {
    RecordingMessageHost host;
    // Both ways of showing a message draw on this one queue, front first. The third call finds it
    // empty and falls back to the first button, Retry.
    host.answers = {MsgAnswer::No, MsgAnswer::Cancel};
    EXPECT_EQ(host.ShowMessage("one", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(host.ShowMessageId(kIdsOk, MsgIcon::Warning, MsgButtons::OkCancel), MsgAnswer::Cancel);
    EXPECT_EQ(host.ShowMessage("three", MsgIcon::Error, MsgButtons::RetryCancel), MsgAnswer::Retry);

    ASSERT_EQ(host.shown.size(), 3u);
    EXPECT_EQ(host.shown[0].text, "one");
    EXPECT_EQ(host.shown[1].text, LoadString(kIdsOk));
    EXPECT_EQ(host.shown[1].icon, MsgIcon::Warning);
    EXPECT_EQ(host.shown[1].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(host.answers.empty());
}

TEST(Host, LogTakesStringTableTexts) {
    RecordingLogHost log;
    log.AddLine(kIdsOk);
    log.AddText(" ");
    log.AddText(kIdsOk);
    const std::string ok = LoadString(kIdsOk);
    // AddLine puts the line break before its text, so the log starts with one. AddText appends
    // without a break and adds no entry to lines.
    EXPECT_EQ(log.log, "\r\n" + ok + " " + ok);
    EXPECT_EQ(log.lines, std::vector<std::string>{ok});
}

TEST(Host, RecordingBusyAbortsAtTheGivenPump) {
    RecordingBusyHost busy;
    busy.abortAtPump = 3;
    busy.PumpMessages();
    busy.PumpMessages();
    EXPECT_FALSE(busy.Aborted());
    busy.PumpMessages();
    EXPECT_TRUE(busy.Aborted());
    // Once cleared, the flag stays cleared: the stop button was pressed once.
    busy.SetAborted(false);
    busy.PumpMessages();
    EXPECT_FALSE(busy.Aborted());
    // The pump after the flag was cleared is still counted, though it no longer aborts.
    EXPECT_EQ(busy.pumps, 4);

    RecordingBusyHost never;
    for (int i = 0; i < 5; ++i) never.PumpMessages();
    EXPECT_FALSE(never.Aborted());
}

TEST(Host, WaitCursorBalances) {
    RecordingBusyHost busy;
    {
        WaitCursor outer(busy);
        {
            WaitCursor inner(busy);
            // waitDepth rises with each WaitCursor and falls when one leaves its scope, here 2, 1,
            // 0. waitCount only rises, so it still tells at the end that two were made.
            EXPECT_EQ(busy.waitDepth, 2);
        }
        EXPECT_EQ(busy.waitDepth, 1);
    }
    EXPECT_EQ(busy.waitDepth, 0);
    EXPECT_EQ(busy.waitCount, 2);
}

}  // namespace
}  // namespace orvia
