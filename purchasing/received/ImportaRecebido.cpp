/*
 * Builds the callback that shows one received document in a modal import window. The callback
 * keeps the raw `dono` pointer, so that component must outlive it.
 */
#include "purchasing/received/ImportaRecebido.h"

#include <memory>

#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace recebidos {

AbreImportacao AbreJanelaImportacao(ui::Component* dono) {
    return [dono](const Entrega& e) {
        // Only one import window at a time, released when its showing ends.
        std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> f(new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(dono));
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f.get();
        // Declared after `f`, so it is destroyed first: the global is null again before the window
        // is freed, even when a call below throws.
        struct Solta {
            ~Solta() { F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr; }
        } solta;
        f->CodigoEmpresa = e.empresa;
        f->UfEmpresa = e.ufEmpresa;
        f->nChaveAcesso = e.chave;
        f->XMLDocument1 = e.xml;
        f->ExecutaWS(e.especie);
        if (e.especie == "NFE") f->codigo_fornecedor = e.fornecedor;
        f->nEspecie = e.especie;
        f->ShowModal();
    };
}

}  // namespace recebidos
