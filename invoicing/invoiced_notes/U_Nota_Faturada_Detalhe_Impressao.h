#pragma once
// TF_Nota_Faturada_Detalhe_Impressao ("Detalhe Nota Faturada"): the bank-slip print window
// of the invoiced-note list's "&Boleto". The list hands it the load list, the current note's
// company, what makes the load list a marchant's and the notes chosen on the list; it never
// reads the list. "&Imprimir" hands the title query and the window's dot-matrix job to the
// bank's pre-printed layout by name; "Impressão a &Laser" prints one plain-paper slip per
// title through the boleto component (receivables/boleto).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "invoicing/invoiced_notes/BoletoTitulos.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.form.h"
#include "platform/print/RDprint.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/boleto/CobreBemX.h"
#include "receivables/boleto/gbTitulo.h"
#include "shell/Variant.h"
#include "shell/forms/C_Filter.h"

struct TContextoBoletoNotas {
    std::int64_t romaneio = 0;
    std::int64_t Empresa = 0;         // the current note's company; 0: the connection's
    std::int64_t marchant = 0;        // orders of the load list sold through a marchant
    std::string distribuir;           // "C": a distributed load list
    std::vector<std::int64_t> notas;  // the notes chosen on the list (all rows when empty)
};

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter, public TF_Nota_Faturada_Detalhe_Impressao_Componentes {
    friend struct TF_Nota_Faturada_Detalhe_Impressao_Componentes;

public:
    TF_Nota_Faturada_Detalhe_Impressao(ui::Component* AOwner, TContextoBoletoNotas contexto = {});
    const char* ClassName() const override { return "TF_Nota_Faturada_Detalhe_Impressao"; }
    static TF_Nota_Faturada_Detalhe_Impressao* Exemplo(ui::Component* AOwner);

    // What the list does before showing: the list's query for the load list and the base date.
    void Prepara();

    const TContextoBoletoNotas contexto;

    // The window's dot-matrix job the pre-printed layouts receive (24 x 82, 6 lpi, 12 cpi).
    print::TRDprint RDprint{"RDprint"};
    std::string Metodo_Faturamento, Calculo_Mora, Calculo_Multa, RamoAtividade, clausula_in;
    std::int64_t banco = 0;
    int imprimeLaser = 0;

    // The print request as the controls stand (rows of the list with their selection).
    boletos_nota::TPedidoImpressao Pedido();

    // The laser path: the boleto component, reused for every title of a click, and the
    // automation component of the title being printed through it (the last one stays).
    boleto::TgbTitulo gbBoleto;
    std::unique_ptr<boleto::TCobreBemX> CobreBemX;
    std::string CaminhoExe, NumeroBoletoTitulo;
    std::int64_t Codigo_Banco = 0, banco_NN = 0;
    std::int64_t sequencial_conta = 0;
    Variant Banco_Correspondente;

    // The remark's markers ("<numero nota>", "<numero pedido>", "<codigo cliente>" and
    // "<codigo agente>", "<valor abatimento>", "<valor_multa>"), each replaced wherever it
    // stands; a failing read leaves the text as far as it got.
    std::string SubstituiNumeroNota(std::string texto, std::int64_t sequencialTitulo);
    std::string SubstituiNumeroPedido(std::string texto, std::int64_t sequencialTitulo);
    std::string SubstituiCodigoCliente(std::string texto, std::int64_t sequencialTitulo);
    std::string SubstituiValorAbatimento(std::string texto, double descontoAbatimento);
    std::string SubstituiValorMulta(std::string texto, double valorMulta);

private:
    std::vector<std::string> sql_impressao_boleto, sql_boleto_laser;

    std::int64_t EmpresaDaJanela() const;
    bool FrigSoap() const { return RamoAtividade == "FRIG" || RamoAtividade == "SOAP"; }
    void SelecionaLinhas(bool todas);
    void GravaSelecao(const std::vector<std::int64_t>& notas);
    void RecarregaLista();
    std::string GeraNossoNumeroTitulo();
    std::string Observacao(std::int64_t bancoObservacao);
    void PreencheBoleto();
    void ImprimeBoletoCobreBemX();

    void FormShow(ui::Component* Sender);
    void Q_NotaAfterOpen(db::DataSet* DataSet);
    void CheckBox1Click(ui::Component* Sender);
    void CurrencyEdit1Exit(ui::Component* Sender);
    void CurrencyEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_bancoClick(ui::Component* Sender);
    void b_imprimeClick(ui::Component* Sender);
    void B_ImpressaoLaserClick(ui::Component* Sender);
    void b_SairClick(ui::Component* Sender);
};
