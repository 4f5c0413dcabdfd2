/*
 * Manages the files attached to a purchase invoice: their rows, their stored bytes and the copies
 * opened for reading. A button handler first saves a header still being edited, then hands the
 * dataset to the editor window. A new row gets its keys in the after-insert event, is checked
 * before posting, and receives its bytes when the editor's OnCommit runs. Clicking a file name
 * goes the other way, from the stored bytes to a copy in a folder, which is then opened. The
 * header's SITUACAO decides whether the rows may be changed.
 */
#include "purchasing/invoice/AnexosNota.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "edoc/print/ImpressaoEdoc.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/AnexosNota.sql.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/Recusas.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"

namespace compras {

// A value of blanks only counts as missing. The file is tested first, so a row lacking both is
// refused for the file; nullopt means the row is accepted.
std::optional<std::string> RecusaAnexo(const std::string& nomeArquivo, const std::string& descricao) {
    if (core::Trim(nomeArquivo).empty())
        return "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.";
    if (core::Trim(descricao).empty())
        return "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.";
    return std::nullopt;
}

// Control characters are dropped and the ends trimmed before NomeSeguro sees the name:
// "nota\t1.pdf " reaches it as "nota1.pdf".
std::string NomeCopiaAnexo(const std::string& nomeArmazenado) {
    std::string limpo;
    for (char c : nomeArmazenado) {
        // Where char is signed, the bytes of accented letters are negative and would fail the 0x20
        // test; as unsigned they are kept.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) limpo += c;
    }
    return edoc::impressao::NomeSeguro(core::Trim(limpo));
}

// The whole file is held in memory before the statement is built, so a path that cannot be opened
// raises with nothing sent to the database. The row identified by id must already exist.
void GravaArquivoAnexo(std::int64_t id, const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw core::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (f.bad()) throw core::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    auto q = NovaQuery(AnexosNota_sql::GravaArquivo);
    q->ParamByName("ARQUIVO")->SetAsBlob(bytes);
    q->ParamByName("ID_NOTA_ENTRADA_ANEXOS")->SetAsInteger(id);
    q->ExecSQL();
}

// Only 'N' reads the invoice's own attachments; any other tipo uses the title statement. An empty
// result means no row was found and no file was written.
std::string CopiaAnexo(char tipo, std::int64_t idAnexo, const std::string& pasta) {
    auto q = NovaQuery(tipo == 'N' ? AnexosNota_sql::LeArquivoNota : AnexosNota_sql::LeArquivoTitulo);
    q->ParamByName("ID_ANEXO")->SetAsInteger(idAnexo);
    q->Open();
    if (q->IsEmpty()) return "";
    const std::string caminho =
        (std::filesystem::path(pasta) / NomeCopiaAnexo(q->FieldByName("NOME_ARQUIVO")->AsString())).string();
    // Null content still produces a copy, of zero bytes, and its path is returned.
    const db::Blob bytes = q->FieldByName("ARQUIVO")->IsNull() ? db::Blob{} : q->FieldByName("ARQUIVO")->AsBytes();
    // Renamed over the name: an earlier copy (or anything put in its place) is replaced, never written through.
    core::WriteWholeFile(caminho, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return caminho;
}

// The folder is obtained on the first call and kept until the program ends, so all copies of one
// run share it.
const std::string& PastaAnexos() {
    static const std::string pasta = edoc::impressao::PastaDaExecucao();
    return pasta;
}

}  // namespace compras

TAnexosNota::TAnexosNota(ui::Component* dono, ui::WinControl* pagina, TContextoAnexosNota contexto)
    : contexto_(std::move(contexto)) {
    // This must come first: the lines below already dereference the update object and the
    // dataset's companions it creates.
    CriaComponentes(this, dono, pagina);
    compras::CarregaSql(UPD_NotaEntradaAnexos->InsertSQL(), AnexosNota_sql::UPD_NotaEntradaAnexos_InsertSQL);
    compras::CarregaSql(UPD_NotaEntradaAnexos->ModifySQL(), AnexosNota_sql::UPD_NotaEntradaAnexos_ModifySQL);
    compras::CarregaSql(UPD_NotaEntradaAnexos->DeleteSQL(), AnexosNota_sql::UPD_NotaEntradaAnexos_DeleteSQL);
    F_Nota_Entrada_Detalhe_Anexos_Novo = new TF_Nota_Entrada_Detalhe_Anexos_Novo(dono);
    // The bytes go into a row that must exist: after the editor's save applied the row, inside
    // its transaction, so a file that cannot be read leaves neither row nor bytes (and the
    // choice stays for the next try).
    F_Nota_Entrada_Detalhe_Anexos_Novo->OnCommit = [this](bool exclusao) {
        // The callback holds this, so this object must outlive any save made in the editor. A
        // deletion has no bytes to store.
        if (!exclusao) GravaArquivoEscolhido();
    };
}

// Any code other than these three counts as open, an unfamiliar one included. The header is read
// on each call, so a change of status is seen at once.
bool TAnexosNota::Aberta() const {
    const std::string s = contexto_.cabecalho->FieldByName("SITUACAO")->AsString();
    return s != "F" && s != "C" && s != "R";
}

void TAnexosNota::Abre() {
    // Closed first so that the list is fetched again for the header's current key.
    Q_NotaEntradaAnexos->Close();
    Q_NotaEntradaAnexos->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        ->SetAsInteger(contexto_.cabecalho->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    Q_NotaEntradaAnexos->Open();
    // A closed, cancelled or denied invoice takes no change of its files; they still open.
    const bool aberta = Aberta();
    for (ui::Control* c : {static_cast<ui::Control*>(B_AdicionaAnexos), static_cast<ui::Control*>(B_ModificaAnexos),
                           static_cast<ui::Control*>(B_ExcluiAnexos)})
        c->SetEnabled(aberta);
    // Runs after the loop because it narrows what the loop enabled: on an open invoice, edit and
    // delete stay enabled only for a row of the invoice itself. On any other invoice it returns at
    // once and the buttons stay disabled.
    Q_NotaEntradaAnexosAfterScroll(Q_NotaEntradaAnexos);
}

// Saves the header only when it has pending edits and a save callback was supplied. If that save
// raises, the calling handler stops before the editor is reached.
void TAnexosNota::PreparaCabecalho() {
    const auto s = contexto_.cabecalho->State();
    if ((s == db::DataSetState::Edit || s == db::DataSetState::Insert) && contexto_.gravaCabecalho)
        contexto_.gravaCabecalho();
}

void TAnexosNota::B_AdicionaAnexosClick(ui::Component*) {
    if (!B_AdicionaAnexos->Enabled()) return;
    PreparaCabecalho();
    // Comes after the header is saved, since Abre reads the invoice key from it.
    if (!Q_NotaEntradaAnexos->Active()) Abre();
    F_Nota_Entrada_Detalhe_Anexos_Novo->NovoRegistro(Q_NotaEntradaAnexos);
    // The first row added to an empty list makes edit and delete available.
    Q_NotaEntradaAnexosAfterScroll(Q_NotaEntradaAnexos);
}

void TAnexosNota::B_ModificaAnexosClick(ui::Component*) {
    // The button's state is the guard for the double click too, which calls this handler directly,
    // so a title's row or a closed invoice does nothing.
    if (!B_ModificaAnexos->Enabled() || Q_NotaEntradaAnexos->IsEmpty()) return;
    PreparaCabecalho();
    F_Nota_Entrada_Detalhe_Anexos_Novo->AlteraRegistro(Q_NotaEntradaAnexos);
}

void TAnexosNota::B_ExcluiAnexosClick(ui::Component*) {
    if (!B_ExcluiAnexos->Enabled() || Q_NotaEntradaAnexos->IsEmpty()) return;
    PreparaCabecalho();
    F_Nota_Entrada_Detalhe_Anexos_Novo->ExcluiRegistro(Q_NotaEntradaAnexos, true);
    // The current row is now another one, or none; with an empty list both buttons are disabled.
    Q_NotaEntradaAnexosAfterScroll(Q_NotaEntradaAnexos);
}

void TAnexosNota::view_AnexosDblClick(ui::Component* Sender) { B_ModificaAnexosClick(Sender); }

void TAnexosNota::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(ui::Component*, ui::GridColumn* Column) {
    // Only the file name column opens a file. The invoice's status is not tested, as reading is
    // allowed in any state.
    if (!Column || Column->FieldName() != "NOME_ARQUIVO" || Q_NotaEntradaAnexos->IsEmpty()) return;
    const std::string tipo = Q_NotaEntradaAnexos->FieldByName("TIPO")->AsString();
    const std::string caminho = compras::CopiaAnexo(tipo == "N" ? 'N' : 'T',
                                                    Q_NotaEntradaAnexos->FieldByName("ID_ANEXO")->AsInteger(),
                                                    compras::PastaAnexos());
    // The path is empty when the attachment's row was not found, and then nothing is opened.
    if (!caminho.empty()) AbreArquivo(caminho);
}

void TAnexosNota::Q_NotaEntradaAnexosAfterInsert(db::DataSet* DataSet) {
    // One sequence number fills both keys: if it is 501, ID_NOTA_ENTRADA_ANEXOS and ID_ANEXO are
    // both 501. The bytes are saved under the first and the copy is looked up by the second.
    const std::int64_t id = ProximaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_ANEXOS");
    DataSet->FieldByName("ID_NOTA_ENTRADA_ANEXOS")->SetAsInteger(id);
    DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")
        ->SetAsInteger(contexto_.cabecalho->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    // This mark makes the row the invoice's own, which is what keeps edit and delete enabled on
    // it.
    DataSet->FieldByName("TIPO")->SetAsString("N");
    DataSet->FieldByName("ORIGEM")->SetAsString("Nota Entrada");
    DataSet->FieldByName("ID_ANEXO")->SetAsInteger(id);
}

void TAnexosNota::Q_NotaEntradaAnexosBeforePost(db::DataSet* DataSet) {
    if (const auto recusa = compras::RecusaAnexo(DataSet->FieldByName("NOME_ARQUIVO")->AsString(),
                                                 DataSet->FieldByName("DESCRICAO")->AsString()))
        compras::Erro(*recusa);
}

void TAnexosNota::GravaArquivoEscolhido() {
    // A reference, so the clear below empties the editor's own field and not a copy.
    std::string& arquivo = F_Nota_Entrada_Detalhe_Anexos_Novo->arquivoAnexado;
    if (arquivo.empty()) return;  // a description-only change keeps the stored bytes
    compras::GravaArquivoAnexo(Q_NotaEntradaAnexos->FieldByName("ID_NOTA_ENTRADA_ANEXOS")->AsInteger(), arquivo);
    // Reached only once the write succeeded. Without it, a later change of the description alone
    // would store the same file again, on whichever row was then current.
    arquivo.clear();
}

void TAnexosNota::Q_NotaEntradaAnexosAfterScroll(db::DataSet*) {
    // Returning here leaves the disabled state set by Abre untouched while the user moves through
    // the rows.
    if (!Aberta()) return;
    // A title's attachment is changed on its title, never here.
    const bool propria = Q_NotaEntradaAnexos->Active() && !Q_NotaEntradaAnexos->IsEmpty() &&
                         Q_NotaEntradaAnexos->FieldByName("TIPO")->AsString() == "N";
    B_ModificaAnexos->SetEnabled(propria);
    B_ExcluiAnexos->SetEnabled(propria);
    ModificaAnexo1->SetEnabled(propria);
    ExcluiAnexo1->SetEnabled(propria);
}
