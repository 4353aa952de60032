/*
 * Maps "Type.Method" names to callables that run a component's method with an argument given as
 * text. Invoke completes the name and finds the entry; the stored callable then checks the
 * component's type and reads the argument through ParseArg.
 */
#include "engine/object/MethodRegistry.h"

#include <charconv>
#include <cstdlib>

#include "engine/object/Component.h"

namespace engine {

std::map<std::string, MethodRegistry::Invoker, std::less<>>& MethodRegistry::Entries() {
    // Built on first use, so a binding made during static initialization finds it ready.
    static std::map<std::string, Invoker, std::less<>> entries;
    return entries;
}

void MethodRegistry::Add(std::string name, Invoker invoker) { Entries()[std::move(name)] = std::move(invoker); }

bool MethodRegistry::Has(std::string_view qualifiedName) { return Entries().contains(qualifiedName); }

bool MethodRegistry::Invoke(Component& target, std::string_view methodName, std::string_view arg, std::string& error) {
    // On a component whose TypeName is "Door", "Open" becomes "Door.Open"; a name with a dot is
    // looked up as it stands.
    std::string qualified = methodName.find('.') == std::string_view::npos
                                ? std::string(target.TypeName()) + "." + std::string(methodName)
                                : std::string(methodName);
    auto it = Entries().find(qualified);
    if (it == Entries().end()) {
        error = "no operation " + qualified;
        return false;
    }
    return it->second(target, arg, error);
}

bool MethodRegistry::ParseArg(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12" passes, "12px" and "" fail.
    return ec == std::errc() && end == text.data() + text.size();
}

bool MethodRegistry::ParseArg(std::string_view text, float& out) {
    // strtof needs a terminating null, which a string_view does not promise.
    std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

bool MethodRegistry::ParseArg(std::string_view text, bool& out) {
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
}

}  // namespace engine
