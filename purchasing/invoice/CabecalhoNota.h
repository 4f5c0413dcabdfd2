#pragma once
// The invoice header's own fields as a class of their own: the party's and the company's
// searches, the freight's towns, the dates a linked return bulletin locks, a CT-e's carrier
// following its party, the placeholders over the party's empty edits and the rural-property
// panel. The controls stay on the invoice form, which hands them over, with the header, the
// exits the searches end with and the working fields they compare, in TContextoCabecalhoNota.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/Types.h"
#include "shell/Variant.h"

namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class Component;
class CustomEdit;
class DBDateEdit;
class DBEdit;
class Edit;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

// What the invoice form hands its header.
struct TContextoCabecalhoNota {
    std::function<db::Query*()> cabecalho;  // the form's MainTable, on the invoice header
    std::function<bool()> emEdicao;         // the header is being edited or inserted
    std::function<bool()> emInsercao;       // the header is being inserted
    std::function<bool()> clienteNaParte;   // DBEdit1 edits the customer (a return)
    // The global word search over one statement: the chosen row's column, null when none.
    std::function<Variant(const std::string&, int, bool)> pesquisaGlobal;
    // The form's exits a search ends with: the party's, the company's and the carrier's.
    std::function<void()> saiDaParte;
    std::function<void()> saiDaEmpresa;
    std::function<void()> saiDaTransportadora;
    std::function<bool()> contratoDespesasVisivel;  // the expense contract's group is shown
    std::function<db::Query*()> boletins;           // the return bulletins linked (Q_BO)
    std::function<double()> solicitarBoletimOcorrencia;  // the category asks for bulletins (1)
    // The party the header held when it was last looked up (the carrier follows a change).
    std::function<std::int64_t()> fornecedorAnterior;
    std::function<std::int64_t()> clienteAnterior;
    std::string* cgcFornecedorAnterior = nullptr;  // the form's vCGCFornecedorold
    std::int64_t* fornecedorPesquisado = nullptr;  // the form's codigo_fornecedor_pesquisa_lupa
    ui::Panel* Panel1 = nullptr;                   // the header, taller with the expense contract
    ui::DBEdit* DBEdit5 = nullptr;                 // the company
    ui::SpeedButton* b_empresa = nullptr;
    ui::DBDateEdit* DBDateEdit1 = nullptr;  // the entry date
    ui::DBDateEdit* dbDataEmissao = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;  // the party's code
    ui::SpeedButton* b_fornecedor = nullptr;
    ui::DBEdit* DBEdtCNPJPessoa = nullptr;  // the party's CNPJ
    ui::Edit* edtCodTransparente = nullptr;
    ui::Edit* edtCNPJTransparente = nullptr;
    ui::DBEdit* dbNFOrigem = nullptr;  // the origin invoice of a complement
    ui::Panel* panel_propriedade = nullptr;
    ui::DBEdit* DBEdit32 = nullptr;  // the rural property
    ui::SpeedButton* b_propriedade = nullptr;
    ui::TabSheet* tbsTransporte = nullptr;
    ui::DBEdit* DBEdit19 = nullptr;  // the freight's origin town
    ui::SpeedButton* btnCidadeOrigem = nullptr;
    ui::DBEdit* DBEdit22 = nullptr;  // the freight's destination town
    ui::SpeedButton* btnCidadeDestino = nullptr;
};

class TCabecalhoNota {
public:
    explicit TCabecalhoNota(TContextoCabecalhoNota contexto);

    // The party's and the company's searches; F3 in their edits clicks them.
    void b_fornecedorClick(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_empresaClick(ui::Component* Sender);
    void DBEdit5KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The freight's towns, chosen in their search or typed and named on leaving the edit.
    void btnCidadeOrigemClick(ui::Component* Sender);
    void btnCidadeDestinoClick(ui::Component* Sender);
    void DBEdit19KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit22KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit19Exit(ui::Component* Sender);
    void DBEdit22Exit(ui::Component* Sender);
    // A return bulletin linked to an invoice of its own issue locks the two dates.
    void DBDateEdit1Enter(ui::Component* Sender);
    void dbDataEmissaoEnter(ui::Component* Sender);
    // A CT-e's carrier follows its party (the carrier registered for the party's entity).
    void AtualizaTransportadoraCTe();
    // "Código" and "CNPJ" shown over the party's two edits while both are empty and neither
    // has the focus (the placeholders shown stand for their being in front).
    void AtualizaCamposTransparentes();
    void DBEdit1Enter(ui::Component* Sender);
    void edtCodTransparenteEnter(ui::Component* Sender);
    void edtCNPJTransparenteEnter(ui::Component* Sender);
    void edtCodTransparenteExit(ui::Component* Sender);
    // The rural-property panel by the party: shown when its entity has a property.
    void ConfiguraCampoPessoa();
    void HabilitaPropriedadeRural(bool Value);
    void VerificaPropriedadeFornecedor();
    void VerificaPropriedadeCliente();
    void b_propriedadeClick(ui::Component* Sender);
    void DBEdit32Exit(ui::Component* Sender);
    // The supplier's country and kind after it was looked up: property panel, plate and
    // invoice-number masks.
    void AplicaPaisEntidadeFornecedor();
    // The state of the header's rural property's town into the party's state.
    void AplicaUfPropriedade();

private:
    TContextoCabecalhoNota c_;
    db::Field* Campo(const char* nome) const;
    db::Query* Cabecalho() const { return c_.cabecalho(); }
    // A category asking for bulletins: the date stays as the bulletin gave it while one is
    // linked to an invoice of the company's own issue.
    void TravaDataPorBoletim(ui::CustomEdit* edit, const char* nome);
};
