#pragma once
// What the stand-in certificate and guide layouts of the document manager's tests saw.
#include <string>
#include <vector>

#include "platform/print/PrintTypes.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

struct ChamadaCertificado {
    std::string layout;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** variavel = nullptr;
    int linhas = 0, colunas = 0;
    print::TTamanhoQteLPP lpp = print::TTamanhoQteLPP::Seis;
    print::TFonteTamanhoPadrao cpp = print::TFonteTamanhoPadrao::S10cpp;
    bool aberto = false;
    int comestivel = -1;
    int linhasRelatorio = 0;
    bool temCodigoProdutoSif = false;
};

extern std::vector<ChamadaCertificado> chamadasCertificado;
