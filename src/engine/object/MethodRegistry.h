#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;

// The operations a button (or a scenario script's `call`) can bind, by "Type.Method". A method
// takes no argument or one int, float, bool or string argument, given as text.
class MethodRegistry {
public:
    using Invoker = std::function<bool(Component&, std::string_view arg, std::string& error)>;

    template <auto Method>
    static void Bind(std::string_view typeName, std::string_view methodName);

    // False with `error` set when there is no such method, the component is of another type or
    // the argument does not parse.
    static bool Invoke(Component& target, std::string_view methodName, std::string_view arg, std::string& error);
    static bool Has(std::string_view qualifiedName);

    static bool ParseArg(std::string_view text, int& out);
    static bool ParseArg(std::string_view text, float& out);
    static bool ParseArg(std::string_view text, bool& out);
    static bool ParseArg(std::string_view text, std::string& out) { out = text; return true; }

private:
    static void Add(std::string name, Invoker invoker);
    static std::map<std::string, Invoker, std::less<>>& Entries();

    template <class M> struct Traits;
    template <class C> struct Traits<void (C::*)()> { using Class = C; using Arg = void; };
    template <class C, class A> struct Traits<void (C::*)(A)> {
        using Class = C;
        using Arg = std::remove_cvref_t<A>;
    };
};

template <auto Method>
void MethodRegistry::Bind(std::string_view typeName, std::string_view methodName) {
    using T = Traits<decltype(Method)>;
    using C = typename T::Class;
    using A = typename T::Arg;
    Add(std::string(typeName) + "." + std::string(methodName),
        [](Component& target, std::string_view arg, std::string& error) {
            auto* self = dynamic_cast<C*>(&target);
            if (!self) {
                error = "the component is not of the method's type";
                return false;
            }
            if constexpr (std::is_void_v<A>) {
                (self->*Method)();
            } else {
                using Value = std::conditional_t<std::is_same_v<A, std::string_view>, std::string, A>;
                Value value{};
                if (!ParseArg(arg, value)) {
                    error = "cannot read the argument \"" + std::string(arg) + "\"";
                    return false;
                }
                (self->*Method)(value);
            }
            return true;
        });
}

}  // namespace engine
