/*
 * Maps component names to factories and start orders in one shared table. For an unknown name
 * Create returns null, ExecutionOrder gives 0 and SetExecutionOrder does nothing, so a type must
 * be added before its order is set.
 */
#include "engine/object/ComponentRegistry.h"

#include "engine/object/Component.h"

namespace engine {

std::map<std::string, ComponentRegistry::Entry, std::less<>>& ComponentRegistry::Entries() {
    // Built on first use, so it exists even for registrations made during static initialisation.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

void ComponentRegistry::Add(std::string name, Factory factory, int executionOrder) {
    // Adding a name again replaces its factory and order.
    Entries()[std::move(name)] = Entry{std::move(factory), executionOrder};
}

std::shared_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) { return Entries().contains(name); }

void ComponentRegistry::SetExecutionOrder(std::string_view name, int order) {
    auto it = Entries().find(name);
    if (it != Entries().end()) it->second.executionOrder = order;
}

int ComponentRegistry::ExecutionOrder(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? 0 : it->second.executionOrder;
}

}  // namespace engine
