// The plain name of a game type, as messages show it ("EventGlobalManager").
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

template <class T>
const std::string& TypeName() {
    static const std::string name = [] {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string n = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        return n;
    }();
    return name;
}
