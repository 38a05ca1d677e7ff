// world.h: a scene object that draws and steps a list of others.
//
// The world owns only its list nodes; the objects it lists belong to whoever
// made them and outlive it. Objects are visited from the one added last to the
// one added first, so the first one added is drawn on top.
#pragma once

#include "app/scene_object.h"

struct WorldNode {
    SceneObject* object = nullptr;   // not owned
    WorldNode* next = nullptr;
};

class World : public SceneObject {
public:
    World() = default;
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void draw(Display& display) override;
    void step() override;
    // Puts object at the front of the list; an object added twice is visited
    // twice. A null object is not listed.
    virtual void add(SceneObject* object);

private:
    WorldNode* head = nullptr;
};
