#pragma once
// TF_Nota_Faturada ("Notas Faturadas"): the outgoing invoices of one load list with their
// situation, totals and weight, the button rules of the note under the cursor, and the
// print actions "&Nota Fiscal", "&Duplicata" and "&Boleto". The workbench creates it for
// its own lifetime and hands it how to read its current load list (TContextoNotaFaturada,
// read at every show and click, since the workbench moves on while the window lives).
//
// Layouts receive a reference to F_Nota_Faturada and work through the public fields and
// queries below; the window prepares the selection and the number, the layout prints.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "edoc/importtext/U_NFe.h"
#include "invoicing/invoiced_notes/ImpressaoNotas.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.form.h"
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/print/Extenso.h"
#include "platform/print/RDprint.h"
#include "platform/print/report/Report.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_EntryGrid2.h"

// The workbench's current load list as the list reads it.
struct TBancadaNotas {
    std::int64_t romaneio = 0;     // 0: none in hand
    std::int64_t empresa = 0;      // the company chosen in the workbench
    std::int64_t marchant = 0;     // orders of the load list sold through a marchant
    std::string distribuir;        // "C": a distributed load
    bool distribuido = false;      // set by the note-generation window's "&Detalhes"
    bool geraNotaSaidaAberta = false;
    bool Marchant() const { return marchant > 0 || distribuir == "C"; }
};

struct TContextoNotaFaturada {
    std::function<TBancadaNotas()> bancada;
    // The workbench's delivery orders of the notes of one load list ("&Ordem Entrega").
    std::function<void(std::int64_t romaneio)> ordemEntrega = nullptr;
};

class TF_Nota_Faturada : public TF_EntryGrid2, public TF_Nota_Faturada_Componentes {
    friend struct TF_Nota_Faturada_Componentes;

public:
    TF_Nota_Faturada(ui::Component* AOwner, TContextoNotaFaturada contexto = {});
    const char* ClassName() const override { return "TF_Nota_Faturada"; }
    static TF_Nota_Faturada* Exemplo(ui::Component* AOwner);
    // The company's latest load list with notes (its date, then its number) as a workbench
    // standing on it would hand it over; load list 0 when there is none.
    static TBancadaNotas UltimoRomaneioComNotas(std::int64_t empresa);

    // Read at show.
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    int novo_registro = 0;
    std::string forma_faturamento;
    double controla_formulario = 0;
    // The print surface the layouts read; `RDprint` is the outgoing-invoice job, whose
    // geometry the last layout set stays on it.
    print::TRDprint RDprint{"RDprint"};
    std::string sql_impressao;
    std::string clausula_in;
    std::int64_t numero_nota_inicial = 0, v_numero_aux = 0;
    std::string v_aux;
    std::string sql_impressao_duplicata;
    bool VerificouCondEspeciais = false;
    std::string CondEspeciais, extenso, texto1, texto2, texto3;
    // The printer text that text-mode trade-bill layouts fill and hand to the print
    // session; `pula_linha` adds `num` empty lines to it.
    std::string F;
    int num = 0;
    // The trade bills the layouts print on the job: 36 lines of 80 columns at 6 lpi and
    // 10 cpi, no preview; their amounts in words.
    print::TRDprint RDPrintDup{"RDPrintDup"};
    print::TExtenso Extenso1;

    std::string RetRec(const std::string& Rec, int QUANT) const;
    std::string RetZero(const std::string& ZEROS, int QUANT) const;
    std::string RetSpace(const std::string& Space, int QUANT) const;
    void pula_linha(ui::Component* Sender);

    // Reloads the list for a load list, the cursor kept on the same note.
    void Ativa_Query(std::int64_t Sequencial_Romaneio);
    void CalculaPeso();

    // The electronic-document window's run (TF_NFe::gerarNFe, owned by the list); tests
    // put a recorder here.
    std::function<void(const TNronf& nronf, int count, std::int64_t nfini)> GeraNFe;

    // The document without fiscal validity (DocumentoSemValidade.cpp) and its queries.
    print::report::Report* ppReport_Doc = nullptr;
    db::Query* Q_Doc = nullptr;
    db::Query* Q_Tit = nullptr;
    db::Query* Q_Item = nullptr;

    void b_imprime_notaClick(ui::Component* Sender);
    void b_imprime_duplicataClick(ui::Component* Sender);
    void b_imprime_boletoClick(ui::Component* Sender);

    // The changing actions (EdicaoLista.cpp; their writing in EdicaoNotas.h).
    void b_AdicionaClick(ui::Component* Sender);
    void b_modificaClick(ui::Component* Sender);
    void b_volumesClick(ui::Component* Sender);
    void b_Exportacao_FreteClick(ui::Component* Sender);
    void b_excluirClick(ui::Component* Sender);
    void b_CancelarClick(ui::Component* Sender);
    void SpeedButton2Click(ui::Component* Sender);  // "Alterar Obs"
    void SpeedButton1Click(ui::Component* Sender);  // "Liberar Notas"
    void b_ordem_entregaClick(ui::Component* Sender);  // the delivery orders of the note's load list
    void B_DesfazerClick(ui::Component* Sender);
    // "&Receituário": issues the selected notes' prescriptions and opens the prescriptions
    // window over them (Receituario.cpp).
    void b_receituarioClick(ui::Component* Sender);
    // Prints the prescriptions of key list 0 on `RDReceituario`.
    void Imprime_Receituario();
    print::TRDprint RDReceituario{"RDReceituario"};
    // The audit line of the last action.
    std::string Log_Korva;
    // The key of the note being deleted.
    std::int64_t numero_nota = 0;
    // The note editor and the volumes editor, owned by the list for its lifetime.
    TF_Faturamento_Nota_Saida* EditorNota() const { return editor_; }
    class TF_Nota_Faturada_Volumes* EditorVolumes() const { return volumes_; }
    class TF_Receituarios* Receituarios() const { return receituarios_; }
    // The document printed: its notes marked printed ("I"), in one transaction.
    static void MarcaDocumentoImpresso();

private:
    TContextoNotaFaturada contexto_;
    TBancadaNotas bancada_;  // as read at show
    bool Permite_Cancelar = false;
    int utiliza_selo_fiscal = 0;
    // This window as the layouts receive it when it is not the one in F_Nota_Faturada.
    TF_Nota_Faturada* eu_ = this;

    TBancadaNotas Bancada() const;
    // Refuses a click without selected notes or with the cursor off the selection.
    void ExigeSelecao();
    std::vector<std::int64_t> ChavesSelecionadas();
    void Audita(int acao);
    void AtualizaRodape();
    TF_Faturamento_Nota_Saida* editor_ = nullptr;
    class TF_Nota_Faturada_Volumes* volumes_ = nullptr;
    class TF_Receituarios* receituarios_ = nullptr;
    void CriaEditores();
    void Q_Nota_FiscalAfterInsert(db::DataSet* DataSet);
    void Q_Nota_FiscalBeforePost(db::DataSet* DataSet);
    void Q_Nota_FiscalAfterPost(db::DataSet* DataSet);
    std::string gravacaoPendente_;
    void RegistraGravacao();
    notas_faturadas::TAmbienteNFe Ambiente() const { return {utiliza_nfe, tipo_ambiente, tipo_emissor}; }
    notas_faturadas::TLinhaNota LinhaAtual();
    std::vector<notas_faturadas::TLinhaNota> LinhasSelecionadas();
    bool FrigSoap(std::int64_t empresa);
    bool PrimeiraFrigSoap();
    TF_Nota_Faturada*& Referencia();

    void FormShow(ui::Component* Sender);
    void Q_Nota_FiscalAfterOpen(db::DataSet* DataSet);
    void Q_Nota_FiscalAfterScroll(db::DataSet* DataSet);
    void DBGrid1DrawColumnCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void b_SelecionarClick(ui::Component* Sender);
    void NotaFiscal1Click(ui::Component* Sender);
    void Duplicata1Click(ui::Component* Sender);
    void Boleto1Click(ui::Component* Sender);
    void EscolheDuplicata();
    void ImprimeNotas();
    void CriaDocumento();
    void MostraDocumento();
    void ppReport_DocBeforePrint();
    std::unique_ptr<print::report::Report> documento_;
    print::report::Image* logoDoc_ = nullptr;
    bool logoCarregado_ = false;
};

extern TF_Nota_Faturada* F_Nota_Faturada;
