// scene_object.h: the roots of the simulated world's class hierarchy.
#pragma once

class Display;

// Anything that can be drawn and advanced by one animation tick.
class SceneObject {
public:
    virtual ~SceneObject() = default;
    virtual void draw(Display& display) = 0;
    virtual void step() = 0;
};

// The base of the road network's parts: roads and intersections.
class NetworkElement : public SceneObject {};
