#pragma once
// Weak, generation-checked handles to scene objects (nodes and components).
//
//   Ref<Enemy> target = enemy;     // from a raw pointer
//   if (Enemy* e = target.get()) e->Hit();
//   ...after Destroy(enemy) and the end of that frame, target.get() == nullptr.
//
// A handle never dangles: when the object is freed its slot's generation moves on.
// Main thread only.
#include <cstdint>

namespace ad {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no object
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object;

namespace detail {
Object* ResolveObject(ObjectId id);
ObjectId RegisterObject(Object* obj);
void UnregisterObject(ObjectId id);
std::size_t LiveObjectCount();
}  // namespace detail

// Base of Node and Component: owns a slot in the handle table while it lives.
class Object {
  public:
    Object() : id_(detail::RegisterObject(this)) {}
    virtual ~Object() { Release(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }
    // False once the scene has freed it (or begun to): handles to it are dead.
    bool registered() const { return id_.generation != 0; }

  protected:
    // Handles go dead from here on, before the memory itself goes.
    void Release() {
        if (id_.generation != 0) detail::UnregisterObject(id_);
        id_ = {};
    }

  private:
    friend class Scene;
    ObjectId id_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p)
        : id_(p ? static_cast<const Object*>(p)->objectId() : ObjectId{}) {}  // NOLINT: implicit on purpose

    T* get() const { return static_cast<T*>(detail::ResolveObject(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

  private:
    ObjectId id_;
};

class Node;
using NodeRef = Ref<Node>;

}  // namespace ad
