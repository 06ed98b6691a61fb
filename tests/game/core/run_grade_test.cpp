// Tests of a run's accuracy and grade: perfect catches weigh 1 and good ones 0.5 over every
// player note, each threshold is met exactly (never missed by a rounding), the percent shown is
// cut, never rounded up, and a stored accuracy grades as the run's did.
#include "game/core/run_grade.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunGradeTest, AccuracyWeighsGoodAsHalfAndGradesAtTheThresholds) {
    struct Case {
        const char* what;
        int32_t perfect, good, notes;
        const char* percent;
        Grade grade;
    };
    for (const Case& c : {
             Case{"every note perfect", 12, 0, 12, "100.0%", Grade::S},
             Case{"95% exactly is S", 19, 0, 20, "95.0%", Grade::S},
             Case{"two goods make one perfect: 95% again", 18, 2, 20, "95.0%", Grade::S},
             Case{"just under 95% is A", 189, 0, 200, "94.5%", Grade::A},
             Case{"85% exactly is A", 17, 0, 20, "85.0%", Grade::A},
             Case{"70% exactly is B", 7, 0, 10, "70.0%", Grade::B},
             Case{"79.17% is cut to 79.1%", 9, 1, 12, "79.1%", Grade::B},
             Case{"50% exactly, all good, is C", 0, 10, 10, "50.0%", Grade::C},
             Case{"a hair under 50% is D", 0, 999, 1000, "49.9%", Grade::D},
             Case{"nothing caught is D", 0, 0, 12, "0.0%", Grade::D},
             Case{"no notes of the player's missed nothing", 0, 0, 0, "100.0%", Grade::S},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunGrade::Percent(c.perfect, c.good, c.notes), c.percent);
        EXPECT_EQ(RunGrade::Of(c.perfect, c.good, c.notes), c.grade)
            << "expected " << lf::EnumName(c.grade) << ", got " << lf::EnumName(RunGrade::Of(c.perfect, c.good, c.notes));
        const double accuracy = RunGrade::Accuracy(c.perfect, c.good, c.notes);
        EXPECT_EQ(RunGrade::OfAccuracy(accuracy), c.grade) << "expected the stored accuracy " << accuracy << " to grade alike";
        EXPECT_EQ(RunGrade::Percent(accuracy), c.percent);
    }
}

}  // namespace
