#pragma once
// TF_Rel_Nota_Avulsa_Certificado_Inspecao ("Parâmetros de Impressão do Certificado / Guia"):
// the sanitary certificate or the animal transit guide of one printed note on pre-printed
// forms. The user picks the kind and completes what the note does not hold; Visualiza and
// Imprime set the job's geometry by the layout the installation configured, open it, hand
// the window to that layout by name and close it. The layouts read the controls, the report
// query and the public fields below, print on RDprint1 and call back the footer blocks
// (U_Rel_Nota_Avulsa_Certificado_Inspecao_Totais.cpp), VerificaDiversos, RemoveChar and
// VerificaProdutoComestivelNaoComestivel: that is the window's interface to them.
#include <cstdint>
#include <string>

#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.form.h"
#include "platform/print/RDprint.h"
#include "shell/dialogs/C_Print_Form.h"

// The note the window prints for, as the document manager's selected-NF-e row has it: the
// issuing company, the outgoing note's key and number, and the company's city (with its
// state) and legal name, which the footer blocks print. A window without a note (key 0)
// finds no products and prints nothing.
struct TContextoCertificado {
    std::int64_t empresa = 0;
    std::int64_t sequencialNota = 0;
    std::int64_t numeroNota = 0;
    std::string cidade;
    std::string nomeEmpresa;
};

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form,
                                                public TF_Rel_Nota_Avulsa_Certificado_Inspecao_Componentes {
    friend struct TF_Rel_Nota_Avulsa_Certificado_Inspecao_Componentes;

public:
    TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* AOwner, TContextoCertificado contexto);
    const char* ClassName() const override { return "TF_Rel_Nota_Avulsa_Certificado_Inspecao"; }
    static TF_Rel_Nota_Avulsa_Certificado_Inspecao* Exemplo(ui::Component* AOwner) {
        return new TF_Rel_Nota_Avulsa_Certificado_Inspecao(AOwner, {});
    }

    const TContextoCertificado& Contexto() const { return contexto_; }

    // The dot-matrix job the layouts print on (design: 44 lines of 142 columns, 6 lpi, 17 cpi).
    print::TRDprint RDprint1{"RDprint1"};

    // Shared with the layouts and the footer blocks; nothing resets them between prints.
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    std::string Consignatario_Ini, Destino_Ini, Consignatario_Fim, Destino_Fim;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    int layout_comestivel = 0;

    void FormShow(ui::Component* Sender);
    // Either tool-bar button: preview for B_Visualiza, direct printing otherwise.
    void B_VisualizaClick(ui::Component* Sender);

    // The two dispatches by configured name; false after the kind's failure report.
    bool ExecutaLayoutCertificado();
    bool ExecutaLayoutGuiaTransito();

    // Called by the layouts after each printed row: the first call decides, for the life of
    // the window, whether consignee and destination print as "DIVERSOS".
    void VerificaDiversos();
    // The remarks on one line: each carriage return and line feed becomes a blank.
    static std::string RemoveChar(const std::string& Line);
    // 1 when the note's first distinct product answer is edible, else 0; without products
    // the error box and the silent abort.
    int VerificaProdutoComestivelNaoComestivel();

    // The footer blocks of five layouts, printed on RDprint1 at fixed rows and columns.
    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisGuiaTransitoZentara();
    void ImprimeTotaisCertificadoSanitarioCormeta();
    void ImprimeTotaisGuiaTransitoCormeta();
    void ImprimeTotaisGuiaTransitoAstrelo();

    // What became of the last job the window closed or dropped.
    const print::TResultadoImpressao& UltimoResultado() const { return RDprint1.Resultado(); }

private:
    TContextoCertificado contexto_;
    bool textoZentara_ = false;
    // Opens the job, runs the dispatch and delivers the job only when the layout returned
    // and found its way; a failed dispatch or a layout's error drops it.
    template <class Despacho>
    void ImprimeJob(Despacho despacho);
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao;
