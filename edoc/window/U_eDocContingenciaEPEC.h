#pragma once
// TF_eDocContingenciaEPEC: the notes issued in EPEC contingency that the tax authority has
// not authorised yet. The clerk ticks them and transmits them through the document
// manager's resolve ("Resolver" writes each note's fiscal rows again first); the notes
// sent stay listed (key list 2) with the counts of sent, authorised and failed notes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edoc/window/U_eDocContingenciaEPEC.form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_DetailGrid5.h"

// What the document manager hands the list.
struct TContextoContingenciaEPEC {
    // The manager's resolve over the notes of key list 1: its selection read again,
    // checked and resolved; `aCadaNota` is called as each note is reached.
    std::function<void(const std::function<void(std::int64_t)>& aCadaNota)> resolver;
    // The lines of the manager's running log, copied here after a run.
    std::function<std::vector<ui::RichEdit::Line>()> log;
};

class TF_eDocContingenciaEPEC : public TF_DetailGrid5, public TF_eDocContingenciaEPEC_Componentes {
    friend struct TF_eDocContingenciaEPEC_Componentes;

public:
    TF_eDocContingenciaEPEC(ui::Component* AOwner, TContextoContingenciaEPEC contexto);
    const char* ClassName() const override { return "TF_eDocContingenciaEPEC"; }
    static TF_eDocContingenciaEPEC* Exemplo(ui::Component* AOwner) { return new TF_eDocContingenciaEPEC(AOwner, {}); }

    // True while a transmission runs; the notes walked meanwhile.
    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;

    // The ticked notes through the manager's resolve; with `regerar` each one's fiscal
    // rows are written again from its source first (a failure there stops the run).
    void transmitir(bool regerar);
    // The note's fiscal rows written again from its source document, committed.
    static void regerarNFe(std::int64_t id_nota_fiscal);
    // 0 untick all, 1 tick all, 2 invert, over the rows the grid shows.
    void marcarSelecao(int modo);
    void habilitarAcoes(bool habilitar);
    void exibirProgresso(const std::string& texto, ui::TColor cor);

private:
    TContextoContingenciaEPEC contexto_;

    void reabreLista();
    void exibirContadores();
    void copiarProgresso();

    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void b_ResolverClick(ui::Component* Sender);
    void b_localizaClick(ui::Component* Sender);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void btnExportaRomaneioExcelClick(ui::Component* Sender);
    void Q_NotaAfterOpen(db::DataSet* DataSet);
    void Q_NotaAfterScroll(db::DataSet* DataSet);
};

extern TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC;
