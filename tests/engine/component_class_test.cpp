// Lookups by type keep, per class of component, the answers of the casts they have made: each
// kept answer must be the one dynamic_cast gives, the second time as the first, for classes whose
// bases lie at an offset inside them, for interfaces outside the component tree, and for a base a
// class holds twice (no answer).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/world.h"

using namespace engine;

namespace {

struct Tinted {
    virtual ~Tinted() = default;
    int tint = 7;
};
struct Counted {
    virtual ~Counted() = default;
    long count = 0;
};
class Plain : public Component {};
class Shape : public Component {};
class Round : public Shape {};
// Component is not the first base: the component and its Tinted part lie at other addresses.
class Painted : public Tinted, public Round, public Counted {};
// Two Marks, one through each side: a Mark* from it is ambiguous.
struct Mark {
    virtual ~Mark() = default;
};
struct LeftMark : Mark {};
struct RightMark : Mark {};
class Twice : public Component, public LeftMark, public RightMark {};

// What the lookups answer for `c`, asked twice (once to learn, once from what was kept), against
// what the language answers.
template <class T>
void ExpectSameAsCast(Component* c) {
    T* expected = dynamic_cast<T*>(c);
    EXPECT_EQ(ComponentAs<T>(c), expected) << typeid(T).name() << " of " << typeid(*c).name();
    EXPECT_EQ(ComponentAs<T>(c), expected) << typeid(T).name() << " of " << typeid(*c).name();
}

template <class... T>
void ExpectAll(Component* c) {
    (ExpectSameAsCast<T>(c), ...);
}

TEST(ComponentClass, AnswersAsDynamicCastForEveryPairOfClassAndType) {
    World w;
    Object* o = w.CreateObject("O");
    std::vector<Component*> all = {o->AddComponent<Plain>(), o->AddComponent<Shape>(),
                                   o->AddComponent<Round>(), o->AddComponent<Painted>(),
                                   o->AddComponent<Twice>()};
    for (Component* c : all)
        ExpectAll<Component, Plain, Shape, Round, Painted, Tinted, Counted, Twice, Mark, LeftMark,
                  RightMark>(c);
    // Reached through the object's lookups, which ask the same.
    EXPECT_EQ(o->GetComponent<Tinted>(), dynamic_cast<Tinted*>(all[3]));
    EXPECT_EQ(o->GetComponent<Tinted>()->tint, 7);
    EXPECT_EQ(o->GetComponents<Shape>().size(), 3u);
    EXPECT_EQ(o->GetComponent<Mark>(), nullptr);
    EXPECT_EQ(o->GetComponent<LeftMark>(), dynamic_cast<LeftMark*>(all[4]));
}

// Two objects of one class share its record, so what one lookup learnt serves the other.
TEST(ComponentClass, OneRecordPerClass) {
    World w;
    Component* a = w.CreateObject("A")->AddComponent<Painted>();
    Component* b = w.CreateObject("B")->AddComponent<Painted>();
    EXPECT_EQ(ComponentClass::Of(typeid(*a)), ComponentClass::Of(typeid(*b)));
    EXPECT_NE(ComponentClass::Of(typeid(*a)), ComponentClass::Of(typeid(Round)));
    ExpectSameAsCast<Counted>(a);
    ExpectSameAsCast<Counted>(b);
}

// Threads that learn the same answers at once all get the language's.
TEST(ComponentClass, LearntByThreadsAtOnce) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build runs on one thread";
#endif
    World w;
    Object* o = w.CreateObject("O");
    Component* c = o->AddComponent<Painted>();
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i) {
                wrong[t] += ComponentAs<Tinted>(c) != dynamic_cast<Tinted*>(c);
                wrong[t] += ComponentAs<Counted>(c) != dynamic_cast<Counted*>(c);
                wrong[t] += ComponentAs<Plain>(c) != nullptr;
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], 0);
}

}  // namespace
