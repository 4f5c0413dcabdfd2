#pragma once
// Tomazela's service invoice (the entry point is generated from layouts.entrypoints): the
// host's window for standalone invoices hands itself and its print job. The window is a
// component owning the queries `Q_NotaSaida` (the selected invoices), `Q_Itens` and
// `Q_Tributacao` (by `sequencial_nota_saida`), found by name.
namespace print {
class TRDprint;
}
namespace ui {
class Component;
}

void ImprimeNotaSaidaAvulsaServicoTomazela(ui::Component* Janela, print::TRDprint* RDprint);
