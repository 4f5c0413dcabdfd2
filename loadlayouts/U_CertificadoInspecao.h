#pragma once
// TF_CertificadoInspecao ("Certificado de Inspeção"): the window every load certificate and
// transit guide prints from. The clerk picks a company, a period, a load list and its
// orders and fills in the print parameters; Visualiza and Imprime hand the window to its
// opener, which opens the report and a job and calls the configured layout. The layouts
// read the components, the report queries and the working fields below and call back the
// shared routines and footers (RodapesCertificado.cpp): that is the window's interface to
// them.
#include <cstdint>
#include <functional>
#include <string>

#include "loadlayouts/U_CertificadoInspecao.form.h"
#include "platform/print/RDprint.h"
#include "shell/dialogs/C_Print_Form.h"

class TF_CertificadoInspecao;

// What the opener hands the window: the company it starts on and what Visualiza (true)
// and Imprime (false) ask of it.
struct TContextoCertificadoCarga {
    std::int64_t empresa = 0;
    std::function<void(TF_CertificadoInspecao&, bool visualiza)> imprime;
};

class TF_CertificadoInspecao : public TF_Print_Form5, public TF_CertificadoInspecao_Componentes {
    friend struct TF_CertificadoInspecao_Componentes;

public:
    TF_CertificadoInspecao(ui::Component* AOwner, TContextoCertificadoCarga contexto);
    const char* ClassName() const override { return "TF_CertificadoInspecao"; }
    static TF_CertificadoInspecao* Exemplo(ui::Component* AOwner) { return new TF_CertificadoInspecao(AOwner, {}); }

    // The two dot-matrix jobs (design: RDprint1 44 lines of 136 columns at 6 lpi and 17 cpi,
    // Epson, accents removed; RDprint2 50 of 92 at 6 lpi and 10 cpi, HP, transliterated).
    print::TRDprint RDprint1{"RDprint1"};
    print::TRDprint RDprint2{"RDprint2"};
    // Puts a job back to its design geometry (the layouts may change it).
    void GeometriaProjeto(print::TRDprint& rd) const;

    // Working fields shared with the layouts and footers. The consignee and destination of
    // the document and its count of orders have one field each; the certificates know
    // them by the second names.
    int Col = 0;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    std::string Consignatario_Ini, Destino_Ini, Consignatario_Fim, Destino_Fim;
    std::string Consignatario_Documento, Destino_Documento;
    std::string& Consignatario_Primeiro = Consignatario_Documento;
    std::string& Destino_Primeiro = Destino_Documento;
    double Total_Quantidade = 0, Total_Peso = 0;
    double Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
    int NumeroDocumento = 0;
    int ContagemDiversos = 0;
    int& QuantidadeDocumentos = ContagemDiversos;
    int layout_comestivel = 0;

    // The company chosen in the lookup (0 when none).
    std::int64_t EmpresaEscolhida() const;
    // The orders selected in DBGrid2, in the grid's order.
    std::vector<std::int64_t> PedidosSelecionados();

    // After each item row: keeps the row's consignee and destination and decides, once
    // per document, whether the footers print "DIVERSOS".
    void VerificaDiversos();
    // Carriage returns and line feeds within the trimmed length become blanks.
    static std::string RemoveChar(const std::string& Line);

    // The five footers (RodapesCertificado.cpp), on RDprint1 at fixed rows, each column
    // moved by Col.
    void ImprimeTotaisGuiaTransitoZentara();
    void ImprimeTotaisGuiaTransitoMeroka();
    void ImprimeRodapeGuiaTransitoMeroka();
    void ImprimeRodapeGuiaTransitoParvela();
    void ImprimeTotaisCertificadoSanitarioMeroka();

    void FormShow(ui::Component* Sender);
    void B_VisualizaClick(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void B_VisualizaPedidosClick(ui::Component* Sender);
    void b_selecionaClick(ui::Component* Sender);
    void Q_RomaneioAfterScroll(db::DataSet* DataSet);

private:
    TContextoCertificadoCarga contexto_;
    void AbrePedidos();
};

extern TF_CertificadoInspecao* F_CertificadoInspecao;
