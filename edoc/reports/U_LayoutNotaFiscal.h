#pragma once
// TF_LayoutNotaFiscal ("Layout Nota Fiscal"): the list of paper layouts with New, Change
// (also a double click) and Delete through the layout editor, which lives with the list.
// SetCustomForm registers a paper form on the current printer (the paper print calls it
// with "Custom", 18, 18 on a list made for the call).
#include <string>

#include "edoc/reports/U_LayoutNotaFiscal.form.h"
#include "shell/forms/C_EntryGrid5.h"

class TF_LayoutNotaFiscalDetalhe;

class TF_LayoutNotaFiscal : public TF_EntryGrid5, public TF_LayoutNotaFiscal_Componentes {
    friend struct TF_LayoutNotaFiscal_Componentes;

public:
    explicit TF_LayoutNotaFiscal(ui::Component* AOwner);
    ~TF_LayoutNotaFiscal() override;
    const char* ClassName() const override { return "TF_LayoutNotaFiscal"; }

    TF_LayoutNotaFiscalDetalhe* Detalhe() const { return detalhe_; }

    // The form `FormName` of `width` by `height` centimetres on `impressora` (the
    // spooler's default queue when empty), replacing one of the same name, becomes the
    // printer's paper (CUPS custom media).
    void SetCustomForm(const std::string& FormName, int width, int height, const std::string& impressora = {});

private:
    TF_LayoutNotaFiscalDetalhe* detalhe_ = nullptr;
    void FormShow(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void GridLayoutsDblClick(ui::Component* Sender);
};

extern TF_LayoutNotaFiscal* F_LayoutNotaFiscal;
