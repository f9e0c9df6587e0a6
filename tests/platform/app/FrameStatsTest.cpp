#include <gtest/gtest.h>

#include "platform/app/FrameStats.h"

namespace {

using platform::app::FrameStats;

TEST(FrameStats, EmptyReportsZeroEverywhere) {
  const FrameStats stats;
  EXPECT_EQ(stats.Count(), 0u);
  EXPECT_EQ(stats.Mean(), 0);
  EXPECT_EQ(stats.Median(), 0);
  EXPECT_EQ(stats.P99(), 0);
  EXPECT_EQ(stats.Worst(), 0);
}

TEST(FrameStats, QuantilesTakeTheNearestRankOfTheSortedCosts) {
  // 1..100 recorded out of order: the q-quantile is the ceil(q * 100)-th smallest.
  FrameStats stats;
  for (int i = 0; i < 100; ++i) stats.Record(double((i * 37) % 100 + 1));
  struct Case {
    double q, expected;
  } cases[] = {{-1.0, 1}, {0.0, 1}, {0.01, 1}, {0.015, 2}, {0.5, 50}, {0.99, 99}, {1.0, 100}, {2.0, 100}};
  for (const Case& c : cases) EXPECT_EQ(stats.Quantile(c.q), c.expected) << "q " << c.q;
  EXPECT_EQ(stats.Median(), 50);
  EXPECT_EQ(stats.P99(), 99);
  EXPECT_EQ(stats.Worst(), 100);
  EXPECT_DOUBLE_EQ(stats.Mean(), 50.5);
}

TEST(FrameStats, OneSlowFrameInAHundredIsTheWorstButNotTheMedianOrP99) {
  FrameStats stats;
  for (int i = 0; i < 99; ++i) stats.Record(0.001);
  stats.Record(0.5);
  EXPECT_EQ(stats.Median(), 0.001);
  EXPECT_EQ(stats.P99(), 0.001);
  EXPECT_EQ(stats.Worst(), 0.5);
  // Asking for quantiles leaves the recorded order alone: later frames still count.
  stats.Record(0.7);
  EXPECT_EQ(stats.Worst(), 0.7);
  EXPECT_EQ(stats.Count(), 101u);
}

TEST(FrameStats, SingleSampleIsEveryFigure) {
  FrameStats stats;
  stats.Record(0.004);
  for (double q : {0.0, 0.5, 0.99, 1.0}) EXPECT_EQ(stats.Quantile(q), 0.004);
  EXPECT_EQ(stats.Mean(), 0.004);
}

// Many costs a microsecond apart share buckets: the figures stay within half a
// percent of the exact ones, and the worst and the mean stay exact.
TEST(FrameStats, ManyCloseCostsKeepTheirFiguresWithinHalfAPercent) {
  FrameStats stats;
  for (int round = 0; round < 3; ++round)
    for (int us = 1000; us <= 2000; ++us) stats.Record(us * 1e-6);
  EXPECT_EQ(stats.Count(), 3u * 1001u);
  EXPECT_NEAR(stats.Median(), 1.5e-3, 1.5e-3 * 0.005);
  EXPECT_NEAR(stats.P99(), 1.99e-3, 1.99e-3 * 0.005);
  EXPECT_EQ(stats.Worst(), 2e-3);
  EXPECT_NEAR(stats.Mean(), 1.5e-3, 1e-12);
}

}  // namespace
