// Trigger areas: the start of a contact is told once to every enabled component of both
// objects, again only after they have separated and touch anew; disabled areas, areas of
// inactive objects and two areas of one object never touch.
#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"

namespace {

using lf::BoxCollider2D;
using lf::GameObject;
using lf::Vec2;
using lf::Vec3;

// Places boxes in a headless game, runs frames and checks which objects were told of a contact. A
// recorder on the boxes appends the other object's name at each call, so the length of its list
// counts contact starts and its entries tell with whom. Tests first move or switch things, then
// run a frame, then read the lists. The lists are not cleared in between, so later expectations
// include the earlier contacts.
class Contacts : public lf::Component {
public:
    std::vector<std::string> seen;
    bool* told = nullptr;  // set as well, for an object that will not outlive the frame
    void OnTriggerEnter2D(BoxCollider2D& other) override {
        // The name is copied, so the entry stays readable after the other object is destroyed.
        seen.push_back(other.Object().Name());
        if (told) *told = true;
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    // The area is centred on the object, so it reaches half its size each way. Area and recorder
    // are both in place before the test runs its next frame.
    GameObject* Box(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        GameObject* o = game.CreateObject(name);
        o->GetTransform().SetLocalPosition(position);
        o->AddComponent<BoxCollider2D>()->size = size;
        o->AddComponent<Contacts>();
        return o;
    }
    // The result refers to the component's own list: it follows later contacts and must not be
    // used once the object is gone. The object needs a Contacts component.
    static const std::vector<std::string>& Seen(GameObject* o) { return o->GetComponent<Contacts>()->seen; }
    lf::test::HeadlessGame game;
};

using Names = std::vector<std::string>;

TEST_F(Physics2DTest, AContactStartIsToldOnceToBothUntilTheyPartAndTouchAgain) {
    GameObject* note = Box("Note", {0, 5, 0});
    GameObject* catcher = Box("Catcher", {0, 0, 0});
    game.RunFrames(2);
    EXPECT_TRUE(Seen(note).empty()) << "expected no contact while apart";

    // Note now spans 0 to 1 in y and Catcher -0.5 to 0.5, so they overlap.
    note->GetTransform().SetLocalPosition({0, 0.5f, 0});
    game.RunFrames(1);
    EXPECT_EQ(Seen(note), Names{"Catcher"});
    EXPECT_EQ(Seen(catcher), Names{"Note"});
    game.RunFrames(10);
    EXPECT_EQ(Seen(note).size(), 1u) << "expected a lasting contact told once, got " << Seen(note).size();

    note->GetTransform().SetLocalPosition({0, 3, 0});
    // A frame has to run while they are apart. Moving from one touching place straight to another
    // would leave no parting to see, and so no second start.
    game.RunFrames(1);
    // Note's left edge is at 0.9 - 0.5 = 0.4, just inside Catcher's right edge at 0.5.
    note->GetTransform().SetLocalPosition({0.9f, 0, 0});
    game.RunFrames(1);
    EXPECT_EQ(Seen(note), (Names{"Catcher", "Catcher"})) << "expected a second start after parting";
    EXPECT_EQ(Seen(catcher), (Names{"Note", "Note"}));
}

TEST_F(Physics2DTest, DisabledAreasAndInactiveObjectsAreIgnored) {
    GameObject* a = Box("A", {0, 0, 0});
    GameObject* b = Box("B", {0.5f, 0, 0});
    a->GetComponent<BoxCollider2D>()->SetEnabled(false);
    game.RunFrames(2);
    EXPECT_TRUE(Seen(a).empty() && Seen(b).empty()) << "expected a disabled area ignored";
    // The count leaves out disabled areas: only B's remains.
    EXPECT_EQ(game.Eng().Physics().ColliderCount(), 1u);

    // Nothing moves here; enabling the area is enough to start the contact.
    a->GetComponent<BoxCollider2D>()->SetEnabled(true);
    game.RunFrames(1);
    EXPECT_EQ(Seen(b), Names{"A"}) << "expected the contact once the area is enabled again";

    GameObject* c = Box("C", {0, 0.2f, 0});
    c->SetActive(false);
    game.RunFrames(2);
    EXPECT_EQ(Seen(b), Names{"A"}) << "expected the area of an inactive object ignored";

    // A disabled component on a touching object is not told.
    b->GetComponent<Contacts>()->SetEnabled(false);
    // B's area is still enabled, only its recorder is off. C must therefore hear of B although B
    // hears nothing of C.
    c->SetActive(true);
    game.RunFrames(1);
    EXPECT_EQ(Seen(b), Names{"A"}) << "expected no call on a disabled component";
    Names cSeen = Seen(c);
    // Both contacts start in the same frame and their order is not part of the test, so the names
    // are sorted first.
    std::sort(cSeen.begin(), cSeen.end());
    EXPECT_EQ(cSeen, (Names{"A", "B"})) << "expected C told of both areas it touches";
}

TEST_F(Physics2DTest, TwoAreasOfOneObjectNeverTouch) {
    GameObject* a = Box("A", {0, 0, 0});
    // The second area fully covers the first, so only their shared owner keeps them from touching.
    a->AddComponent<BoxCollider2D>()->size = {4, 4};
    game.RunFrames(2);
    EXPECT_TRUE(Seen(a).empty());
}

struct OverlapCase : lf::test::NamedCase {
    Vec3 otherPosition;
    Vec2 otherSize;
    Vec2 otherOffset;
    Vec3 parentScale;  // of the other area's parent
    bool touches;
};

// The fixture already derives from the framework's Test, so the parameter comes through the bare
// interface; TestWithParam would bring in Test a second time.
class OverlapTest : public Physics2DTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, AreasFollowSizeOffsetAndScale) {
    const OverlapCase& c = GetParam();
    GameObject* fixed = Box("Fixed", {0, 0, 0});  // -0.5 .. 0.5 each way
    GameObject* parent = game.CreateObject("Parent");
    parent->GetTransform().SetLocalScale(c.parentScale);
    GameObject* other = game.CreateObject("Other", &parent->GetTransform());
    // This is a world position, set after the parent's scale so that the scale changes only the
    // size of the area. In the other order, 2.9 under a scale of 5 would end up at 14.5.
    other->GetTransform().SetPosition(c.otherPosition);
    auto* box = other->AddComponent<BoxCollider2D>();
    box->size = c.otherSize;
    box->offset = c.otherOffset;
    game.RunFrames(1);
    EXPECT_EQ(!Seen(fixed).empty(), c.touches) << c.name << ": expected " << (c.touches ? "a contact" : "none");
}

// Fixed ends at 0.5, so a touch needs the other's near edge at 0.5 or less; meeting edges count.
// "offset away" is centred at 0.8 + 1 = 1.8 and starts at 1.3. The parent scale of 5 gives a half
// width of 2.5, so 2.9 - 2.5 = 0.4 touches. A mirrored scale of -2 counts by its size: 1.4 - 1 =
// 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"apart", {2, 0, 0}, {1, 1}, {0, 0}, {1, 1, 1}, false},
                      OverlapCase{"edges meet", {1, 0, 0}, {1, 1}, {0, 0}, {1, 1, 1}, true},
                      OverlapCase{"wide enough", {2, 0, 0}, {3.2f, 1}, {0, 0}, {1, 1, 1}, true},
                      OverlapCase{"offset away", {0.8f, 0, 0}, {1, 1}, {1, 0}, {1, 1, 1}, false},
                      OverlapCase{"offset onto", {2.5f, 0, 0}, {1, 1}, {-2, 0}, {1, 1, 1}, true},
                      OverlapCase{"scaled up by the parent", {2.9f, 0, 0}, {1, 1}, {0, 0}, {5, 1, 1}, true},
                      OverlapCase{"mirrored parent", {1.4f, 0, 0}, {1, 1}, {0, 0}, {-2, 1, 1}, true},
                      OverlapCase{"above", {0, 1.2f, 0}, {1, 1}, {0, 0}, {1, 1, 1}, false}),
    lf::test::CaseName{});

TEST_F(Physics2DTest, AHandlerMayDestroyOrDisableAreas) {
    GameObject* a = Box("A", {0, 0, 0});
    GameObject* b = Box("B", {0.3f, 0, 0});
    struct Breaker : lf::Component {
        void OnTriggerEnter2D(BoxCollider2D& other) override {
            // Disabling takes effect at once and must hold back B's half of this same contact,
            // while the destroyed object goes only at the end of the frame.
            other.SetEnabled(false);
            GetWorld().Destroy(&other.Object());
        }
    };
    a->AddComponent<Breaker>();
    // The reference turns empty when B is destroyed, whereas the raw pointer would dangle and
    // could not be tested after the frame.
    lf::Ref<GameObject> bRef = b;
    bool bTold = false;
    b->GetComponent<Contacts>()->told = &bTold;
    game.RunFrames(1);
    EXPECT_EQ(Seen(a), Names{"B"});
    EXPECT_FALSE(bTold) << "expected B not told after its area was disabled by A's handler";
    EXPECT_FALSE(bRef) << "expected B destroyed by A's handler at the end of the frame";
    EXPECT_EQ(game.Eng().Physics().ColliderCount(), 1u);
}

}  // namespace
