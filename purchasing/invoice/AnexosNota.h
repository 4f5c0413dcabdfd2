#pragma once
// The files attached to a purchase invoice (KORVA_MAT.NOTA_ENTRADA_ANEXOS), kept whole in the
// database, listed with those of its payable titles on the invoice form's "Anexos" page.
// Only the invoice's own rows are written; a title's attachment is changed on its title.
// Opening one writes its bytes into one private folder of this run under the stored name's
// last part (no folder parts, no "..", no control characters), replacing an earlier copy of
// the same name, and hands that path to the desktop as one argument.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "purchasing/invoice/AnexosNota.form.h"

class TF_Nota_Entrada_Detalhe_Anexos_Novo;

namespace compras {

// The save rules of an attachment row: a file, then a description (the refusal's text).
std::optional<std::string> RecusaAnexo(const std::string& nomeArquivo, const std::string& descricao);
// The name a stored attachment's copy gets in the private folder.
std::string NomeCopiaAnexo(const std::string& nomeArmazenado);
// Stores the bytes of the file at `caminho` as attachment `id`'s content (the caller's
// transaction). A file that cannot be read raises, and nothing is written.
void GravaArquivoAnexo(std::int64_t id, const std::string& caminho);
// Writes the stored file of an invoice ('N') or title ('T') attachment into `pasta` and
// returns its path; empty when the attachment no longer exists.
std::string CopiaAnexo(char tipo, std::int64_t idAnexo, const std::string& pasta);
// The run's folder for opened attachments, made on first use.
const std::string& PastaAnexos();

}  // namespace compras

// What the invoice form hands its attachment page.
struct TContextoAnexosNota {
    db::Query* cabecalho = nullptr;  // the invoice header (the form's MainTable)
    // Saves the header while it is being edited and puts it back in edit, so an attachment
    // always refers to a stored invoice.
    std::function<void()> gravaCabecalho;
};

class TAnexosNota : public TAnexosNota_Componentes {
    friend struct TAnexosNota_Componentes;

public:
    TAnexosNota(ui::Component* dono, ui::WinControl* pagina, TContextoAnexosNota contexto);

    // The attachment editor, made with the page and freed with the invoice form.
    TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

    // The list read again for the header's invoice (the form's show).
    void Abre();

    void B_AdicionaAnexosClick(ui::Component* Sender);
    void B_ModificaAnexosClick(ui::Component* Sender);
    void B_ExcluiAnexosClick(ui::Component* Sender);
    void view_AnexosDblClick(ui::Component* Sender);
    // A click on a file name opens that file.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(ui::Component* Sender, ui::GridColumn* Column);

    void Q_NotaEntradaAnexosAfterInsert(db::DataSet* DataSet);
    void Q_NotaEntradaAnexosBeforePost(db::DataSet* DataSet);
    void Q_NotaEntradaAnexosAfterScroll(db::DataSet* DataSet);

private:
    TContextoAnexosNota contexto_;
    bool Aberta() const;
    void PreparaCabecalho();
    // The file chosen in the editor stored as the saved row's content.
    void GravaArquivoEscolhido();
};
