#pragma once
// The text of a PDF as pdftotext lays it out, for the tests that read a report back.
#include <cstdio>
#include <fstream>
#include <string>

#include "testing/files/TempDir.h"

namespace pedidos_teste {

inline std::string TextoDoPdf(const std::string& pdf) {
    testing_files::TempDir dir;
    const std::string caminho = dir / "r.pdf";
    std::ofstream(caminho, std::ios::binary) << pdf;
    std::string saida;
    FILE* p = popen(("pdftotext -layout " + caminho + " - 2>/dev/null").c_str(), "r");
    if (!p) return {};
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) saida.append(buf, n);
    pclose(p);
    return saida;
}

}  // namespace pedidos_teste
