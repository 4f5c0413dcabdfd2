#pragma once
// TF_Titulo_Receber_Novo ("Títulos a Receber"): the receivable titles the title editor works
// on. Never shown: a creator opens its data set for one title (or all of a company) and
// presses New or Change in code, which shows only the editor. Its search panel is search
// state: the criterion, the operator and the text become one of the query's blocks on
// every opening, whoever opens it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/DateTime.h"

#include "receivables/titles/U_Titulo_Receber_Novo.form.h"
#include "shell/forms/C_EntryGrid2.h"

class TF_Titulo_Receber_Novo_Detalhe;

// What the holder's creator puts around the titles (the editor takes it from the holder).
struct TContextoTituloReceber {
    bool consulta = false;                    // opened to consult: nothing is changed
    bool adiantamentoFornecedor = false;      // opened for a supplier advance's refund
    bool consultaParametrosCobranca = false;  // opened to consult collection parameters
    // The invoiced-note list's current note and its order (0: not opened from the list);
    // while the list's note editor is open a title of origin invoicing may be made.
    std::int64_t notaSaida = 0;
    std::int64_t pedido = 0;
    bool editorNotaAberto = false;
    // The goods-return wizard's flag: its title is saved inside the wizard's transaction.
    std::function<bool()> tituloDevolucao;
};

class TF_Titulo_Receber_Novo : public TF_EntryGrid2, public TF_Titulo_Receber_Novo_Componentes {
    friend struct TF_Titulo_Receber_Novo_Componentes;

public:
    TF_Titulo_Receber_Novo(ui::Component* AOwner, TContextoTituloReceber contexto);
    static TF_Titulo_Receber_Novo* Exemplo(ui::Component* AOwner);
    ~TF_Titulo_Receber_Novo() override;
    const char* ClassName() const override { return "TF_Titulo_Receber_Novo"; }

    const TContextoTituloReceber& Contexto() const { return contexto_; }
    TF_Titulo_Receber_Novo_Detalhe* Detalhe() const { return detalhe_; }

    // A creator's opening: the company (0: all), one title's key (0: none) and the flags.
    void Abre(std::int64_t empresa, std::int64_t chave, bool abertos = true, bool liquidados = true,
              bool vencidos = true);

    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender);
    void B_PesquisaClick(ui::Component* Sender);
    // The panel back to its first search (every company, open titles only, the first
    // criterion and operator, no text) and run: what the editor does after instalments,
    // so the new titles are listed.
    void RefazPesquisa();
    void Q_Titulo_ReceberBeforeOpen(db::DataSet* DataSet);
    void Q_Titulo_ReceberAfterOpen(db::DataSet* DataSet);
    // "Título a Receber Manual" of one title to PDF, stored as the title's approval
    // attachment (its row updated, else one inserted) in one transaction. A title of a
    // company the user may not work in gives no report and no attachment. `GeraArquivo`
    // is 1 from the editor's send.
    void GeraRelatorio(int GeraArquivo, std::int64_t chave, core::TDateTime hoje);
    // The approval attachment of one title stored (replaced when it has one), in one transaction.
    static void GravaAnexo(std::int64_t chave, const std::string& nome, const std::string& bytes);
    // One reason a title of the boleto batch got no boleto, inside the caller's transaction.
    void InsereInconsistencia(std::int64_t sequencial_titulo_receber, const std::string& msg);

    // The key of the supplier advance the current title refunds (0: none).
    std::int64_t id_adiantamento_fornecedor = 0;
    // The design-time text of the query, put back before every search.
    std::vector<std::string> sql_anterior;

private:
    TContextoTituloReceber contexto_;
    TF_Titulo_Receber_Novo_Detalhe* detalhe_ = nullptr;
    // The parameters a creator sets: company, one title, the status flags as 'S' or 'N'.
    std::int64_t empresa_ = 0, chave_ = 0;
    std::string aberto_ = "S", liquidado_ = "S", vencido_ = "S";

    bool SomenteTitulosDoUsuario();
    void AplicaOperadorCriterio(const std::string& bloco);
};

// The holder a creator makes for one add or change (the outgoing-note editor's titles).
extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;
