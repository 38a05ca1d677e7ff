// world_test.cpp: the order in which a world steps its objects, and what it owns.
#include <string>

#include <gtest/gtest.h>

#include "app/world.h"

namespace {

// Notes each step in a shared trace and counts its own destruction.
class Probe : public SceneObject {
public:
    Probe(char name, std::string& trace, int& destroyed) : name(name), trace(trace), destroyed(destroyed) {}
    ~Probe() override { ++destroyed; }
    void draw(Display&) override {}
    void step() override { trace += name; }

private:
    char name;
    std::string& trace;
    int& destroyed;
};

TEST(WorldTest, StepsTheLastAddedFirst) {
    std::string trace;
    int destroyed = 0;
    Probe p('P', trace, destroyed), q('Q', trace, destroyed), r('R', trace, destroyed);
    {
        World world;
        world.step();
        EXPECT_EQ(trace, "");
        world.add(&p);
        world.add(&q);
        world.add(&r);
        world.add(&q);   // listed twice, stepped twice
        world.add(nullptr);
        world.step();
        world.step();
    }
    EXPECT_EQ(trace, "QRQPQRQP");
    EXPECT_EQ(destroyed, 0);   // the world frees its nodes, never its objects
}

TEST(WorldTest, WorldInsideAWorld) {
    std::string trace;
    int destroyed = 0;
    Probe a('A', trace, destroyed), b('B', trace, destroyed);
    World inner;
    inner.add(&a);
    inner.add(&b);
    World outer;
    outer.add(&inner);
    outer.add(&b);
    outer.step();
    EXPECT_EQ(trace, "BBA");
}

}  // namespace
