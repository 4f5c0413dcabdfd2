/*
 * Keeps a tree in which each owner deletes what it owns and observers hear of a component before
 * it goes. The constructor enters a component in its owner's list. Free and the destructor both
 * pass through BeforeDestruction, whose flag lets the destroy step run a single time. The
 * destructor then frees the owned components from the back of the list, drops the held objects and
 * leaves the owner.
 */
#include "platform/ui/Component.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Exceptions.h"

namespace ui {

Component::Component(Component* owner) {
    if (owner) owner->Insert(this);
}

void Component::BeforeDestruction() {
    if (beforeDone_) return;
    // Set before any handler runs, so a handler that leads back here returns at once.
    beforeDone_ = true;
    destroying_ = true;
    try {
        DoBeforeDestruction();
    } catch (...) {
        // A failing destroy handler must not stop the freeing.
    }
    // Moved out first, so a handler that adds or removes a notification does not change the list
    // being walked.
    auto handlers = std::move(freeHandlers_);
    for (auto& [id, h] : handlers) h(this);
}

void Free(Component* c) {
    if (!c) return;
    // Virtual calls still reach the derived class here; from ~Component they would stop at the
    // base version.
    c->BeforeDestruction();
    delete c;
}

Component::~Component() {
    BeforeDestruction();
    // Owned components go last-created first, like a form file unwinding.
    while (!components_.empty()) {
        Component* c = components_.back();
        Free(c);  // its destructor removes it from components_
    }
    objects_.clear();
    if (owner_) owner_->Remove(this);
}

bool Component::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void Component::SetName(std::string name) {
    // A change of case alone, "edit1" to "Edit1", skips the sibling search, which would find this
    // component itself.
    if (SameName(name, name_)) {
        name_ = std::move(name);
        return;
    }
    if (owner_ && !name.empty() && owner_->FindComponent(name))
        throw core::Exception("A component named " + name + " already exists");
    name_ = std::move(name);
}

void Component::SetTag(std::intptr_t tag) { tag_ = tag; }

Component* Component::Components(int index) const {
    if (index < 0 || index >= int(components_.size()))
        throw core::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[size_t(index)];
}

int Component::ComponentIndex() const {
    if (!owner_) return -1;
    auto& v = owner_->components_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : int(it - v.begin());
}

Component* Component::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (Component* c : components_)
        if (SameName(c->name_, name)) return c;
    return nullptr;
}

int Component::AddFreeNotification(FreeHandler handler) {
    int id = nextHandlerId_++;
    freeHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void Component::RemoveFreeNotification(int id) {
    std::erase_if(freeHandlers_, [id](auto& p) { return p.first == id; });
}

void Component::Notification(Component*, bool) {}

void Component::Insert(Component* c) {
    components_.push_back(c);
    c->owner_ = this;
    Notification(c, true);
}

void Component::Remove(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it == components_.end()) return;
    components_.erase(it);
    c->owner_ = nullptr;
    if (!destroying_) Notification(c, false);
}

}  // namespace ui
