#pragma once
// TF_LiberacaoPrecoDetalhe ("Detalhes da Liberação de Preço"): the editor of one price
// release, the current record of the release list's data set (the list's save rules run on
// its posts). While the user types it resolves the codes, proposes the customer's table and
// condition, brings the table's price and warns early of a price outside the user's bands.
// Opened from an order item, it is filled from the hand-over and only the released price,
// the flags, the commission and the cost stay open.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "orders/liberacao/U_LiberacaoPrecoDetalhe.form.h"
#include "platform/core/DateTime.h"
#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_LiberacaoPreco;

// What the order form hands the editor for a release of one of its items.
struct TLiberacaoTelaPedido {
    std::int64_t CODIGO_CLIENTE = 0;  // the customer's entity code
    std::int64_t CODIGO_EMPRESA = 0;
    std::int64_t CODIGO_REPRESENTANTE = 0;  // the representative's entity code
    std::int64_t SEQUENCIAL_TABELA_PRECO = 0;
    std::int64_t NUMERO_TABELA = 0;
    std::string CODIGO_PRODUTO;  // product codes are text here (leading zeros count)
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    core::TDateTime DATA = 0;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    std::int64_t SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    std::string CODIGO_CONDICAO_PAGAMENTO;
    std::int64_t SEQUENCIAL_ITEM_PEDIDO = 0;
};

class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5, public TF_LiberacaoPrecoDetalhe_Componentes {
    friend struct TF_LiberacaoPrecoDetalhe_Componentes;

public:
    TF_LiberacaoPrecoDetalhe(ui::Component* AOwner, TF_LiberacaoPreco* lista);
    ~TF_LiberacaoPrecoDetalhe() override;
    const char* ClassName() const override { return "TF_LiberacaoPrecoDetalhe"; }
    static TF_LiberacaoPrecoDetalhe* Exemplo(ui::Component* AOwner);

    bool CondicaoAtiva = true;
    bool Ativo = false;
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBDateEdit1Exit(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void chkAlteraComissaoClick(ui::Component* Sender);
    void chkAlteraPrecoCustoClick(ui::Component* Sender);
    void TeclaPesquisa(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void SpeedButton2Click(ui::Component* Sender);
    void SpeedButton8Click(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);

    void BuscaTabelaPadrao();
    void BuscaCondicaoPadrao();
    void PreencheDadosPedido();

private:
    TF_LiberacaoPreco* lista_;
    bool EmEdicao() const;
    double Numero(const char* campo) const;
    std::int64_t Chave(const char* campo) const;
    void Define(const char* campo, const db::Value& valor);
    void Defaults();
    void VariacaoUnidade(bool varia);
    void AbreEdicao(ui::DBEdit* edit, ui::DBCheckBox* marca);
    // The search dialog over a statement of the query file with its codes bound; the chosen
    // value goes into `campo` and the edit's exit runs.
    void Pesquisa(ui::DBEdit* edit, const std::string& titulo, const std::vector<std::string>& sql,
                  const std::vector<std::pair<std::string, Variant>>& codigos, int resultado, int operador, int coluna,
                  const char* campo);
    [[noreturn]] void Recusa(const std::string& mensagem, bool erro, ui::WinControl* foco);
};

extern TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe;
