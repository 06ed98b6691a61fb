// Finding components: kinds of the index (found by their bits), their subclasses that are no kind
// of their own, and other types (found by a cast) give the same answers, before and after a
// component is destroyed or added; and the subtree stamp that caches of a hierarchy go by moves
// for a change and everything above it, nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/support/headless_game.h"

namespace {

using lf::Component;
using lf::GameObject;
using lf::KindMask;
using lf::KindBit;

// Not a kind: found by a cast.
class Named : public Component {
public:
    // The tag marks one component in the strings the tests compare, so each one that gets listed
    // is given its own.
    explicit Named(std::string t) : tag(std::move(t)) {}
    std::string tag;
};
// The alias names the class itself and Kinds() adds the matching bit; a kind declares both, as
// Square does below.
class Shape : public Named {
public:
    using IndexedKind = Shape;
    // The bit is added to the base's mask rather than replacing it, so a subclass keeps the bits
    // of every kind above it.
    KindMask Kinds() const override { return Named::Kinds() | KindBit<Shape>(); }
    using Named::Named;
};
class Square : public Shape {
public:
    using IndexedKind = Square;
    // A Square therefore carries Shape's bit beside its own, which is why a lookup of Shape lists
    // sq1 and sq2 too.
    KindMask Kinds() const override { return Shape::Kinds() | KindBit<Square>(); }
    using Shape::Shape;
};
// A subclass of a kind that is no kind of its own: found by Shape's bit, and as itself by a cast.
class Round : public Shape {
public:
    using Shape::Shape;
};
// Has no tag and is neither a kind nor a Named; added first in the test, so each query has to pass
// over it.
class Other : public Component {};

static_assert(lf::IndexedComponent<Shape> && lf::IndexedComponent<Square>);
// Round inherits IndexedKind, but the alias still names Shape, so having the alias is not enough
// to count as a kind.
static_assert(!lf::IndexedComponent<Round> && !lf::IndexedComponent<Named>);

// Puts the answers of both lookups into one string, such as "sq2 sq3 | first sq2", so one
// comparison covers the list, its order and the single result. T must have a tag.
template <class T>
std::string Tags(const GameObject& o) {
    std::vector<T*> all;
    o.GetComponents<T>(all);
    std::string s;
    for (T* t : all) s += (s.empty() ? "" : " ") + t->tag;
    // Asked separately instead of taken from the list, so a disagreement between the two lookups
    // shows in the string.
    const T* first = o.GetComponent<T>();
    return s + " | first " + (first ? first->tag : "none");
}

TEST(ComponentLookup, KindsSubclassesAndOtherTypesAnswerAsACastWould) {
    lf::test::HeadlessGame game;
    GameObject* o = game.CreateObject("O");
    o->AddComponent<Other>();
    Square* sq1 = o->AddComponent<Square>("sq1");
    o->AddComponent<Round>("round");
    o->AddComponent<Shape>("shape");
    o->AddComponent<Square>("sq2");

    // Each query is a function run anew at every check, so the same four can be asked after each
    // change to the object. The names are the keys of the expected maps.
    const std::vector<std::pair<const char*, std::function<std::string()>>> queries = {
        {"Shape (a kind)", [&] { return Tags<Shape>(*o); }},
        {"Square (a kind under a kind)", [&] { return Tags<Square>(*o); }},
        {"Round (no kind of its own)", [&] { return Tags<Round>(*o); }},
        {"Named (a base of the kinds)", [&] { return Tags<Named>(*o); }},
    };
    // expected.at throws for a missing name, so every map passed in needs all four keys.
    auto check = [&](const char* when, const std::map<std::string, std::string>& expected) {
        for (const auto& [name, query] : queries) {
            const std::string got = query();
            EXPECT_EQ(got, expected.at(name)) << when << ", " << name << ": expected \"" << expected.at(name)
                                              << "\", got \"" << got << "\"";
        }
    };
    // Results come in the order of adding, whatever the type: round stands between sq1 and shape.
    check("at first", {{"Shape (a kind)", "sq1 round shape sq2 | first sq1"},
                       {"Square (a kind under a kind)", "sq1 sq2 | first sq1"},
                       {"Round (no kind of its own)", "round | first round"},
                       {"Named (a base of the kinds)", "sq1 round shape sq2 | first sq1"}});

    // Destroyed: found no more from that moment, and not after its removal either.
    game.GetWorld().Destroy(sq1);
    // sq1 was the first Shape, Square and Named, so its loss changes three of the four first
    // answers: to round, sq2 and round. One map serves both checks, because the removal itself
    // must change no answer.
    const std::map<std::string, std::string> afterDestroy = {
        {"Shape (a kind)", "round shape sq2 | first round"},
        {"Square (a kind under a kind)", "sq2 | first sq2"},
        {"Round (no kind of its own)", "round | first round"},
        {"Named (a base of the kinds)", "round shape sq2 | first round"}};
    check("destroyed this frame", afterDestroy);
    game.RunFrames(1);
    check("after its removal", afterDestroy);

    // A new component goes to the end: sq3 joins the lists while the first answers stay as they
    // were.
    o->AddComponent<Square>("sq3");
    check("one added", {{"Shape (a kind)", "round shape sq2 sq3 | first round"},
                        {"Square (a kind under a kind)", "sq2 sq3 | first sq2"},
                        {"Round (no kind of its own)", "round | first round"},
                        {"Named (a base of the kinds)", "round shape sq2 sq3 | first round"}});
    // Other was added before the rest, so it is still at the front after sq1 has left.
    EXPECT_EQ(o->GetComponent<Other>(), o->Components().front().get()) << "expected the one Other, by a cast";

    GameObject* parent = game.CreateObject("Parent");
    o->GetTransform().SetParent(&parent->GetTransform());
    // The parent has no Square itself, so the search must go down to o, where sq2 is first now
    // that sq1 is gone.
    const Square* below = parent->GetComponentInChildren<Square>();
    EXPECT_EQ(below ? below->tag : "none", "sq2") << "expected the child's first Square";
}

// Root { A { A1 }, B }: which stamps move for each change.
TEST(SubtreeStamp, MovesForTheChangedObjectAndEveryObjectAboveIt) {
    // Members are initialised in the order written, so the game must come first and each parent
    // before its children.
    struct Tree {
        lf::test::HeadlessGame game;
        GameObject* root = game.CreateObject("Root");
        GameObject* a = game.CreateObject("A", &root->GetTransform());
        GameObject* a1 = game.CreateObject("A1", &a->GetTransform());
        GameObject* b = game.CreateObject("B", &root->GetTransform());
        Component* onA1 = a1->AddComponent<Other>();
    };
    // The names in moved follow the order of the list all below. For "A1 moved under B" both the
    // old parent A and the new parent B are named, with Root above them.
    const struct {
        const char* name;
        std::function<void(Tree&)> change;
        std::string moved;
    } cases[] = {
        {"A1 deactivated", [](Tree& t) { t.a1->SetActive(false); }, "Root A A1"},
        {"A deactivated (A1 is inactive with it)", [](Tree& t) { t.a->SetActive(false); }, "Root A"},
        {"A activated while active", [](Tree& t) { t.a->SetActive(true); }, ""},
        {"a component added to B", [](Tree& t) { t.b->AddComponent<Other>(); }, "Root B"},
        {"A1's component disabled", [](Tree& t) { t.onA1->SetEnabled(false); }, "Root A A1"},
        {"A1's component destroyed", [](Tree& t) { t.game.GetWorld().Destroy(t.onA1); }, "Root A A1"},
        {"B put before A", [](Tree& t) { t.b->GetTransform().SetAsFirstSibling(); }, "Root B"},
        {"A1 moved under B", [](Tree& t) { t.a1->GetTransform().SetParent(&t.b->GetTransform()); }, "Root A A1 B"},
        {"B destroyed", [](Tree& t) { t.game.GetWorld().Destroy(t.b); }, "Root B"},
        {"A moved and scaled", [](Tree& t) {
             t.a->GetTransform().SetLocalPosition({5, 5, 0});
             t.a->GetTransform().SetLocalScale({2, 2, 1});
         }, ""},
    };
    for (const auto& c : cases) {
        // A new tree for each case, so no change carries over into the next.
        Tree tree;
        const std::vector<GameObject*> all = {tree.root, tree.a, tree.a1, tree.b};
        std::vector<uint64_t> before;
        for (GameObject* o : all) before.push_back(o->SubtreeStamp());
        c.change(tree);
        std::string moved;
        for (size_t i = 0; i < all.size(); ++i) {
            // Stamps are only compared for being different, not for a value. No frame runs after
            // the change, so a destroyed B is still there to be read.
            if (all[i]->SubtreeStamp() != before[i]) moved += (moved.empty() ? "" : " ") + all[i]->Name();
        }
        EXPECT_EQ(moved, c.moved) << c.name << ": expected the stamps of [" << c.moved << "] to move, got [" << moved
                                  << "]";
    }
}

}  // namespace
