#pragma once
// TF_ImprimeDocumento ("Impressão de Documentos"): a document model of KORVA.MODELO_DOCUMENTO
// chosen by its code (only models the user's document groups see), its parameters as a
// panel of inputs, and View/Print. A report model (TIPO R) is a template in our format
// (docs/templates.md) over the model's data queries, each the pipeline "RBpp_" + its name;
// the other kinds are .docx/.odt files whose "<<NAME>>" placeholders are filled here, one
// copy per row of the master queries, then shown or printed (as PDF) through the office
// suite installed (LibreOffice), "NENHUM" when there is none. The two entry points do the same without
// showing the window, with the parameters given by name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edoc/reports/U_ImprimeDocumento.form.h"
#include "platform/print/report/Template.h"
#include "shell/dialogs/C_Print_Form.h"

namespace db {
class Query;
}
namespace print {
class PrintSink;
}

class TF_ImprimeDocumento : public TF_Print_Form5, public TF_ImprimeDocumento_Componentes {
    friend struct TF_ImprimeDocumento_Componentes;

public:
    explicit TF_ImprimeDocumento(ui::Component* AOwner);
    ~TF_ImprimeDocumento() override;
    const char* ClassName() const override { return "TF_ImprimeDocumento"; }

    // Parameters by name: a text for an edit, "dd/mm/yyyy" for a date, lines for a list.
    using Parametros = std::vector<std::pair<std::string, std::string>>;
    void VisualizaDocumentoSemTela(const Parametros& params, std::int64_t id);
    void ImprimeDocumentoSemTela(const Parametros& params, std::int64_t id);

    // "WORD", "OPENOFFICE" or "NENHUM": the office suite found (LibreOffice on the path
    // counts as OPENOFFICE; there is no Word here).
    static std::string Software();
    // Where reports go when printed (the print session's sink when null).
    void SetImpressora(print::PrintSink* sink) { sink_ = sink; }
    // The name a filled word-processor model is saved under (the model's file name when
    // empty).
    void SetNomeArquivo(std::string nome) { nomeArquivo_ = std::move(nome); }
    // Whether a word-processor run ends with "Processo Concluído!" (a caller that runs
    // several models tells it once itself).
    void SetAvisaConclusao(bool avisa) { avisaConclusao_ = avisa; }
    // The files the last word-processor run filled (in the process's private folder).
    const std::vector<std::string>& UltimosArquivos() const { return ultimosArquivos_; }
    // The names of the inputs on the panel, in order.
    std::vector<std::string> NomesNoPainel() const;

private:
    struct Parametro {
        std::string nome, label, tipo, valorDefault;
        int ordem = 0;
        bool interno = false;
        ui::Control* controle = nullptr;
    };
    struct Consulta {
        std::string nome;
        std::int64_t id = 0, master = 0;
        std::unique_ptr<db::Query> query;
    };
    std::string antigoDocumento_;
    std::vector<Parametro> parametros_;
    std::vector<ui::Component*> painelRotulos_;
    std::vector<Consulta> consultas_;
    print::report::Pipelines pipelines_;
    print::PrintSink* sink_ = nullptr;
    std::string nomeArquivo_;
    std::vector<std::string> ultimosArquivos_;
    bool avisaConclusao_ = true;

    void LimpaPainel();
    void ConstroiPainel(std::int64_t id);
    void RemoveComponentes();
    void PreparaConsultas(std::int64_t id);
    void PreencheParametros();
    void AtribuiParametros(const Parametros& params);
    void Executa(bool visualiza);
    void ExecutaTexto(db::Query& modelo, bool visualiza);
    std::int64_t ModeloAtual() const;
    Parametro* ParametroDe(const std::string& nome);

    void B_VisualizaClick(ui::Component* Sender);
    void edtDocumentoExit(ui::Component* Sender);
    void btnDocumentoClick(ui::Component* Sender);
};

extern TF_ImprimeDocumento* F_ImprimeDocumento;
