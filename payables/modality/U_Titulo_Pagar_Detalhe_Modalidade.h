#pragma once
// TF_Titulo_Pagar_Detalhe_Modalidade ("Modalidade de Pagamento"): one payment modality of a
// payable title, edited on the title editor's line query, which the editor hands over with
// the title (the list's current row) when it creates the window. One tab per paying bank,
// shown alone (AbaDoBanco); the layout rules (RegrasModalidade.h) lay the tab out for the
// payment form. The save (Grava) runs Banrisul's PIX checks and ends in the base editor's;
// in returns mode the window posts and applies in the caller's transaction.
//
// The database-list banks' rules are functions over the window (BancosLista.h); the
// payment-form lists, the PIX key fields, the barcode-type fields, the barcode reader, the
// supplier-bank fields, the tribute fields (with the Citibank branch), the tabs' options and
// the boleto grid with the barcode edits and the bills mode are classes of their own
// (FormasPagamentoHandlers.h, ChavePix.h, TipoCodBar.h, LeitorCodBar.h, ContaFornecedor.h,
// Tributos.h, OpcoesModalidade.h, GridBoleto.h), over what the window hands each in its
// context; the window's handlers, which the form file names, call them.
#include <functional>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>

#include "payables/modality/ChavePix.h"
#include "payables/modality/ContaFornecedor.h"
#include "payables/modality/FormasPagamentoHandlers.h"
#include "payables/modality/GridBoleto.h"
#include "payables/modality/LeitorCodBar.h"
#include "payables/modality/OpcoesModalidade.h"
#include "payables/modality/RegrasModalidade.h"
#include "payables/modality/TipoCodBar.h"
#include "payables/modality/Tributos.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Serial.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.form.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/forms/C_DetailGrid2.h"

// What the title editor hands the window.
struct TContextoModalidade {
    db::Query* linhas = nullptr;         // the editor's Q_Titulo_Modalidade
    db::DataSet* titulo = nullptr;       // the list's title query, on the title being edited
    std::function<bool()> devolucao;     // returns mode (the goods-returns wizard)
    std::function<bool()> notaFechada;   // the title's purchase invoice is closed
};

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2,
                                           public TF_Titulo_Pagar_Detalhe_Modalidade_Componentes,
                                           public modalidade::TAlvoRegras {
    friend struct TF_Titulo_Pagar_Detalhe_Modalidade_Componentes;

public:
    TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* AOwner, TContextoModalidade contexto);
    const char* ClassName() const override { return "TF_Titulo_Pagar_Detalhe_Modalidade"; }
    static TF_Titulo_Pagar_Detalhe_Modalidade* Exemplo(ui::Component* AOwner);

    std::string leiaute_pagfor;         // the paying bank's remittance layout
    std::string V_ModalidadePagamento;  // the form the database-list banks' field rule handled last
    std::int64_t NovoCodBanco = 0;           // the supplier bank the supplier-bank exits handled last
    std::string SQL_Boleto;  // one row of the boleto field grid, its placeholders to fill

    void MostraTabBanco();
    void RegrasModalidadeBanco();
    void AbreListasPagamentoBanco();
    void Grava() override;
    // The bank tab shown (nullptr when the line's bank has none).
    ui::TabSheet* AbaAtual() const;
    // The payment-form list of the bank tab shown (the header's bank edit when none).
    ui::WinControl* DescricaoModalidade() const;
    // Whether the rules left an item of a choice enabled (the choices hold no per-item state).
    bool ItemHabilitado(const std::string& escolha, int posicao) const;

    // The boleto grid's values copied into the line's columns (all, or the current grid
    // row's only), while the line is in edit or insert.
    void SetaValorCampoBoleto(bool todos);
    void CampoBoletoExit(ui::Component* Sender);
    // The boleto barcode edits: the check on leaving, the cut on Enter, the clear buttons.
    void CodBarBoletoExit(ui::Component* Sender);
    void CodBarBoletoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void ApagaCodBarClick(ui::Component* Sender);
    // The bills pages: the barcode decoded, the typed line's blocks checked, the clear buttons.
    void CodBarContasExit(ui::Component* Sender);
    void BlocoContasExit(ui::Component* Sender);
    void ApagaCodBarContasClick(ui::Component* Sender);
    void ApagaLinhaContasClick(ui::Component* Sender);
    // The barcode-type fields: the type's description, F3 and the type search.
    void TipoCodBarExit(ui::Component* Sender);
    void TipoCodBarKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void PesquisaTipoCodBarClick(ui::Component* Sender);
    // The serial barcode reader (LeitorCodBar.h), made with the window.
    ui::ComPort* ComPortLeitor = nullptr;
    ui::ComDataPacket* ComDataPacketLeitor = nullptr;

    // The pages of the two tabs whose list handlers switch them (Bradesco without CNAB 240, HSBC).
    void MostraPaginaPropria();

    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void PageControl1Change(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void FormaPagamentoChange(ui::Component* Sender);
    void FormaListaChange(ui::Component* Sender);
    void FgtsClick(ui::Component* Sender);
    void TipoLayoutClick(ui::Component* Sender);
    void TipoDocTedClick(ui::Component* Sender);
    void TipoDocTedExit(ui::Component* Sender);
    void FinalidadeDocExit(ui::Component* Sender);
    void TipoContaHSBCExit(ui::Component* Sender);
    void TipoContaDDAExit(ui::Component* Sender);
    void FavorecidoNomeExit(ui::Component* Sender);
    void CnpjHSBCExit(ui::Component* Sender);
    void HoraConsultaSaldoExit(ui::Component* Sender);
    // The supplier's bank: the account and collection pages' bank edits, their searches and
    // F3, "&Atualizar Fornecedor".
    void BancoFornecedorExit(ui::Component* Sender);
    void PesquisaBancoClick(ui::Component* Sender);
    void CadastraBancoClick(ui::Component* Sender);
    void PesquisaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_AtualizaCadFornClick(ui::Component* Sender);
    // The tribute fields: the INSS payment codes, the GPS codes and the Citibank branch.
    void CodigoInssExit(ui::Component* Sender);
    void FilialCitiBankExit(ui::Component* Sender);
    void PesquisaTributoClick(ui::Component* Sender);
    // The PIX key fields and the Banrisul clearing-house and key-type choices.
    void TipoChavePixChange(ui::Component* Sender);
    void ChavePixKeyPress(ui::Component* Sender, ui::Char& Key);
    void ChavePixExit(ui::Component* Sender);
    void CamaraCompensacaoClick(ui::Component* Sender);
    void TipoChaveBanrisulClick(ui::Component* Sender);

    // TAlvoRegras over the window's components and the line.
    void Visivel(std::string_view controle, bool v) override;
    bool EstaVisivel(std::string_view controle) const override;
    void AbaVisivel(std::string_view pagina, bool v) override;
    bool AbaEstaVisivel(std::string_view pagina) const override;
    void AtivaPagina(std::string_view pagina) override;
    void Habilita(std::string_view controle, bool v) override;
    void HabilitaItem(std::string_view escolha, int posicao, bool v) override;
    void Legenda(std::string_view controle, const std::string& texto) override;
    void EscolheItem(std::string_view escolha, int posicao) override;
    std::string Linha(std::string_view coluna) const override;
    void EscreveLinha(std::string_view coluna, const std::string& valor) override;
    bool LinhaNova() const override;
    std::string Titulo(std::string_view coluna) const override;
    std::optional<modalidade::TEmpresaPagadora> EmpresaLocal(const std::string& codigo) override;
    void MontaGridCampoBoleto() override;
    void FechaGridBoleto() override;
    void AlternaModoCodBar(char modo) override;
    void FilialCitiBankExit() override;
    void RegrasBancoLista(int banco) override;
    std::string TextoFormaSantander() const override;
    bool LinhaEditavel() const override;
    std::string Fornecedor(std::string_view coluna) override;
    std::string BancoFornecedorPadrao() override;
    std::optional<std::string> NomeBanco(const std::string& codigo) override;
    void Aviso(modalidade::TAviso tipo, const std::string& titulo, const std::string& texto) override;
    void Dispara(std::string_view controle) override;
    int Escolhido(std::string_view escolha) const override;
    bool EstaHabilitado(std::string_view controle) const override;
    void Editavel(std::string_view controle, bool v) override;
    void TextoControle(std::string_view controle, const std::string& texto) override;
    void TamanhoMaximo(std::string_view controle, int tamanho) override;
    void Foco(std::string_view controle) override;
    long long TipoCodBarPadrao(const std::string& banco) override;
    std::optional<std::pair<std::string, std::string>> ParametroInss(const std::string& codigo) override;
    std::optional<std::string> FilialCitiBank(const std::string& codigo) override;

private:
    TContextoModalidade contexto_;
    modalidade::TCamposChavePix chavesPix_;       // the PIX key fields (ChavePix.h)
    modalidade::TCamposTipoCodBar tiposCodBar_;  // the barcode-type fields (TipoCodBar.h)
    modalidade::TListasFormas listasFormas_;     // the payment-form lists (FormasPagamentoHandlers.h)
    modalidade::TLeitorCodBar leitor_;           // the serial barcode reader (LeitorCodBar.h)
    modalidade::TCamposBancoFornecedor bancosFornecedor_;  // the supplier-bank fields (ContaFornecedor.h)
    modalidade::TCamposTributos tributos_;                 // the tribute fields (Tributos.h)
    modalidade::TOpcoesModalidade opcoes_;                 // the tabs' options (OpcoesModalidade.h)
    modalidade::TCamposBoleto camposBoleto_;               // the boleto grid and barcode edits (GridBoleto.h)
    std::map<std::pair<std::string, int>, bool> itens_;
    // The components by name: the rules look up dozens of them on each run, among a thousand.
    mutable std::unordered_map<std::string, ui::Component*> nomes_;
    ui::Component* Componente(std::string_view nome) const;
    bool Devolucao() const { return contexto_.devolucao && contexto_.devolucao(); }
    ui::Control* Controle(std::string_view nome) const;
    int BancoModalidade() const;
    // The fixed lists' items, from the catalogue of each bank's forms.
    void PreencheListas();
    // The PIX key check of the Bradesco PIX page; its refusal aborts the save.
    void ChecaChavePix();
};
