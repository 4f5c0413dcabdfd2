#pragma once
// Components: a name, a tag, and an owner that frees what it owns.
//
// Components are created with `new X(owner)` the way a form file builds them; the
// owner deletes them in its destructor (last created first). Deleting an owned
// component yourself is fine: it leaves its owner's list. ClassName() is the exact
// class name the windows compare against ("TSpeedButton", "TDBGrid"), never the
// name of a base class.
//
// Non-component objects a window owns (datasets, data sources) live in the same
// tree by name through Own()/FindObject(), since the data layer sits below this one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Component {
public:
    explicit Component(Component* owner = nullptr);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const char* ClassName() const { return "TComponent"; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name);  // raises when a sibling already has it
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag);
    Component* Owner() const { return owner_; }

    int ComponentCount() const { return int(components_.size()); }
    Component* Components(int index) const;
    int ComponentIndex() const;  // position in the owner's list, -1 without owner
    // Case-insensitive, owned components only (not their children).
    Component* FindComponent(std::string_view name) const;

    // Destruction observers: run at the start of the destructor, most recent last.
    using FreeHandler = std::function<void(Component*)>;
    int AddFreeNotification(FreeHandler handler);
    void RemoveFreeNotification(int id);
    // Clears `variable` when this component is freed (form variables, cached pointers).
    template <class T>
    void ClearOnFree(T*& variable) {
        T** slot = &variable;
        AddFreeNotification([slot](Component*) { *slot = nullptr; });
    }
    bool Destroying() const { return destroying_; }

    // Runs the destroy events and observers once, while the most derived class is
    // still whole. Owners and Free() call it before deleting; the destructor calls it
    // too, as a last resort for a plain delete.
    void BeforeDestruction();

    // Named objects of other layers kept alive and freed with this component.
    template <class T>
    T* Own(std::unique_ptr<T> object, std::string name) {
        T* raw = object.get();
        objects_.push_back(std::make_unique<Holder<T>>(std::move(name), std::move(object)));
        return raw;
    }
    // The owned object of that name when it is a T (or derives from T), else null.
    template <class T>
    T* FindObject(std::string_view name) const {
        for (auto& h : objects_) {
            if (!SameName(h->name, name)) continue;
            try {
                h->Throw();
            } catch (T* p) {
                return p;
            } catch (...) {}
        }
        return nullptr;
    }

    static bool SameName(std::string_view a, std::string_view b);

protected:
    virtual void DoBeforeDestruction() {}
    // Called on the owner when a component joins or leaves it.
    virtual void Notification(Component* component, bool inserted);

private:
    struct HolderBase {
        explicit HolderBase(std::string n) : name(std::move(n)) {}
        virtual ~HolderBase() = default;
        virtual void Throw() const = 0;  // throws the held pointer, so catch can upcast it
        std::string name;
    };
    template <class T>
    struct Holder : HolderBase {
        Holder(std::string n, std::unique_ptr<T> o) : HolderBase(std::move(n)), object(std::move(o)) {}
        void Throw() const override { throw object.get(); }
        std::unique_ptr<T> object;
    };

    void Insert(Component* c);
    void Remove(Component* c);

    std::string name_;
    std::intptr_t tag_ = 0;
    Component* owner_ = nullptr;
    std::vector<Component*> components_;
    std::vector<std::unique_ptr<HolderBase>> objects_;
    std::vector<std::pair<int, FreeHandler>> freeHandlers_;
    int nextHandlerId_ = 1;
    bool destroying_ = false;
    bool beforeDone_ = false;
};

// Frees a component (destroy events first) and clears the pointer.
void Free(Component* c);
template <class T>
void FreeAndNil(T*& c) {
    T* p = c;
    c = nullptr;
    Free(p);
}

}  // namespace ui
