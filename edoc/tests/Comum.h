#pragma once
// The stand-in e-document service as the window's tests start it: one company's credentials,
// its files in the temporary folder.
#include <filesystem>

#include "testing/fake_edoc/FakeEdoc.h"

namespace edoc_tests {

inline const fake_edoc::Credenciais kCredenciais{"12345678000195", "Grupo Sul", "edoc", "s&nha=1"};

inline fake_edoc::Opcoes Opcoes() {
    fake_edoc::Opcoes o;
    o.pasta = std::filesystem::temp_directory_path();
    o.credenciais = kCredenciais;
    return o;
}

}  // namespace edoc_tests
