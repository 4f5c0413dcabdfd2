#pragma once
// The oldest import window as its opener drives it, for its tests: opened on a fixture of
// company 1 in MS, its entry date and category typed, its first title valued.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/db/Field.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace xmlimport_teste {

inline std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos> AbreJanelaAntiga(const std::string& arquivo,
                                                                          const char* especie,
                                                                          std::int64_t fornecedor = 0) {
    auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos>(ui::Application);
    f->CodigoEmpresa = 1;
    f->UfEmpresa = "MS";
    f->XMLDocument1 = Fixture(arquivo);
    f->nEspecie = especie;
    f->codigo_fornecedor = fornecedor;
    f->ExecutaWS(especie);
    f->FormShowImportacao(f.get());
    return f;
}

// The entry date 18/03/2024 and the category, then the edit left.
inline void CategoriaJanelaAntiga(TF_Nota_Entrada_DE_PARA_Produtos& f, const char* categoria) {
    f.edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f.edt_CategoriaEntrada->SetText(categoria);
    f.edt_CategoriaEntradaExit(f.edt_CategoriaEntrada);
}

inline void TituloJanelaAntiga(TF_Nota_Entrada_DE_PARA_Produtos& f, const char* valor) {
    db::DataSet& t = *f.RxMTitulos;
    t.First();
    t.Edit();
    t.FieldByName("Valor")->SetAsCurrency(R(valor));
    t.Post();
}

// The CT-e 1.04 under category 6, its freight mapped to material 1001 and its toll to 1003,
// with codes the category does not check; the components have no unit.
inline std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos> AbreCTeMapeado() {
    auto f = AbreJanelaAntiga("cte104_tres_documentos.xml", "CTE");
    CategoriaJanelaAntiga(*f, "6");
    db::DataSet& g = *f->RxMemoryData;
    int linha = 0;
    for (g.First(); !g.Eof(); g.Next(), ++linha) {
        g.Edit();
        g.FieldByName("ProdutoPara")->SetAsString(linha == 0 ? "1001" : "1003");
        f->Confere = false;
        g.FieldByName("CfopPara")->SetAsString("1352");
        g.FieldByName("IcmsPara")->SetAsString("000");
        g.FieldByName("IpiPara")->SetAsString("050");
        g.FieldByName("CofinsPara")->SetAsString("50");
        g.Post();
        f->Confere = true;
    }
    return f;
}

}  // namespace xmlimport_teste
