#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Component types by the name scene files use, with the engine's per-type start order
// (lower starts first; equal orders start in scene order).
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    template <class T>
    static void Register(int executionOrder = 0) {
        Add(T::kTypeName, [] { return std::make_shared<T>(); }, executionOrder);
    }
    static void Add(std::string name, Factory factory, int executionOrder);
    static std::shared_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static void SetExecutionOrder(std::string_view name, int order);
    static int ExecutionOrder(std::string_view name);

private:
    struct Entry {
        Factory factory;
        int executionOrder = 0;
    };
    static std::map<std::string, Entry, std::less<>>& Entries();
};

}  // namespace engine
