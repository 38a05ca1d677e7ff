// world.cpp: the world's list of scene objects.
#include "app/world.h"

World::~World() {
    while (head != nullptr) {
        // Once head is deleted its link is gone, so it is saved first.
        WorldNode* next = head->next;
        delete head;
        head = next;
    }
}

void World::draw(Display& display) {
    for (WorldNode* node = head; node != nullptr; node = node->next) node->object->draw(display);
}

void World::step() {
    for (WorldNode* node = head; node != nullptr; node = node->next) node->object->step();
}

void World::add(SceneObject* object) {
    if (object == nullptr) return;
    // The allocation comes before head changes, so if it throws the list stays as it was.
    head = new WorldNode{object, head};
}
