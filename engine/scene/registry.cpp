#include "engine/scene/registry.h"

#include "engine/log.h"

namespace engine {

const FieldInfo* ComponentInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentInfo::FindOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

ComponentInfo& ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> make) {
    for (auto& c : components_) {
        if (c->name != name && c->type != type) continue;
        // A second registration replaces the first whole, so fields never double up.
        GetLog().Warning("component " + name + " registered again");
        c->name = std::move(name);
        c->type = type;
        c->make = std::move(make);
        c->fields.clear();
        c->operations.clear();
        return *c;
    }
    auto info = std::make_unique<ComponentInfo>();
    info->name = std::move(name);
    info->type = type;
    info->make = std::move(make);
    components_.push_back(std::move(info));
    return *components_.back();
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
    for (auto& c : components_)
        if (c->name == name) return c.get();
    return nullptr;
}

const ComponentInfo* ComponentRegistry::FindByType(std::type_index type) const {
    for (auto& c : components_)
        if (c->type == type) return c.get();
    return nullptr;
}

bool ComponentRegistry::Invoke(Component& component, std::string_view operation,
                               const ActionArg& arg) const {
    const ComponentInfo* info = FindByType(typeid(component));
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op) return false;
    op->call(component, arg);
    return true;
}

}  // namespace engine
