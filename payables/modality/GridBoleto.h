#pragma once
// The boleto field grid and the bills-with-barcode entry of the modality window. The grid
// shows, for the line's barcode type, the fields its layout cuts out of a barcode or typed
// line (KORVA_FIN.V_CONFIG_BOLETO) with the line's current value of each; the clerk corrects
// them there and they go back into the line's columns. The boleto pages' barcode edits are
// checked on leaving and cut into the line on Enter; the bills pages take either the barcode
// or the four blocks of the typed line, by their layout choice. The grid, the edits and the
// buttons stay on the window, which hands them over with the line in TContextoCamposBoleto.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/DateTime.h"
#include "platform/ui/Types.h"

namespace db {
class DataSet;
class Query;
class UpdateSQL;
}  // namespace db
namespace ui {
class Component;
class Control;
}  // namespace ui

namespace modalidade {

class TAlvoRegras;

// What the modality window hands its boleto fields.
struct TContextoCamposBoleto {
    TAlvoRegras* janela = nullptr;  // the line, the choices, the edits and focus as the rules see them
    std::function<db::Query*()> linhas;            // the window's MainTable, on the line
    std::function<db::Query*()> grade;             // Q_Grid, the boleto field grid
    std::function<db::UpdateSQL*()> gradeUpdate;   // UPD_Grid, its update object
    std::function<db::DataSet*()> titulo;          // the list's title query (its issue date)
    std::function<ui::Component*(std::string_view)> componente;  // the window's component by name
    std::function<ui::Control*(std::string_view)> controle;      // the window's control by name
    std::function<int()> banco;                    // the line's paying bank
    std::function<std::string()> leiaute;          // the paying bank's remittance layout
    std::function<std::string()> modeloLinha;      // SQL_Boleto, one grid row with its placeholders
};

class TCamposBoleto {
public:
    explicit TCamposBoleto(TContextoCamposBoleto contexto) : contexto_(std::move(contexto)) {}

    // The grid edited in the cache only; its scrolls copy the row left into the line.
    void Inicia();
    // The fields of the line's barcode type and layout kind with the line's values.
    void MontaGridCampoBoleto();
    // The grid's values copied into the line's columns (all, or the current grid row's
    // only), while the line is in edit or insert.
    void SetaValorCampoBoleto(bool todos);
    void FechaGridBoleto();
    void CampoBoletoExit(ui::Component* Sender);
    // A bills page's entry mode: 'B' the barcode, 'L' the typed line's blocks.
    void AlternaModoCodBar(char modo);
    // The entered barcode or typed line cut into the line by its barcode type's layout.
    void SetarCodBarraBoleto();
    // The boleto barcode edits: the check on leaving, the cut on Enter, the clear buttons.
    void CodBarBoletoExit(ui::Component* Sender);
    void CodBarBoletoKeyDown(ui::Component* Sender, ui::Word& Key);
    void ApagaCodBarClick(ui::Component* Sender);
    // Before a save: the boleto page's code checked again and the bill's barcode decoded; a
    // refusal shows its message, focuses its edit and aborts.
    void ChecaCodigosDaLinha();
    // The bills pages: the barcode decoded, the typed line's blocks checked, the clear buttons.
    void CodBarContasExit(ui::Component* Sender);
    // The bill's barcode of the page that holds `controle` decoded into the line: false,
    // after its message, when it is refused (nothing written then).
    bool DecodificaCodBarContas(std::string_view controle);
    void BlocoContasExit(ui::Component* Sender);
    void ApagaCodBarContasClick(ui::Component* Sender);
    void ApagaLinhaContasClick(ui::Component* Sender);

private:
    TContextoCamposBoleto contexto_;
    bool preenchendoGrid_ = false;  // the grid being rebuilt or copied: its scrolls copy nothing
    TAlvoRegras& Janela() const { return *contexto_.janela; }
    db::Query* Tabela() const { return contexto_.linhas(); }
    db::Query* Grade() const { return contexto_.grade(); }
    core::TDateTime EmissaoTitulo() const;
};

}  // namespace modalidade
