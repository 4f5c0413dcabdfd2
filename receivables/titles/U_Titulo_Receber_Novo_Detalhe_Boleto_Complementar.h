#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar: the supplementary (process "C", a partly
// received title) or substitute ("S", nothing received) boleto of a title. It proposes the
// new title's number (the next free instalment), account, species, bank and bank account of
// the source, a due date not in the past and the updated or open value; "&Gravar" has the
// database make the new title as a conversion of the source ("&Desfazer" undoes it while the
// new title has no stored boleto), then its boleto is printed: registered at the service for
// a "PM"/"PA" account, else the stored one or the boleto window of one title.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/DateTime.h"

#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.form.h"
#include "shell/forms/C_Consult_Form5.h"

namespace db {
class Query;
}

// The source title (the holder's current row) and what the editor knows of its company.
struct TContextoBoletoComplementar {
    std::function<db::Query*()> titulo;
    std::function<bool()> descontoAbatimentoBoleto;
    TContextoBoletoTitulo dialogo;
};

// A title's number split as the instalments are numbered: what comes before the instalment,
// after it, and the instalment's digits as a number (1 when there are none).
struct NumeroDividido {
    std::string prefixo, sufixo;
    int parcela = 1;
};
NumeroDividido DivideNumeroTitulo(const std::string& numero, const std::string& separador);

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5,
                                                           public TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_Componentes {
    friend struct TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_Componentes;

public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(ui::Component* AOwner, TContextoBoletoComplementar contexto);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;
    static TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"; }

    std::string v_origem_processo = "C";
    std::string v_numero_titulo;
    std::int64_t v_sequencial_conta_corrente = 0;

    void FormShow(ui::Component* Sender);
    void B_GravarClick(ui::Component* Sender);
    void b_imprimeClick(ui::Component* Sender);
    void b_detalheClick(ui::Component* Sender);
    void cxRadioGroupValorClick(ui::Component* Sender);
    void edtContaCorrenteExit(ui::Component* Sender);
    void ProximoNumeroTitulo(std::int64_t chave);
    // The first generated title (0: none).
    std::int64_t TituloGerado();

    // What the database needs to make the complementary title of a source title.
    struct Complementar {
        std::int64_t origem = 0;
        std::string numero;
        std::int64_t contaContabil = 0, especieCobranca = 0, banco = 0, contaCorrente = 0;
        core::TDateTime vencimento = 0;
        std::string origemProcesso, tipoValor;  // tipoValor: "VT" updated value, "VA" open value
    };
    // The conversion, made and undone by the database, each in one transaction.
    static void GeraComplementar(const Complementar& c);
    static void DesfazComplementar(std::int64_t origem);

private:
    TContextoBoletoComplementar contexto_;
    db::Query* Q_TituloReceberGerado = nullptr;
    void AbreGerado();
    void Grava();
    void Desfaz();
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
