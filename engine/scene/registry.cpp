/*
 * Keeps one ComponentInfo per registered component type and finds it again by name or by C++ type.
 * Add fills the record's identity and factory, and the builder that Register returns then appends
 * fields and operations to that same record. Three hash indexes hold positions in components_, so
 * they have to change together with it. Invoke goes from a live component to its record, then to
 * the named operation, and calls it.
 */
#include "engine/scene/registry.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

// The pointer leads into the fields vector, so appending a field or registering the type again can
// invalidate it. Of two fields with one name, the earlier wins.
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

ComponentInfo& ComponentRegistry::Add(std::string name, const std::type_info& type,
                                      std::function<std::unique_ptr<Component>()> make) {
    auto byName = byName_.find(name);
    auto byType = byType_.find(type);
    if (byName != byName_.end() || byType != byType_.end()) {
        // A second registration replaces the first whole, so fields never double up.
        size_t at = std::min(byName != byName_.end() ? byName->second : components_.size(),
                             byType != byType_.end() ? byType->second : components_.size());
        // Name and type may hit different records: with the name at 3 and the type at 1, record 1
        // is rewritten, and record 3 stays but no longer answers to that name.
        ComponentInfo& c = *components_[at];
        GetLog().Warning("component " + name + " registered again");
        c.name = std::move(name);
        c.type = type;
        c.typeInfo = &type;
        c.make = std::move(make);
        c.fields.clear();
        c.operations.clear();
        // Assigning c.name can invalidate the string_view key made from the old name, so the
        // indexes are rebuilt before any further lookup.
        Reindex();
        return c;
    }
    auto info = std::make_unique<ComponentInfo>();
    info->name = std::move(name);
    info->type = type;
    info->typeInfo = &type;
    info->make = std::move(make);
    components_.push_back(std::move(info));
    // The key views the name inside the info, which never moves (it is held by pointer).
    byName_.emplace(components_.back()->name, components_.size() - 1);
    byType_.emplace(type, components_.size() - 1);
    byTypeInfo_.emplace(&type, components_.size() - 1);
    return *components_.back();
}

void ComponentRegistry::Reindex() {
    byName_.clear();
    byType_.clear();
    byTypeInfo_.clear();
    for (size_t i = 0; i < components_.size(); ++i) {
        byName_.emplace(components_[i]->name, i);  // the first of a name stays
        byType_.emplace(components_[i]->type, i);
        byTypeInfo_.emplace(components_[i]->typeInfo, i);
    }
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : components_[it->second].get();
}

const ComponentInfo* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : components_[it->second].get();
}

const ComponentInfo* ComponentRegistry::FindByType(const std::type_info& type) const {
    auto it = byTypeInfo_.find(&type);
    // Another record of the same type (from another library) is found by its name.
    return it == byTypeInfo_.end() ? FindByType(std::type_index(type))
                                   : components_[it->second].get();
}

bool ComponentRegistry::Invoke(Component& component, std::string_view operation,
                               const ActionArg& arg) const {
    // typeid gives the component's dynamic type, which the downcast inside op->call relies on. A
    // class derived from a registered one needs its own registration to be found.
    const ComponentInfo* info = FindByType(typeid(component));
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op) return false;
    op->call(component, arg);
    return true;
}

}  // namespace engine
