#pragma once
// TAbasTituloReceber: the title editor's pages after "Documento". "Instruções" adds,
// changes and deletes the title's instructions through the instruction editor (each write
// with its effect on the title, in the editor's transaction) and shows a remark;
// "Observações" keeps remark lines; "Comentários" keeps collection comments through the
// follow-up dialog; the others show the receipts, bordero, conversions, commissions and
// cancelled settlements of the title.
#include <cstdint>
#include <functional>
#include <optional>

#include "receivables/titles/AbasTitulo.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Abas.form.h"

class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_Titulo_Receber_Novo_Observacao_Instrucao;
class TF_Acompanhamento_Titulo_Receber;

// What the title editor hands its pages.
struct TContextoAbasTitulo {
    std::function<std::int64_t()> chave;    // the title's key
    std::function<std::int64_t()> empresa;  // and company
    std::function<bool()> consulta;         // the list was opened to consult
    std::function<bool()> tituloNovo;       // the title is being inserted
    std::function<bool()> devolucao;        // a goods return is running
    std::function<void()> gravaTitulo;      // the editor's save of a typed title
    std::function<void()> recarregaTitulo;  // the title read again (an instruction changed it)
    std::function<void()> abatimentoIntegral;  // an instruction was added to a title worth nothing now
};

class TAbasTituloReceber : public TAbasTituloReceber_Componentes {
    friend struct TAbasTituloReceber_Componentes;

public:
    TAbasTituloReceber(ui::Component* dono, ui::WinControl* paginas, TContextoAbasTitulo contexto);

    // Every page's data for the current title.
    void Abre();
    // Whether the title has a receipt history: the receipts tab's rows of every kind (bank,
    // cheque, direct, awaiting approval, the editor's own and a write-off no receipt records).
    bool TemHistoricoRecebimento();
    // The current instruction as the rules read it; none on an empty list.
    std::optional<titulos::InstrucaoDoTitulo> InstrucaoAtual();

    void B_AdicionaInstrucaoClick(ui::Component* Sender);
    void B_ModificaInstrucaoClick(ui::Component* Sender);
    void B_ExcluiInstrucaoClick(ui::Component* Sender);
    void grid_InstrucaoDblClick(ui::Component* Sender);
    void B_AdicionaObservacaoClick(ui::Component* Sender);
    void B_ModificaObservacaoClick(ui::Component* Sender);
    void B_ExcluiObservacaoClick(ui::Component* Sender);
    // The notes tab's lines as they stand, written in one transaction.
    void GravaObservacoes();
    // The current note line, deleted in one transaction.
    void ExcluiObservacao();
    void B_AdicionaComentarioClick(ui::Component* Sender);
    void B_ModificaComentarioClick(ui::Component* Sender);
    void B_ExcluiComentarioClick(ui::Component* Sender);

    // "Comissão": the titles the commission was carried over to, when there are any, over the
    // page; collapsed again whenever another page is chosen and on every show.
    void ts_ComissaoShow(ui::Component* Sender);
    // The receipts summary's values of the title's row and its currency captions.
    void MostraResumo(const titulos::MoedasTitulo& moedas, db::DataSet* titulo);
    // The quotation and foreign-currency panels beside the national one, or the national alone.
    void ExibeMoedaEstrangeira(bool exibe);
    // The captions as the form has them, for the next title.
    void RestauraLegendas();
    // "Negociação": whether the title went back to the collection portfolio.
    void ts_NegociacaoShow(ui::Component* Sender);
    void ts_ComissaoHide(ui::Component* Sender);

    // The instruction, remark and receipt grids sort by the clicked column.
    void grid_TitleClick(ui::Component* Sender, ui::GridColumn* Column);

    void Q_InstrucaoAfterScroll(db::DataSet* DataSet);
    void Q_InstrucaoAfterInsert(db::DataSet* DataSet);
    void Q_InstrucaoBeforePost(db::DataSet* DataSet);
    void Q_InstrucaoBeforeDelete(db::DataSet* DataSet);
    void Q_ObservacaoAfterInsert(db::DataSet* DataSet);
    void Q_ObservacaoAfterPost(db::DataSet* DataSet);
    void Q_ComentarioAfterInsert(db::DataSet* DataSet);

    TF_Titulo_Receber_Novo_Detalhe_Instrucao* editorInstrucao = nullptr;
    TF_Titulo_Receber_Novo_Observacao_Instrucao* observacaoInstrucao = nullptr;
    TF_Acompanhamento_Titulo_Receber* acompanhamento = nullptr;

private:
    void Formatos();
    TContextoAbasTitulo contexto_;
    std::int64_t novaInstrucao_ = 0;  // the key being inserted, its effect applied at commit
    void AbreQuery(db::Query* q, const char* parametro = "SEQUENCIAL");
    void AbreConversoes();
    void MarcaNegociacao();
};
