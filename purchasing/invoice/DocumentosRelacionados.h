#pragma once
// The documents a purchase invoice relates to (KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS), on the
// invoice form's "Documentos Relacionados" page: other purchase invoices ("NE", with an
// optional manual apportionment of the invoice's value), outgoing invoices ("NS", one by
// one or every one of a load list), producer invoices with their cattle reception ("RG"),
// producer invoices typed by hand ("NP", their NF-e key checked against the property) and
// CT-e ("CT"). The kind and the apportionment flag are header columns,
// chosen while the invoice has no related document. A row is edited in
// TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo; this page's save hook checks it
// inside the editor's transaction, and a refusal stores nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "purchasing/invoice/DocumentosRelacionados.form.h"

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// What the invoice form hands its related-document page.
struct TContextoDocumentosRelacionados {
    db::Query* cabecalho = nullptr;         // the invoice header (the form's MainTable)
    db::DataSource* dsCabecalho = nullptr;  // its data source, for the kind and the flag
    // Saves the header being edited (the form's Grava); the page puts it back in edit.
    std::function<void()> gravaCabecalho;
};

class TDocumentosRelacionados : public TDocumentosRelacionados_Componentes {
    friend struct TDocumentosRelacionados_Componentes;

public:
    enum class TTipo_Nota { tn_Entrada, tn_Saida };

    TDocumentosRelacionados(ui::Component* dono, ui::WinControl* pagina, TContextoDocumentosRelacionados contexto);
    ~TDocumentosRelacionados();

    // The editor of the command running, null between commands (the save hook reads it).
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* F_Nota_entrada_Detalhe_Documento_Referenciados_Novo =
        nullptr;

    // The list read again for the header's invoice, and the header's controls by it.
    void Abre();

    void b_addDocumentosRelacionadosClick(ui::Component* Sender);
    void B_modificaRefClick(ui::Component* Sender);
    void b_delDocumentosRelacionadosClick(ui::Component* Sender);
    void dbcomboTipoCloseUp(ui::Component* Sender);
    void checkRateioManualClick(ui::Component* Sender);

    void q_DocumentosRelacionadosAfterInsert(db::DataSet* DataSet);
    void q_DocumentosRelacionadosBeforePost(db::DataSet* DataSet);
    void q_DocumentosRelacionadosAfterOpen(db::DataSet* DataSet);

    // The key of the invoice typed on the row; -1 after the refusal's box.
    std::int64_t sequencial_nota(TTipo_Nota tipo_nota);
    // False, after "Documento já relacionado!", when the invoice already relates to it.
    bool verificaNotaRelacionada(std::int64_t nota_relacionada);
    // The invoice's value not yet apportioned over its stored rows (0 when none is left).
    double retornaValorPendenteRel();
    // Refuses an apportionment above the invoice's value.
    void validaValorRateioDocRel();

private:
    TContextoDocumentosRelacionados contexto_;
    bool permitido_ = true;  // the page takes changes (the form's screen state)
    db::Field* Cabecalho(const char* nome) const { return contexto_.cabecalho->FieldByName(nome); }
    db::Field* Linha(const char* nome) const { return q_DocumentosRelacionados->FieldByName(nome); }
    std::int64_t Chave() const { return Cabecalho("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(); }
    void Atualiza();
    void PreparaCabecalho(bool sempre);
    void Edita(bool novo);
    void RelacionaRomaneio();
    void ValidaNotaProdutor(db::DataSet& linha);
};
