/*
 * Checks sequences as timelines: which time each appended part gets, what a kill does to the parts
 * still to come, and when the layout can no longer change. Number tweens and callbacks write their
 * name and time to the fixture's journal. Comparing the whole journal proves order, timing and
 * absence at once.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "tests/tween/TweenFixture.h"

namespace {

class SequenceTest : public tweentest::TweenFixture {
 protected:
  // value may be null when a test needs just the completion note; otherwise the variable must live
  // as long as the tween.
  tween::Tween Number(const char* name, float duration, float* value = nullptr) {
    return tween::Float(0, 1, duration,
                        [value](float v) {
                          if (value) *value = v;
                        })
        .OnComplete([this, name] { Note(name); });
  }
};

TEST_F(SequenceTest, TweensIntervalsAndCallbacksRunInTheirOrder) {
  float a = 0;
  float c = 0;
  tween::Sequence sequence = tween::NewSequence();
  // A runs from 0 to 0.5 s with B beside it until 0.25, the interval lasts to 0.75, and C runs to
  // 1.0. At a shared instant the order is tween, callback, then the sequence's OnComplete.
  sequence.Append(Number("A", 0.5f, &a))
      .Join(Number("B", 0.25f))  // beside A
      .AppendInterval(0.25f)
      .AppendCallback([this] { Note("callback 1"); })
      .Append(Number("C", 0.25f, &c))
      .AppendCallback([this] { Note("callback 2"); })
      .OnComplete([this] { Note("sequence"); });

  RunTo(0.25);
  EXPECT_FLOAT_EQ(a, 0.75f);
  RunTo(0.875);
  EXPECT_FLOAT_EQ(c, 0.75f);
  EXPECT_TRUE(sequence.IsActive());
  RunTo(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"B@250", "A@500", "callback 1@750", "C@1000",
                                               "callback 2@1000", "sequence@1000"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillingStopsOrCompletesTheWholeTimeline) {
  struct Case {
    bool complete;
    float value_after_kill;
    std::vector<std::string> journal;
  };
  // Completing at 250 ms runs what is left in order, so the notes carry the time of the kill,
  // although the interval alone lasts a second.
  const Case cases[] = {
      {false, 0.75f, {}},
      {true, 1, {"A@250", "callback 1@250", "callback 2@250", "sequence@250"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complete);
    StartOver();
    float a = 0;
    tween::Sequence sequence = tween::NewSequence();
    sequence.Append(Number("A", 0.5f, &a))
        .AppendCallback([this] { Note("callback 1"); })
        .AppendInterval(1)
        .AppendCallback([this] { Note("callback 2"); })
        .OnComplete([this] { Note("sequence"); });
    RunTo(0.25);
    sequence.Kill(c.complete);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(a, c.value_after_kill);
    RunTo(3);
    EXPECT_FLOAT_EQ(a, c.value_after_kill);
    EXPECT_EQ(journal, c.journal);
  }
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRest) {
  tween::Sequence sequence = tween::NewSequence();
  sequence.AppendCallback([&] {
    Note("first");
    // The second callback is due at the same instant, so the kill must take effect inside the
    // running step.
    sequence.Kill();
  });
  sequence.AppendCallback([this] { Note("second"); }).OnComplete([this] { Note("sequence"); });
  RunTo(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first@0"}));
}

TEST_F(SequenceTest, TheLayoutIsFixedOnceTheSequenceRuns) {
  tween::Tween shared = Number("A", 0.5f);
  tween::Sequence first = tween::NewSequence();
  first.Append(shared);
  // shared already belongs to first, so this is refused and shared keeps its place there.
  tween::NewSequence().Append(shared);
  EXPECT_TRUE(log.Contains("cannot add a tween to a sequence: it already runs"));

  tween::Tween endless = Number("E", 0.5f).SetLoops(-1);
  tween::NewSequence().Append(endless);
  EXPECT_TRUE(log.Contains("it loops endlessly"));

  RunTo(0.125);
  first.AppendInterval(1);
  EXPECT_TRUE(log.Contains("cannot append an interval: the sequence has already started"));
  tween::Sequence().AppendCallback([] {});
  EXPECT_TRUE(log.Contains("cannot change a sequence that has ended or was never made"));
  RunTo(1);
  // A completes once, on the timeline of first; E loops without end and so leaves no note.
  EXPECT_EQ(journal, (std::vector<std::string>{"A@500"}));
  EXPECT_TRUE(endless.IsActive());  // refused, so it runs on its own
}

}  // namespace
