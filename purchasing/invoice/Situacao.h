#pragma once
// Whether a situation code (or any short text of the invoice) is one of a few fixed values.
#include <initializer_list>
#include <string>

namespace compras {

inline bool Em(const std::string& v, std::initializer_list<const char*> valores) {
    for (const char* x : valores)
        if (v == x) return true;
    return false;
}

}  // namespace compras
