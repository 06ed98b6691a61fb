// Tests of the activation helpers: lists with absent elements, and children with one
// inverted exception.
#include "game/util/game_helper.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;

// The child at the exception index gets the opposite of the flag and the others get the flag
// itself: off with exception 0 leaves only child 0 active. An index outside the children, such as
// -1 or 4 with four children, matches none, so all get the flag.
TEST(GameHelperTest, SetChildActiveInvertsOnlyTheException) {
    struct Case {
        bool on;
        int exception;
        std::array<bool, 4> expected;
    } cases[] = {
        {true, 2, {true, true, false, true}},    {false, 0, {true, false, false, false}},
        {true, -1, {true, true, true, true}},    {true, 4, {true, true, true, true}},
        {false, 3, {false, false, false, true}},
    };
    lf::test::HeadlessGame game;
    GameObject* parent = game.CreateObject("Parent");
    std::array<GameObject*, 4> children{};
    for (size_t i = 0; i < children.size(); ++i) {
        children[i] = game.CreateObject("Child" + std::to_string(i), &parent->GetTransform());
        children[i]->SetActive(i % 2 == 0);  // a mix, so every child must be set
    }
    // The same children go through every case, so each one starts from the state the case before
    // it left.
    for (const Case& c : cases) {
        GameHelper::SetChildActive(parent, c.on, c.exception);
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->ActiveSelf(), c.expected[i])
                << "on " << c.on << ", exception " << c.exception << ": child " << i;
    }
    // The casts pick the overload, since a bare nullptr would fit both pointer types. Neither call
    // may fail on a missing parent.
    GameHelper::SetChildActive(static_cast<GameObject*>(nullptr), true, 0);
    GameHelper::SetChildActive(static_cast<lf::Transform*>(nullptr), true, 0);
}

// The same call takes a vector of pointers, a plain array and a vector of Refs, and skips empty
// entries in the middle without stopping there.
TEST(GameHelperTest, SetActiveSetsEveryPresentElement) {
    lf::test::HeadlessGame game;
    GameObject* a = game.CreateObject("A");
    GameObject* b = game.CreateObject("B");
    GameObject* gone = game.CreateObject("Gone");
    std::vector<GameObject*> list{a, nullptr, b};
    GameHelper::SetActive(list, false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    GameObject* array[] = {a, b};
    // The list call has just switched both off, so finding them active proves the array form
    // works.
    GameHelper::SetActive(array, true);
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf());

    std::vector<lf::Ref<GameObject>> refs{a, gone, b};
    game.GetWorld().Destroy(gone);
    // Running a frame lets the destruction take effect, so the middle Ref is empty when the list
    // is walked.
    game.RunFrames(1);
    GameHelper::SetActive(refs, false);  // the destroyed one is skipped
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    // An empty list is allowed and changes nothing.
    GameHelper::SetActive(std::vector<GameObject*>{}, true);
}

}  // namespace
